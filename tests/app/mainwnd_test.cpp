// The main window: default profile, first update, sign-in account choice, menu and status line, splitter
// limits, busy state and closing, the tray balloon, a sign-in with another login in the middle of a
// request, and the end of the session.
#include "../net/fakewindows.h"
#include "appcommons.h"
#include "apptesting.h"
#include "captionimage.h"
#include "commons.h"
#include "dataobject.h"
#include "dataspace.h"
#include "density.h"
#include "eventslog.h"
#include "exception.h"
#include "mainwnd.h"
#include "netclient.h"
#include "offerslistframe.h"
#include "offersretriever.h"
#include "profilestreeframe.h"
#include "programapplication.h"
#include "programwindows.h"
#include "saveload.h"
#include "settings.h"
#include "standinservice.h"
#include "textmilllink.h"
#include "traynotifier.h"
#include "wordhalllink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Xovdataspace;
using Xovnetclient::NetClient;
using Xovnetclient::OffersRetriever;

namespace {

class FakeTray : public TTrayNotifier {
public:
    bool ShowBalloon(const QString& Tip, const QString& Title, const QString& Text, int TimeoutMs) override {
        if (!Available)
            return false;
        ++Balloons;
        LastTip = Tip;
        LastTitle = Title;
        LastText = Text;
        LastTimeoutMs = TimeoutMs;
        return true;
    }
    bool RemoveIcon() override {
        ++Removals;
        return true;
    }

    bool Available = true;
    int Balloons = 0;
    int Removals = 0;
    QString LastTip, LastTitle, LastText;
    int LastTimeoutMs = 0;
};

TUserAccount* AddAccount(const QString& Login, const QStringList& Profiles) {
    TUserAccount* account = LocalArchive()->Accounts->AddNewItem();
    account->Login = Login;
    uint32_t id = 100;
    for (const QString& name : Profiles) {
        TSearchProfile* profile = account->Profiles->AddNewItem();
        profile->Id = id++;
        profile->Name = name;
    }
    return account;
}

QStringList TreeTexts() {
    QStringList texts;
    QTreeWidget* tree = MainWnd->ProfilesTreeFrame->TreeView;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        texts << (*it)->text(0);
    return texts;
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FRoot.isValid());
        UseTemporaryFolders(FRoot);
        SetPixelsPerInchOverride(96);
        if (!TextMillBound())
            InitTextMill(QStringLiteral(TAVRINO_BIN_DIR "/libtextmill.so"));
        BindBuiltInShell();
        CreateAllWindows(qApp);
        WHL_UpdateAll();
        ReplaceControlsInAllWindows(qApp);
        auto tray = std::make_unique<FakeTray>();
        FTray = tray.get();
        MainWnd->SetTrayNotifier(std::move(tray));
    }
    void TearDown() override {
        if (FService)
            FService->Stop();
        SetPixelsPerInchOverride(0);
        // Objects that left the data space's lists are kept until nothing can point at them any more.
        ReleaseRetiredObjects();
    }

    // The stand-in service with the demo account, and the shared client pointed at it.
    void StartService() {
        StandinService::Options options;
        options.DemoData = true;
        FService = std::make_unique<StandinService>(options);
        ASSERT_TRUE(FService->Start(0)) << FService->LastError();
        Xovnetclient::TNetClient* client = NetClient();
        client->FHost = QString::fromStdString(FService->HostPort());
        client->FExtraCaPem = QByteArray::fromStdString(FService->CaPem());
    }

    QString Status() const { return MainWnd->StatusPanel->text(); }

    QTemporaryDir FRoot;
    TScriptedMessages FBoxes{true, IDNO};
    FakeTray* FTray = nullptr;
    std::unique_ptr<StandinService> FService;
};

