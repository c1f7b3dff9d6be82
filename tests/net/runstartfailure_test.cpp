// A refresh run whose set-up runs out of memory, or whose thread cannot start: the run does not start,
// the program lives on, and the next run works. A process of its own, as it replaces the allocator and
// the thread start of the whole process.
#include "netfixture.h"

#include "dataspace.h"
#include "offersretriever.h"

#include <QTest>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <new>
#include <pthread.h>

namespace {
// Armed only on the thread that runs the test (the stand-in's threads allocate undisturbed): the
// allocation this many allocations from now fails; -1 never.
thread_local long FailingAllocation = -1;
// The next thread start fails as the system fails it when it has no thread to give.
std::atomic<bool> FailThreadStart{false};

bool TakeFailure() {
    if (FailingAllocation < 0)
        return false;
    return FailingAllocation-- == 0;
}
} // namespace

void* operator new(std::size_t Size) {
    if (TakeFailure())
        throw std::bad_alloc();
    if (void* memory = std::malloc(Size ? Size : 1))
        return memory;
    throw std::bad_alloc();
}
void operator delete(void* Memory) noexcept {
    std::free(Memory);
}
void operator delete(void* Memory, std::size_t) noexcept {
    std::free(Memory);
}

extern "C" int pthread_create(pthread_t* Thread, const pthread_attr_t* Attributes, void* (*Routine)(void*),
                              void* Argument) {
    using TCreate = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto real = reinterpret_cast<TCreate>(dlsym(RTLD_NEXT, "pthread_create"));
    if (FailThreadStart.exchange(false))
        return EAGAIN;
    return real(Thread, Attributes, Routine, Argument);
}

using namespace Xovnetclient;
using namespace Xovdataspace;

namespace {

class RunStartFailureTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        UseStandinForSharedClient();
        NetClient()->FToken = QString::fromStdString(SignUpJan());
        FService->PutProfile("jan", R"({"id": 1, "name": "Drogi"})");
        FService->PutProfile("jan", R"({"id": 2, "name": "Mosty"})");
        FService->PutOffer("jan", 1, R"({"id": 101, "subject": "Most"})");
        FAccount = AddJansAccount({1, 2});
        FRetriever = RetrieverOf(FAccount);
        FRetriever->OnFinished = [this](void*) { ++FFinished; };
        FRetriever->Since = UnixToDateTime(ServiceNow - 86400);
    }
    void TearDown() override {
        FRetriever.reset();
        NetTest::TearDown();
    }

    // A run that must start and succeed; its answers are merged.
    void RunAndMerge() {
        const int before = FFinished;
        FRetriever->Start();
        ASSERT_EQ(FRetriever->FState, TThreadBase::StateRunning);
        ASSERT_TRUE(QTest::qWaitFor([&] { return FFinished > before; }, 20000));
        ASSERT_TRUE(FRetriever->Succeeded());
        FRetriever->ApplyData();
        EXPECT_EQ(FAccount->Profiles->GetItem(0)->Offers->Count(), 1);
    }

    TUserAccount* FAccount = nullptr;
    std::unique_ptr<TThreadOffersRetriever> FRetriever;
    int FFinished = 0;
};

} // namespace

// Every allocation of the start in turn fails, the thread's own among them; each time the run does not
// start and nothing is reported as finished, and a start right after works.
TEST_F(RunStartFailureTest, EachAllocationOfTheStartFailingLeavesTheNextRunWorking) {
    int failures = 0;
    for (long failing = 0;; ++failing) {
        const int finished = FFinished;
        const int state = FRetriever->FState;
        FailingAllocation = failing;
        FRetriever->Start();
        const bool failed = FailingAllocation < 0;
        FailingAllocation = -1;
        if (!failed) {
            // The start needed fewer allocations: this run is the first one that went through.
            ASSERT_EQ(FRetriever->FState, TThreadBase::StateRunning);
            ASSERT_TRUE(QTest::qWaitFor([&] { return FFinished > finished; }, 20000));
            break;
        }
        ++failures;
        EXPECT_EQ(FRetriever->FState, state) << failing;
        EXPECT_EQ(FFinished, finished) << failing;
        RunAndMerge();
    }
    EXPECT_GT(failures, 5);
    // Each failure left one line in the event log.
    EXPECT_EQ(LogLines().filter(QStringLiteral("std::bad_alloc")).size(), failures);
}

TEST_F(RunStartFailureTest, AThreadThatCannotStartLeavesTheNextRunWorking) {
    FailThreadStart = true;
    FRetriever->Start();
    EXPECT_FALSE(FailThreadStart);
    EXPECT_EQ(FRetriever->FState, TThreadBase::StateIdle);
    QTest::qWait(100);
    EXPECT_EQ(FFinished, 0);
    EXPECT_TRUE(FService->Requests().empty());
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Resource temporarily unavailable"))) << lines[0].toStdString();

    RunAndMerge();
}
