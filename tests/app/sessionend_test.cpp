// The termination signals reach the user-interface thread as one call each, and a signal that comes
// while that call still runs (a second Ctrl+C during the save) is not handled twice.
#include "sessionend.h"

#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

namespace {

class SessionEndSignal : public ::testing::TestWithParam<int> {};

TEST_P(SessionEndSignal, ReachesTheUserInterfaceThreadOnce) {
    int calls = 0;
    {
        const TSessionEnd end([&calls] { ++calls; });
        ASSERT_EQ(0, std::raise(GetParam()));
        // The handler only wrote to the socket; nothing ran inside it.
        EXPECT_EQ(0, calls);
        EXPECT_TRUE(QTest::qWaitFor([&calls] { return calls > 0; }, 5000));
        QTest::qWait(50);
        EXPECT_EQ(1, calls);
    }
    // Afterwards the signal has its former action again.
    struct sigaction action = {};
    ASSERT_EQ(0, sigaction(GetParam(), nullptr, &action));
    EXPECT_EQ(SIG_DFL, action.sa_handler);
}

INSTANTIATE_TEST_SUITE_P(Cases, SessionEndSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == SIGTERM ? "Term" : info.param == SIGHUP ? "Hup" : "Int";
                         });

TEST(SessionEnd, AnIgnoredHangUpOrInterruptStaysIgnoredButTerminationNever) {
    int calls = 0;
    for (const int signal : {SIGHUP, SIGINT, SIGTERM})
        std::signal(signal, SIG_IGN);
    {
        const TSessionEnd end([&calls] { ++calls; });
        ASSERT_EQ(0, std::raise(SIGHUP));
        ASSERT_EQ(0, std::raise(SIGINT));
        QTest::qWait(100);
        EXPECT_EQ(0, calls);
        // Termination is how the desktop ends the program: it always saves.
        ASSERT_EQ(0, std::raise(SIGTERM));
        EXPECT_TRUE(QTest::qWaitFor([&calls] { return calls == 1; }, 5000));
    }
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        struct sigaction action = {};
        ASSERT_EQ(0, sigaction(signal, nullptr, &action));
        EXPECT_EQ(SIG_IGN, action.sa_handler);
    }
}

TEST(SessionEnd, ASignalDuringTheRunIsDroppedAndALaterOneIsHandled) {
    int calls = 0;
    bool inner = false;
    const TSessionEnd end([&] {
        ++calls;
        if (calls == 1) {
            // A modal box of the save runs its own event loop; the second signal arrives there.
            std::raise(SIGTERM);
            inner = QTest::qWaitFor([&calls] { return calls > 1; }, 300);
        }
    });
    ASSERT_EQ(0, std::raise(SIGINT));
    ASSERT_TRUE(QTest::qWaitFor([&calls] { return calls > 0; }, 5000));
    EXPECT_FALSE(inner);
    EXPECT_EQ(1, calls);

    ASSERT_EQ(0, std::raise(SIGHUP));
    EXPECT_TRUE(QTest::qWaitFor([&calls] { return calls == 2; }, 5000));
}

} // namespace