TEST_F(MainWindow, DefaultProfileFollowsTheSetting) {
    const struct {
        QStringList Profiles;
        const char* Setting;
        const char* Expected; // null: no profile
        const char* SettingAfter;
    } cases[] = {
        {{"Drogi", "Mosty"}, "", "Drogi", "Drogi"},
        {{"Drogi", "Mosty"}, "MOSTY", "Mosty", "MOSTY"},
        {{"Drogi", "Mosty"}, "Tunele", "Drogi", "Drogi"},
        {{}, "Tunele", nullptr, ""},
        {{}, "", nullptr, ""},
    };
    for (const auto& c : cases) {
        LocalArchive()->Accounts->Clear();
        MainWnd->Account = AddAccount("jan", c.Profiles);
        Settings()->FDefaultSearchProfile = QString::fromUtf8(c.Setting);
        TSearchProfile* profile = MainWnd->GetDefaultProfile();
        if (c.Expected) {
            ASSERT_NE(nullptr, profile) << c.Setting;
            EXPECT_EQ(QString::fromUtf8(c.Expected), profile->Name) << c.Setting;
        } else {
            EXPECT_EQ(nullptr, profile) << c.Setting;
        }
        EXPECT_EQ(QString::fromUtf8(c.SettingAfter), Settings()->FDefaultSearchProfile) << c.Setting;
    }
    MainWnd->Account = nullptr;
}

TEST_F(MainWindow, FirstUpdateWithoutAccountShowsTheOfflineState) {
    MainWnd->FirstUpdateTimer->start();
    MainWnd->FirstUpdateTimerTimer();
    EXPECT_FALSE(MainWnd->FirstUpdateTimer->isActive());
    EXPECT_EQ(nullptr, MainWnd->Account);
    EXPECT_EQ(QString::fromLatin1(MyApp()->GetShortName()) + " [OFFLINE]", MainWnd->windowTitle());
    EXPECT_EQ("   Gotowy", Status());
    EXPECT_EQ(0, MainWnd->ProfilesTreeFrame->TreeView->topLevelItemCount());
}

TEST_F(MainWindow, FirstUpdateShowsTheFirstStoredAccountWithoutSigningIn) {
    TUserAccount* first = AddAccount("jan", {"Drogi", "Mosty"});
    AddAccount("ewa", {"Tunele"});
    Settings()->FDefaultSearchProfile = "mosty";
    MainWnd->FirstUpdateTimerTimer();

    EXPECT_EQ(first, MainWnd->Account);
    EXPECT_EQ(QStringList({"jan", "Drogi", "Mosty"}), TreeTexts());
    EXPECT_EQ(first->Profiles->GetItem(1), MainWnd->ProfilesTreeFrame->GetSelectedProfile());
    EXPECT_EQ(first->Profiles->GetItem(1), MainWnd->OffersListFrame->Profile);
    EXPECT_EQ(first->Clipboard, MainWnd->OffersListFrame->ClipboardItems);
    EXPECT_FALSE(NetClient()->IsAuthenticated());
}

TEST_F(MainWindow, SignInWithAStoredLoginInAnyCaseKeepsTheAccounts) {
    StartService();
    AddAccount("ewa", {"Tunele"});
    TUserAccount* stored = AddAccount("DEMO", {});
    FakeLoginWindow login;
    login.Script = {{true, "demo", "demo", false}};

    MainWnd->ALoginExecute();

    ASSERT_EQ(2, LocalArchive()->Accounts->Count());
    EXPECT_EQ(stored, MainWnd->Account);
    EXPECT_GT(stored->Profiles->Count(), 0);
    EXPECT_EQ("DEMO", TreeTexts().value(0));
    EXPECT_EQ(stored->Profiles->Count() + 1, TreeTexts().size());
    EXPECT_EQ(MainWnd->GetDefaultProfile(), MainWnd->ProfilesTreeFrame->GetSelectedProfile());
    EXPECT_EQ(stored->Clipboard, MainWnd->OffersListFrame->ClipboardItems);
    EXPECT_EQ(QString::fromLatin1(MyApp()->GetShortName()) + " [ONLINE]", MainWnd->windowTitle());
}

