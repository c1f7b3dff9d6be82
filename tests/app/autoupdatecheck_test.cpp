// The update check at start-up against the in-process stand-in service: a found update reaches the
// user-interface thread once, anything else shows nothing, and ending the check never waits for a
// stalled service.
#include "apptesting.h"
#include "autoupdatecheck.h"
#include "programwindows.h"
#include "standinservice.h"
#include "textmilllink.h"
#include "updatewnd.h"
#include "wordhalllink.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

constexpr const char* UpdatePath = "/api/1.0/get_win32_update_info";

// Each case gets its own temporary root, service and list of found updates. Start(0) lets the
// service choose its port.
class AutoUpdateCheck : public ::testing::Test {
protected:
    // The folders are redirected before anything can write the event log. The string library is
    // bound at most once per process.
    void SetUp() override {
        ASSERT_TRUE(FRoot.isValid());
        // The transport writes failed requests to the event log in the data folder.
        UseTemporaryFolders(FRoot);
        // The client converts the answer's texts through the string library.
        if (!TextMillBound())
            InitTextMill(QStringLiteral(TAVRINO_BIN_DIR "/libtextmill.so"));
        StandinService::Options options;
        // Longer than the ctest time-out: a check that cannot be cancelled would hang its test.
        options.StallTime = std::chrono::milliseconds(200000);
        FService = std::make_unique<StandinService>(options);
        ASSERT_TRUE(FService->Start(0)) << FService->LastError();
    }

    // Each call of the factory builds a client aimed at the running service's host and port,
    // trusting its CA.
    TAutoUpdateCheck::TClientFactory StandinClient() {
        return [this] {
            auto client = std::make_unique<Xovnetclient::TNetClient>(QString::fromStdString(FService->HostPort()),
                                                                     QByteArray::fromStdString(FService->CaPem()));
            // A 190 s read time-out is shorter than the 200 s stall but still longer than the test
            // time-out. A stalled check can therefore end within the test only by being cancelled.
            client->FReadTimeoutMs = 190000;
            return client;
        };
    }

    // The callback records each delivered update and checks that it runs on the application's
    // thread.
    std::unique_ptr<TAutoUpdateCheck> NewCheck() {
        return std::make_unique<TAutoUpdateCheck>(
            [this](const Xovnetclient::TWin32UpdateInfo& info) {
                EXPECT_EQ(qApp->thread(), QThread::currentThread());
                FFound.push_back(info);
            },
            StandinClient());
    }

    // Runs a whole check and delivers what it handed to the user-interface thread.
    void RunCheck() {
        auto check = NewCheck();
        check->Start();
        check->Join(false);
        // The found-update callback runs only once the posted events are processed here.
        QCoreApplication::processEvents();
    }

    QTemporaryDir FRoot;
    std::unique_ptr<StandinService> FService;
    std::vector<Xovnetclient::TWin32UpdateInfo> FFound;
};

// "yes" with version 1.3 must arrive as one update carrying the two URLs, after exactly one
// request.
TEST_F(AutoUpdateCheck, FoundUpdateReachesTheUserInterfaceThreadOnce) {
    FService->SetUpdateInfo(
        {"yes", "1.3", "sig", "https://example.invalid/setup.exe", "https://example.invalid/setup.md5"});
    RunCheck();
    ASSERT_EQ(1u, FFound.size());
    EXPECT_EQ("1.3", FFound[0].current_version);
    EXPECT_EQ("https://example.invalid/setup.exe", FFound[0].installer_url);
    EXPECT_EQ("https://example.invalid/setup.md5", FFound[0].md5_url);
    EXPECT_EQ(1u, FService->Requests(UpdatePath).size());
}

TEST_F(AutoUpdateCheck, NoNewerVersionShowsNothing) {
    FService->SetUpdateInfo({"no", "1.2", "", "", ""});
    RunCheck();
    EXPECT_TRUE(FFound.empty());
    EXPECT_EQ(1u, FService->Requests(UpdatePath).size());
}

// Each pass replaces the previous fault on the same path. FFound stays empty after every kind, and
// int(kind) names the kind that failed.
TEST_F(AutoUpdateCheck, FailedRequestsShowNothing) {
    const StandinService::FaultKind faults[] = {StandinService::FaultKind::ErrorCode,
                                                StandinService::FaultKind::NotJson, StandinService::FaultKind::Http500,
                                                StandinService::FaultKind::CloseConnection};
    FService->SetUpdateInfo({"yes", "1.3", "", "https://example.invalid/a", "https://example.invalid/b"});
    for (StandinService::FaultKind kind : faults) {
        StandinService::Fault fault;
        fault.Kind = kind;
        fault.Code = "fatal_error";
        fault.Message = "no";
        FService->SetFault(UpdatePath, fault);
        RunCheck();
        EXPECT_TRUE(FFound.empty()) << int(kind);
    }
}

