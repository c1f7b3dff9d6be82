// One program per data folder: the lock, its take-over after a killed program, and the request a later
// start sends to the running one. The later start runs on a thread of its own, as it would in a process of
// its own, while the running program's event loop turns here.
#include "programinstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

class ProgramInstance : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FRoot.isValid());
        ASSERT_TRUE(QDir().mkpath(Folder("a")));
        ASSERT_TRUE(QDir().mkpath(Folder("b")));
    }
    QString Folder(const char* Name) const { return FRoot.filePath(QLatin1String(Name)) + u'/'; }

    // Runs Ask on a thread of its own while this thread's event loop turns; answers what it returned.
    static bool AskFromAnotherStart(const QString& Folder, int TimeoutMs) {
        std::atomic<int> answer = -1;
        std::thread later([&] {
            TProgramInstance instance(Folder);
            answer = instance.AskRunningToShow(TimeoutMs);
        });
        QElapsedTimer waited;
        waited.start();
        while (answer == -1 && waited.elapsed() < TimeoutMs + 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        later.join();
        return answer == 1;
    }

    QTemporaryDir FRoot;
};

TEST_F(ProgramInstance, OneClaimPerFolder) {
    auto first = std::make_unique<TProgramInstance>(Folder("a"));
    ASSERT_TRUE(first->Claim());
    TProgramInstance second(Folder("a"));
    EXPECT_FALSE(second.Claim());
    // Another folder is another user's, or another set of files: it runs beside the first.
    TProgramInstance other(Folder("b"));
    EXPECT_TRUE(other.Claim());
    EXPECT_NE(other.ServerName(), first->ServerName());
    EXPECT_EQ(second.ServerName(), first->ServerName());
    // However long the first has been running.
    QFile lock(Folder("a") + "tavrino.lock");
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    lock.close();
    EXPECT_FALSE(second.Claim());

    // Once the first ends, the folder is free again.
    first.reset();
    EXPECT_TRUE(second.Claim());
}

TEST_F(ProgramInstance, ALockOfAKilledProgramIsTakenOver) {
    const pid_t child = ::fork();
    if (child == 0) {
        QLockFile lock(Folder("a") + "tavrino.lock");
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            ::_exit(1);
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    ASSERT_TRUE(QFile::exists(Folder("a") + "tavrino.lock"));

    TProgramInstance next(Folder("a"));
    EXPECT_TRUE(next.Claim());
    // And it is the next start's now.
    TProgramInstance after(Folder("a"));
    EXPECT_FALSE(after.Claim());
}

TEST_F(ProgramInstance, TheRunningProgramIsAskedToShowAndAnswers) {
    TProgramInstance running(Folder("a"));
    ASSERT_TRUE(running.Claim());
    int requests = 0;
    QObject::connect(&running, &TProgramInstance::ShowRequested, [&requests] { ++requests; });

    EXPECT_TRUE(AskFromAnotherStart(Folder("a"), 10000));
    EXPECT_EQ(1, requests);
    // Every later start is answered, not only the first.
    EXPECT_TRUE(AskFromAnotherStart(Folder("a"), 10000));
    EXPECT_EQ(2, requests);
    // A start on another folder reaches nobody.
    EXPECT_FALSE(AskFromAnotherStart(Folder("b"), 500));
    EXPECT_EQ(2, requests);
}

TEST_F(ProgramInstance, ARunningProgramThatDoesNotAnswerIsNoAnswer) {
    // It holds the folder and listens, but its event loop does not turn (here: the asking thread is its own).
    TProgramInstance running(Folder("a"));
    ASSERT_TRUE(running.Claim());
    TProgramInstance later(Folder("a"));
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(later.AskRunningToShow(300));
    EXPECT_LT(waited.elapsed(), 5000);

    // A lock with nobody listening: the program that holds it cannot be reached.
    QLockFile foreign(Folder("b") + "tavrino.lock");
    foreign.setStaleLockTime(0);
    ASSERT_TRUE(foreign.tryLock(0));
    TProgramInstance blocked(Folder("b"));
    EXPECT_FALSE(blocked.Claim());
    EXPECT_FALSE(blocked.AskRunningToShow(300));
}

} // namespace