TEST_F(MainWindow, SignInWithAnotherLoginReplacesTheAccountsTheListShows) {
    StartService();
    TUserAccount* old = AddAccount("ewa", {"Tunele"});
    MainWnd->FirstUpdateTimerTimer();
    ASSERT_EQ(old->Clipboard, MainWnd->OffersListFrame->ClipboardItems);
    FakeLoginWindow login;
    login.Script = {{true, "demo", "demo", false}};

    MainWnd->ALoginExecute();

    ASSERT_EQ(1, LocalArchive()->Accounts->Count());
    TUserAccount* account = LocalArchive()->Accounts->GetItem(0);
    EXPECT_EQ("demo", account->Login);
    EXPECT_EQ(account, MainWnd->Account);
    EXPECT_EQ(account->Clipboard, MainWnd->OffersListFrame->ClipboardItems);
    EXPECT_EQ(account->Profiles->GetItem(0), MainWnd->OffersListFrame->Profile);
    EXPECT_EQ("demo", TreeTexts().value(0));
}

// Run under AddressSanitizer: after the old account's objects are really freed, nothing shown or pending
// reaches them.
TEST_F(MainWindow, FailedProfilesRequestAfterAnotherLoginLeavesNothingPointingAtTheOldAccount) {
    StartService();
    TUserAccount* old = AddAccount("ewa", {"Tunele", "Mosty"});
    MainWnd->FirstUpdateTimerTimer();
    OffersRetriever()->Account = old;
    StandinService::Fault fault;
    fault.Kind = StandinService::FaultKind::Http500;
    FService->SetFault("/api/1.0/get_profiles", fault);
    FakeLoginWindow login;
    login.Script = {{true, "demo", "demo", false}};

    EXPECT_ANY_THROW(MainWnd->ALoginExecute());
    ReleaseRetiredObjects();
    // The status line reads the profile the list shows, painting reads the tree's nodes.
    MainWnd->UpdateStatus();
    MainWnd->show();
    MainWnd->grab();

    ASSERT_EQ(1, LocalArchive()->Accounts->Count());
    TUserAccount* account = LocalArchive()->Accounts->GetItem(0);
    EXPECT_EQ(account, MainWnd->Account);
    EXPECT_EQ(QStringList({"demo"}), TreeTexts());
    EXPECT_EQ(nullptr, MainWnd->ProfilesTreeFrame->GetSelectedProfile());
    EXPECT_EQ(nullptr, MainWnd->OffersListFrame->Profile);
    EXPECT_EQ(nullptr, MainWnd->OffersListFrame->ClipboardItems);
    EXPECT_EQ(nullptr, OffersRetriever()->Account);
    // Selecting and a late merge walk whatever the views hold.
    MainWnd->ProfilesTreeFrame->SelectProfile(nullptr);
    MainWnd->ProfilesTreeFrameChange(MainWnd->ProfilesTreeFrame);
    OffersRetriever()->ApplyData();
    MainWnd->UpdateStatus();
    EXPECT_EQ("   Gotowy", Status());
    MainWnd->hide();
}