TEST_F(AutoUpdateCheck, UnreachableServiceShowsNothing) {
    // The client still gets the stopped service's host and port, so its request has nowhere to go.
    FService->Stop();
    RunCheck();
    EXPECT_TRUE(FFound.empty());
}

TEST_F(AutoUpdateCheck, EndingTheCheckAbortsAStalledRequest) {
    StandinService::Fault stall;
    stall.Kind = StandinService::FaultKind::Stall;
    FService->SetFault(UpdatePath, stall);
    auto check = NewCheck();
    check->Start();
    // Only once the request is at the service is there something under way to abort.
    for (int i = 0; i < 1000 && FService->Requests(UpdatePath).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(1u, FService->Requests(UpdatePath).size());
    check.reset(); // cancels and joins; without the cancel this would wait out the stall
    QCoreApplication::processEvents();
    EXPECT_TRUE(FFound.empty());
}

// Counts how often a window is shown.
class TShowCounter : public QObject {
public:
    int Shows = 0;
    // Returns false so the show event still reaches the window.
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Show)
            ++Shows;
        return false;
    }
};

class AutoUpdateAtStartup : public AutoUpdateCheck {
protected:
    // Makes the windows as start-up does, so StartAutoUpdateCheck finds AutoUpdateWnd, then counts
    // its shows.
    void SetUp() override {
        AutoUpdateCheck::SetUp();
        BindBuiltInShell();
        CreateAllWindows(qApp);
        WHL_UpdateAll();
        AutoUpdateWnd->installEventFilter(&FShows);
    }
    // Detaches the counter and hides the notice, so the next case starts with a hidden window.
    void TearDown() override {
        AutoUpdateWnd->removeEventFilter(&FShows);
        AutoUpdateWnd->hide();
    }
    void Finish(std::unique_ptr<TAutoUpdateCheck>& check) {
        check->Join(false);
        QCoreApplication::processEvents();
    }
    TShowCounter FShows;
};

// Switched off, no check object is made and no request reaches the service.
TEST_F(AutoUpdateAtStartup, OffStartsNothingAndNeverShowsTheNotice) {
    EXPECT_EQ(nullptr, StartAutoUpdateCheck(false, StandinClient()));
    QCoreApplication::processEvents();
    EXPECT_EQ(0, FShows.Shows);
    EXPECT_TRUE(FService->Requests(UpdatePath).empty());
}

// The notice is shown once when the check starts and is hidden at once. Without an update it is
// never shown again and keeps the name "UpdateWnd".
TEST_F(AutoUpdateAtStartup, NoNewerVersionLeavesTheNoticeHiddenAfterItsFirstShow) {
    FService->SetUpdateInfo({"no", "1.2", "", "", ""});
    auto check = StartAutoUpdateCheck(true, StandinClient());
    ASSERT_NE(nullptr, check);
    EXPECT_EQ(1, FShows.Shows);
    EXPECT_FALSE(AutoUpdateWnd->isVisible());
    Finish(check);
    EXPECT_EQ(1u, FService->Requests(UpdatePath).size());
    EXPECT_EQ(1, FShows.Shows);
    EXPECT_FALSE(AutoUpdateWnd->isVisible());
    EXPECT_EQ("UpdateWnd", AutoUpdateWnd->Name());
}

// Two shows: the one at start and the one for the found update. The notice then stays visible
// under the name "AutoUpdateWnd", holding 1.3 and the installer URL.
TEST_F(AutoUpdateAtStartup, NewerVersionShowsTheRenamedNotice) {
    FService->SetUpdateInfo({"yes", "1.3", "", "https://example.invalid/setup", "https://example.invalid/setup.md5"});
    auto check = StartAutoUpdateCheck(true, StandinClient());
    ASSERT_NE(nullptr, check);
    Finish(check);
    EXPECT_EQ(2, FShows.Shows);
    EXPECT_TRUE(AutoUpdateWnd->isVisible());
    EXPECT_EQ("AutoUpdateWnd", AutoUpdateWnd->Name());
    EXPECT_EQ("1.3", AutoUpdateWnd->NewVersion);
    EXPECT_EQ("https://example.invalid/setup", AutoUpdateWnd->InstallerUrl);
}

} // namespace