TEST_F(MainWindow, MenuAndStatusFollowTheSignInState) {
    Xovnetclient::TNetClient* client = NetClient();
    const int step = MainWnd->SBLogin->width() + 1;
    EXPECT_EQ(90 + 1, step);
    EXPECT_EQ(34, MainWnd->MainMenuPanel->height());

    MainWnd->UpdateStatus();
    EXPECT_EQ("Zaloguj", MainWnd->SBLogin->text());
    EXPECT_FALSE(MainWnd->SBRegister->isHidden());
    EXPECT_EQ("Rejestracja", MainWnd->SBRegister->text());
    const QList<QAbstractButton*> signedOut{MainWnd->SBLogin, MainWnd->SBRegister, MainWnd->SBSettings,
                                            MainWnd->SBUpdate, MainWnd->SBContact};
    for (int i = 0; i < signedOut.size(); ++i) {
        EXPECT_EQ(QPoint(1 + i * step, 4), signedOut[i]->pos()) << i;
        EXPECT_EQ(QSize(90, 26), signedOut[i]->size()) << i;
    }
    EXPECT_EQ(QStringList({"Ustawienia", "Aktualizacja", "Kontakt"}),
              QStringList({MainWnd->SBSettings->text(), MainWnd->SBUpdate->text(), MainWnd->SBContact->text()}));
    EXPECT_EQ(QString::fromLatin1(MyApp()->GetShortName()) + " [OFFLINE]", MainWnd->windowTitle());

    client->FToken = "token";
    client->SetState(1); // fires OnStateChanged
    EXPECT_EQ("Wyloguj", MainWnd->SBLogin->text());
    EXPECT_TRUE(MainWnd->SBRegister->isHidden());
    const QList<QAbstractButton*> signedIn{MainWnd->SBLogin, MainWnd->SBSettings, MainWnd->SBUpdate,
                                           MainWnd->SBContact};
    for (int i = 0; i < signedIn.size(); ++i)
        EXPECT_EQ(QPoint(1 + i * step, 4), signedIn[i]->pos()) << i;
    EXPECT_EQ(QString::fromLatin1(MyApp()->GetShortName()) + " [ONLINE]", MainWnd->windowTitle());

    // Status line: busy, last refresh of the profile shown, idle.
    TUserAccount* account = AddAccount("jan", {"Drogi"});
    TSearchProfile* profile = account->Profiles->GetItem(0);
    profile->LastRefreshTime = ClockTimeToDateTime(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)));
    MainWnd->OffersListFrame->Profile = profile;
    MainWnd->UpdateStatus();
    EXPECT_EQ("   Ostatnia aktualizacja danych: " + DateTimeToStr(profile->LastRefreshTime), Status());
    OffersRetriever()->FState = Xovnetclient::TThreadBase::StateRunning;
    MainWnd->OffersListFrame->OnRefreshStarted(MainWnd->OffersListFrame);
    EXPECT_EQ("   Komunikacja z serwerem...", Status());
    EXPECT_TRUE(MainWnd->NetBusyImage->isVisibleTo(MainWnd));
    OffersRetriever()->FState = Xovnetclient::TThreadBase::StateDone;
    MainWnd->OffersListFrame->OnRefreshFinished(MainWnd->OffersListFrame);
    EXPECT_FALSE(MainWnd->NetBusyImage->isVisibleTo(MainWnd));
    profile->LastRefreshTime = ZeroDate;
    MainWnd->UpdateStatus();
    EXPECT_EQ("   Gotowy", Status());
    MainWnd->OffersListFrame->Profile = nullptr;
    client->FToken.clear();
}

TEST_F(MainWindow, SignOutKeepsTheAccountShown) {
    StartService();
    TUserAccount* demo = AddAccount("demo", {"Drogi"});
    MainWnd->FirstUpdateTimerTimer();
    NetClient()->FToken = QString::fromStdString(FService->IssueToken("demo"));
    MainWnd->UpdateStatus();
    ASSERT_EQ("Wyloguj", MainWnd->SBLogin->text());
    FBoxes.Answers = {IDYES};

    MainWnd->SBLogin->click();

    ASSERT_EQ(1u, FBoxes.Messages.size());
    EXPECT_EQ(QString::fromUtf8("Na pewno chcesz się wylogować?"), FBoxes.Messages[0].Text);
    EXPECT_FALSE(NetClient()->IsAuthenticated());
    EXPECT_EQ("Zaloguj", MainWnd->SBLogin->text());
    EXPECT_FALSE(MainWnd->SBRegister->isHidden());
    EXPECT_EQ(demo, MainWnd->Account);
    EXPECT_EQ(QStringList({"demo", "Drogi"}), TreeTexts());
    EXPECT_EQ(demo->Profiles->GetItem(0), MainWnd->OffersListFrame->Profile);
}

TEST_F(MainWindow, SelectingTheAccountNodeEmptiesTheList) {
    TUserAccount* account = AddAccount("jan", {"Drogi", "Mosty"});
    MainWnd->FirstUpdateTimerTimer();
    ASSERT_EQ(account->Profiles->GetItem(0), MainWnd->OffersListFrame->Profile);
    QTreeWidget* tree = MainWnd->ProfilesTreeFrame->TreeView;
    tree->setCurrentItem(tree->topLevelItem(0)->child(1));
    EXPECT_EQ(account->Profiles->GetItem(1), MainWnd->OffersListFrame->Profile);
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_EQ(nullptr, MainWnd->OffersListFrame->Profile);
    EXPECT_EQ("   Gotowy", Status());
}

TEST_F(MainWindow, RefreshThatNeverStartedLeavesTheProgramFreeToClose) {
    QSignalSpy closed(MainWnd, &TRX120VOX20::Closed);
    MainWnd->show();
    // The list reported a start, but no worker runs and the list has nothing running.
    MainWnd->OffersListFrame->OnRefreshStarted(MainWnd->OffersListFrame);
    ASSERT_TRUE(MainWnd->NetBusyTimer->isActive());

    EXPECT_FALSE(MainWnd->IsNetBusy());
    EXPECT_FALSE(MainWnd->NetBusyTimer->isActive());
    EXPECT_FALSE(MainWnd->NetBusyImage->isVisibleTo(MainWnd));
    EXPECT_EQ("   Gotowy", Status());
    EXPECT_TRUE(MainWnd->close());
    EXPECT_EQ(1, closed.count());
    EXPECT_TRUE(FBoxes.Messages.empty());
}

TEST_F(MainWindow, SignInIsIgnoredWhileARefreshRuns) {
    FakeLoginWindow login;
    login.Script = {{true, "demo", "demo", false}};
    OffersRetriever()->FState = Xovnetclient::TThreadBase::StateRunning;
    MainWnd->OffersListFrame->OnRefreshStarted(MainWnd->OffersListFrame);
    MainWnd->ALoginExecute();
    EXPECT_EQ(0, login.Shown);
    EXPECT_TRUE(FBoxes.Messages.empty());
    // Signing out is refused with the message.
    FBoxes.Answers = {IDOK};
    NetClient()->FToken = "token";
    MainWnd->ALogoutExecute();
    ASSERT_EQ(1u, FBoxes.Messages.size());
    EXPECT_EQ(QString::fromUtf8("Nie można wykonać operacji, gdyż w tle aktywne jest połączenie z serwerem."),
              FBoxes.Messages[0].Text);
    EXPECT_TRUE(NetClient()->IsAuthenticated());
    OffersRetriever()->FState = Xovnetclient::TThreadBase::StateIdle;
    NetClient()->FToken.clear();
}

TEST_F(MainWindow, OneBalloonPerChangeWhileInactive) {
    ASSERT_NE(QApplication::activeWindow(), MainWnd);
    auto itemsChanged = [] { MainWnd->OffersListFrame->OnItemsChanged(MainWnd->OffersListFrame); };

    itemsChanged();
    EXPECT_EQ(1, FTray->Balloons);
    EXPECT_TRUE(MainWnd->TrayIconShown());
    EXPECT_EQ(QString::fromUtf8("Pobrano informacje o nowych ogłoszeniach."), FTray->LastText);
    EXPECT_EQ(QString::fromLatin1(MyApp()->GetProductName()), FTray->LastTitle);
    EXPECT_EQ(QString::fromLatin1(MyApp()->GetShortName()), FTray->LastTip);
    EXPECT_EQ(30000, FTray->LastTimeoutMs);
    // A second change before the balloon ended adds nothing.
    itemsChanged();
    EXPECT_EQ(1, FTray->Balloons);
    // The balloon ends: the icon goes, and the next change shows a new one.
    FTray->OnBalloonTimeout();
    EXPECT_FALSE(MainWnd->TrayIconShown());
    itemsChanged();
    EXPECT_EQ(2, FTray->Balloons);
    // A click on it brings the window back and takes the icon away.
    FTray->OnClicked();
    EXPECT_FALSE(MainWnd->TrayIconShown());
    EXPECT_TRUE(MainWnd->isVisible());
    MainWnd->hide();
}

TEST_F(MainWindow, NoBalloonWhileActiveOrWithoutANotificationArea) {
    MainWnd->show();
    QApplication::setActiveWindow(MainWnd);
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainWnd));
    MainWnd->OffersListFrame->OnItemsChanged(MainWnd->OffersListFrame);
    EXPECT_EQ(0, FTray->Balloons);
    MainWnd->hide();

    FTray->Available = false;
    MainWnd->OffersListFrame->OnItemsChanged(MainWnd->OffersListFrame);
    EXPECT_FALSE(MainWnd->TrayIconShown());
    FTray->Available = true;
    MainWnd->OffersListFrame->OnItemsChanged(MainWnd->OffersListFrame);
    EXPECT_EQ(1, FTray->Balloons);
}

TEST_F(MainWindow, TheDesktopsTrayIsQuietWithoutANotificationArea) {
    // The offscreen platform has none: showing does nothing and fails nothing.
    TSystemTrayNotifier tray;
    EXPECT_FALSE(tray.ShowBalloon("tip", "title", "text", 30000));
    EXPECT_TRUE(tray.RemoveIcon());
}

TEST_F(MainWindow, SignInAgainWithAnotherLoginEndsTheRequestAndSwitchesTheAccount) {
    StartService();
    FService->AddAccount("jan", "tajne");
    TUserAccount* demo = AddAccount("demo", {});
    MainWnd->FirstUpdateTimerTimer();
    NetClient()->FToken = QString::fromStdString(FService->IssueToken("demo"));
    NetClient()->FLogin = "demo";
    FService->RevokeTokens("demo");
    FakeLoginWindow login;
    login.Script = {{true, "jan", "tajne", false}};
    FService->ClearRequests();

    EXPECT_THROW(NetClient()->GetProfiles(demo->Profiles), EAbort);
    // The request was not sent again under jan's token into demo's account.
    EXPECT_EQ(1u, FService->Requests("/api/1.0/get_profiles").size());
    EXPECT_EQ(0, demo->Profiles->Count());

    // Once the request has unwound, the window signs the new login in through its own path.
    QCoreApplication::processEvents();
    ASSERT_EQ(1, LocalArchive()->Accounts->Count());
    EXPECT_EQ("jan", MainWnd->Account->Login);
    EXPECT_EQ("jan", TreeTexts().value(0));
    EXPECT_EQ(2u, FService->Requests("/api/1.0/get_profiles").size());
    EXPECT_EQ(MainWnd->Account->Clipboard, MainWnd->OffersListFrame->ClipboardItems);
}

// Records the context-menu requests that reach a widget.
class TContextMenuProbe : public QObject {
public:
    int Requests = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::ContextMenu)
            ++Requests;
        return false;
    }
};

TEST_F(MainWindow, TheTreeAndTheListKeepTheirContextMenus) {
    AddAccount("jan", {"Drogi"});
    MainWnd->FirstUpdateTimerTimer();
    MainWnd->show();
    QTreeWidget* tree = MainWnd->ProfilesTreeFrame->TreeView;
    int treeMenus = 0;
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(tree, &QWidget::customContextMenuRequested, [&] { ++treeMenus; });
    TContextMenuProbe listProbe;
    MainWnd->OffersListFrame->installEventFilter(&listProbe);

    const QPoint inTree = tree->visualItemRect(tree->topLevelItem(0)).center();
    QContextMenuEvent onTree(QContextMenuEvent::Mouse, inTree, tree->viewport()->mapToGlobal(inTree));
    QApplication::sendEvent(tree->viewport(), &onTree);
    QContextMenuEvent onList(QContextMenuEvent::Mouse, QPoint(5, 5),
                             MainWnd->OffersListFrame->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(MainWnd->OffersListFrame, &onList);

    EXPECT_EQ(1, treeMenus);
    EXPECT_EQ(1, listProbe.Requests);
    MainWnd->hide();
}

TEST_F(MainWindow, AnAbortedRequestShowsNoMessage) {
    try {
        throw EAbort();
    } catch (...) {
        ShowCurrentException();
    }
    EXPECT_TRUE(FBoxes.Messages.empty());
}

TEST_F(MainWindow, SignInAgainWithTheSameLoginRepeatsTheRequest) {
    StartService();
    TUserAccount* demo = AddAccount("demo", {});
    MainWnd->FirstUpdateTimerTimer();
    NetClient()->FToken = QString::fromStdString(FService->IssueToken("demo"));
    FService->RevokeTokens("demo");
    FakeLoginWindow login;
    login.Script = {{true, "Demo", "demo", false}};

    NetClient()->GetProfiles(demo->Profiles);

    EXPECT_GT(demo->Profiles->Count(), 0);
    EXPECT_EQ(demo, MainWnd->Account);
}

TEST_F(MainWindow, EndOfSessionSavesWithoutAskingAndCloses) {
    QSignalSpy closed(MainWnd, &TRX120VOX20::Closed);
    MainWnd->show();
    AddAccount("jan", {"Drogi"});
    OffersRetriever()->FState = Xovnetclient::TThreadBase::StateRunning;
    MainWnd->OffersListFrame->OnRefreshStarted(MainWnd->OffersListFrame);

    MainWnd->EndSession();

    EXPECT_EQ(1, closed.count());
    EXPECT_FALSE(MainWnd->isVisible());
    EXPECT_TRUE(FBoxes.Messages.empty());
    EXPECT_TRUE(QFileInfo::exists(SettingsFilePath()));
    EXPECT_TRUE(QFileInfo::exists(DataFilePath()));
    EXPECT_NE(Xovnetclient::TThreadBase::StateRunning, OffersRetriever()->FState);
}

TEST_F(MainWindow, EndOfSessionLogsAFailedSave) {
    QSignalSpy closed(MainWnd, &TRX120VOX20::Closed);
    MainWnd->show();
    // A folder where the archive should be: it cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(DataFilePath()));

    MainWnd->EndSession();

    EXPECT_EQ(1, closed.count());
    EXPECT_TRUE(FBoxes.Messages.empty());
    QFile log(EventsLog()->FileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("Archive not saved at the end of the session"));
    EXPECT_TRUE(QFileInfo::exists(SettingsFilePath()));
}

struct SplitterCase {
    int Ppi;
    int Min;
    int Max;
    int Initial;
};

class MainWindowSplitter : public ::testing::TestWithParam<SplitterCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(FRoot.isValid());
        UseTemporaryFolders(FRoot);
        SetPixelsPerInchOverride(GetParam().Ppi);
    }
    void TearDown() override { SetPixelsPerInchOverride(0); }
    QTemporaryDir FRoot;
};

TEST_P(MainWindowSplitter, TreeWidthStaysWithinTheLimits) {
    const SplitterCase& c = GetParam();
    TRX120VOX20 window;
    EXPECT_FALSE(window.SplitterCanResize(c.Min - 1));
    EXPECT_TRUE(window.SplitterCanResize(c.Min));
    EXPECT_TRUE(window.SplitterCanResize(c.Max));
    EXPECT_FALSE(window.SplitterCanResize(c.Max + 1));
    EXPECT_EQ(c.Min, window.ProfilesTreeFrame->minimumWidth());
    EXPECT_EQ(c.Max, window.ProfilesTreeFrame->maximumWidth());
    window.show();
    EXPECT_EQ(c.Initial, window.ProfilesTreeFrame->width());
    window.hide();
}

INSTANTIATE_TEST_SUITE_P(Densities, MainWindowSplitter,
                         ::testing::Values(SplitterCase{96, 80, 200, 160}, SplitterCase{144, 120, 300, 240}),
                         [](const auto& Info) { return "Ppi" + std::to_string(Info.param.Ppi); });

} // namespace
