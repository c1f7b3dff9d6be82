// The main window as the user drives it: shown, clicked and typed at, waited for. Default profile, first
// update, sign-in and its account choice, the tree's selection and what the list and the status line show,
// menu and status, busy state and closing, the cursor in the sign-in window, the tray balloon and the way
// back from it, the list's border under a modal window, its columns after resizing, pages that cannot be
// written, a sign-in with another login in the middle of a request, and the end of the session.
#include "../net/fakewindows.h"
#include "appcommons.h"
#include "apptesting.h"
#include "captionimage.h"
#include "commons.h"
#include "contactwnd.h"
#include "dataobject.h"
#include "dataspace.h"
#include "density.h"
#include "dialogtesting.h"
#include "eventslog.h"
#include "exception.h"
#include "loginwnd.h"
#include "mainwnd.h"
#include "netclient.h"
#include "offerdetailswnd.h"
#include "offerslistframe.h"
#include "offerslistmodel.h"
#include "offersretriever.h"
#include "palette.h"
#include "profiledetailswnd.h"
#include "profilestreeframe.h"
#include "programapplication.h"
#include "replacecontrol.h"
#include "saveload.h"
#include "settings.h"
#include "standinservice.h"
#include "textmilllink.h"
#include "traynotifier.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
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
        profile->Offers->HeadersOnly = true;
        profile->Results->HeadersOnly = true;
    }
    return account;
}

// An offer header of the profile, added on the day the list shows.
void AddHeader(TSearchProfile* Profile, uint32_t Id) {
    TOffer* offer = Profile->Offers->AddNewItem();
    offer->SetId(Id);
    offer->Subject = QStringLiteral("Oferta %1").arg(Id);
    offer->AddedOn = MainWnd->OffersListFrame->SelectedDay + 0.5;
}

QStringList TreeTexts() {
    QStringList texts;
    QTreeWidget* tree = MainWnd->ProfilesTreeFrame->TreeView;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        texts << (*it)->text(0);
    return texts;
}

// The numbers in the list's first column, top to bottom.
QList<uint32_t> ListedIds() {
    TOffersListModel* model = MainWnd->OffersListFrame->Model();
    QList<uint32_t> ids;
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->data(model->index(row, 0)).toString().toUInt();
    return ids;
}

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        SetPixelsPerInchOverride(96);
        if (!TextMillBound())
            InitTextMill(QStringLiteral(TAVRINO_BIN_DIR "/libtextmill.so"));
        CreateProgramWindows();
        auto tray = std::make_unique<FakeTray>();
        FTray = tray.get();
        MainWnd->SetTrayNotifier(std::move(tray));
    }
    void TearDown() override {
        if (FService)
            FService->Stop();
    }

    // The stand-in service with the demo account, and the shared client pointed at it.
    void StartService(std::chrono::milliseconds StallTime = std::chrono::milliseconds(60000)) {
        StandinService::Options options;
        options.DemoData = true;
        options.StallTime = StallTime;
        FService = std::make_unique<StandinService>(options);
        ASSERT_TRUE(FService->Start(0)) << FService->LastError();
        Xovnetclient::TNetClient* client = NetClient();
        client->FHost = QString::fromStdString(FService->HostPort());
        client->FExtraCaPem = QByteArray::fromStdString(FService->CaPem());
    }

    // Shows the window as start-up does and waits until its first update has run.
    void ShowAndWaitForFirstUpdate() {
        MainWnd->show();
        QApplication::setActiveWindow(MainWnd);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(MainWnd));
        ASSERT_TRUE(QTest::qWaitFor([] { return !MainWnd->FirstUpdateTimer->isActive(); }));
    }

    // A control of the main window by its component name, also after it was replaced.
    template <class T = QWidget> T* Named(const char* Name) {
        T* found = FindComponent<T>(MainWnd, QString::fromLatin1(Name));
        EXPECT_NE(nullptr, found) << Name;
        return found;
    }

    // A click, dispatched by the program's application object: a failure that escapes the handler is
    // shown to the user as in the program.
    void Click(QWidget* Widget, Qt::KeyboardModifiers Modifiers = {}, QPoint At = QPoint()) {
        ASSERT_NE(nullptr, Widget);
        QTest::mouseClick(Widget, Qt::LeftButton, Modifiers, At);
    }
    void Click(const char* Name) { Click(Named(Name)); }

    QString Status() const { return MainWnd->StatusPanel->text(); }
    QString Title(const char* State) const {
        return QString::fromLatin1(MyApp()->GetShortName()) + QString::fromLatin1(State);
    }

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
    ShowAndWaitForFirstUpdate();
    EXPECT_EQ(nullptr, MainWnd->Account);
    EXPECT_EQ(Title(" [OFFLINE]"), MainWnd->windowTitle());
    EXPECT_EQ("   Gotowy", Status());
    EXPECT_EQ(0, MainWnd->ProfilesTreeFrame->TreeView->topLevelItemCount());
}

TEST_F(MainWindow, FirstUpdateShowsTheFirstStoredAccountWithoutSigningIn) {
    TUserAccount* first = AddAccount("jan", {"Drogi", "Mosty"});
    AddAccount("ewa", {"Tunele"});
    Settings()->FDefaultSearchProfile = "mosty";
    ShowAndWaitForFirstUpdate();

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
    ShowAndWaitForFirstUpdate();

    Click("SBLogin");

    EXPECT_EQ(1, login.Shown);
    ASSERT_EQ(2, LocalArchive()->Accounts->Count());
    EXPECT_EQ(stored, MainWnd->Account);
    EXPECT_GT(stored->Profiles->Count(), 0);
    EXPECT_EQ("DEMO", TreeTexts().value(0));
    EXPECT_EQ(stored->Profiles->Count() + 1, TreeTexts().size());
    // No profile named in the settings: the account's first one.
    EXPECT_EQ(stored->Profiles->GetItem(0), MainWnd->ProfilesTreeFrame->GetSelectedProfile());
    EXPECT_EQ(stored->Profiles->GetItem(0), MainWnd->OffersListFrame->Profile);
    EXPECT_EQ(stored->Clipboard, MainWnd->OffersListFrame->ClipboardItems);
    EXPECT_EQ(Title(" [ONLINE]"), MainWnd->windowTitle());
    EXPECT_EQ("Wyloguj", Named<QAbstractButton>("SBLogin")->text());
}

TEST_F(MainWindow, SignInWithAnotherLoginReplacesTheAccountsTheListShows) {
    StartService();
    TUserAccount* old = AddAccount("ewa", {"Tunele"});
    ShowAndWaitForFirstUpdate();
    ASSERT_EQ(old->Clipboard, MainWnd->OffersListFrame->ClipboardItems);
    FakeLoginWindow login;
    login.Script = {{true, "demo", "demo", false}};

    Click("SBLogin");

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
    ShowAndWaitForFirstUpdate();
    OffersRetriever()->Account = old;
    StandinService::Fault fault;
    fault.Kind = StandinService::FaultKind::Http500;
    FService->SetFault("/api/1.0/get_profiles", fault);
    FakeLoginWindow login;
    login.Script = {{true, "demo", "demo", false}};
    FBoxes.Answers = {IDOK};

    Click("SBLogin");

    ASSERT_EQ(1u, FBoxes.Messages.size()) << "the failed request is reported";
    ReleaseRetiredObjects();
    // The status line reads the profile the list shows, painting reads the tree's nodes.
    MainWnd->UpdateStatus();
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
    QTreeWidget* tree = MainWnd->ProfilesTreeFrame->TreeView;
    Click(tree->viewport(), {}, tree->visualItemRect(tree->topLevelItem(0)).center());
    OffersRetriever()->ApplyData();
    MainWnd->UpdateStatus();
    EXPECT_EQ("   Gotowy", Status());
}

TEST_F(MainWindow, MenuAndStatusFollowTheSignInState) {
    Xovnetclient::TNetClient* client = NetClient();
    QAbstractButton* login = Named<QAbstractButton>("SBLogin");
    QAbstractButton* signUp = Named<QAbstractButton>("SBRegister");
    const QList<QAbstractButton*> signedOut{login, signUp, Named<QAbstractButton>("SBSettings"),
                                            Named<QAbstractButton>("SBUpdate"), Named<QAbstractButton>("SBContact")};
    const int step = login->width() + 1;
    EXPECT_EQ(90 + 1, step);
    EXPECT_EQ(34, MainWnd->MainMenuPanel->height());

    MainWnd->UpdateStatus();
    EXPECT_EQ("Zaloguj", login->text());
    EXPECT_FALSE(signUp->isHidden());
    EXPECT_EQ("Rejestracja", signUp->text());
    for (int i = 0; i < signedOut.size(); ++i) {
        EXPECT_EQ(QPoint(1 + i * step, 4), signedOut[i]->pos()) << i;
        EXPECT_EQ(QSize(90, 26), signedOut[i]->size()) << i;
    }
    EXPECT_EQ(QStringList({"Ustawienia", "Aktualizacja", "Kontakt"}),
              QStringList({signedOut[2]->text(), signedOut[3]->text(), signedOut[4]->text()}));
    EXPECT_EQ(Title(" [OFFLINE]"), MainWnd->windowTitle());

    client->FToken = "token";
    client->SetState(Xovnetclient::TNetClient::StateOnline); // fires OnStateChanged
    EXPECT_EQ("Wyloguj", login->text());
    EXPECT_TRUE(signUp->isHidden());
    const QList<QAbstractButton*> signedIn{login, signedOut[2], signedOut[3], signedOut[4]};
    for (int i = 0; i < signedIn.size(); ++i)
        EXPECT_EQ(QPoint(1 + i * step, 4), signedIn[i]->pos()) << i;
    EXPECT_EQ(Title(" [ONLINE]"), MainWnd->windowTitle());

    // Status line: the last refresh of the profile shown, else idle.
    TUserAccount* account = AddAccount("jan", {"Drogi"});
    TSearchProfile* profile = account->Profiles->GetItem(0);
    profile->LastRefreshTime = ClockTimeToDateTime(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)));
    MainWnd->OffersListFrame->Profile = profile;
    MainWnd->UpdateStatus();
    EXPECT_EQ("   Ostatnia aktualizacja danych: " + DateTimeToStr(profile->LastRefreshTime), Status());
    profile->LastRefreshTime = ZeroDate;
    MainWnd->UpdateStatus();
    EXPECT_EQ("   Gotowy", Status());
    MainWnd->OffersListFrame->Profile = nullptr;
}

TEST_F(MainWindow, SignOutKeepsTheAccountShown) {
    StartService();
    TUserAccount* demo = AddAccount("demo", {"Drogi"});
    NetClient()->FToken = QString::fromStdString(FService->IssueToken("demo"));
    ShowAndWaitForFirstUpdate();
    // Signed in, the first update started a refresh; a sign-out waits for its end.
    ASSERT_TRUE(QTest::qWaitFor([] { return !MainWnd->IsNetBusy(); }, 10000));
    ASSERT_EQ("Wyloguj", Named<QAbstractButton>("SBLogin")->text());
    FBoxes.Answers = {IDYES};

    Click("SBLogin");

    ASSERT_EQ(1u, FBoxes.Messages.size());
    EXPECT_EQ(QString::fromUtf8("Na pewno chcesz się wylogować?"), FBoxes.Messages[0].Text);
    EXPECT_FALSE(NetClient()->IsAuthenticated());
    EXPECT_EQ("Zaloguj", Named<QAbstractButton>("SBLogin")->text());
    EXPECT_FALSE(Named("SBRegister")->isHidden());
    EXPECT_EQ(demo, MainWnd->Account);
    EXPECT_EQ(QStringList({"demo", "Drogi"}), TreeTexts());
    EXPECT_EQ(demo->Profiles->GetItem(0), MainWnd->OffersListFrame->Profile);
}

// Each row is what the user does in the tree of the shown window and what the list and the status line
// then show: the profile just chosen, at once, never the one chosen before.
TEST_F(MainWindow, TheTreeShowsTheProfileTheUserChoosesAtOnce) {
    TUserAccount* account = AddAccount("jan", {"Drogi", QString::fromUtf8("Sprzęt medyczny"), "Informatyka"});
    ShowAndWaitForFirstUpdate();
    TSearchProfile* profiles[] = {account->Profiles->GetItem(0), account->Profiles->GetItem(1),
                                  account->Profiles->GetItem(2)};
    AddHeader(profiles[0], 1);
    AddHeader(profiles[0], 2);
    AddHeader(profiles[1], 3);
    AddHeader(profiles[2], 4);
    AddHeader(profiles[2], 5);
    AddHeader(profiles[2], 6);
    profiles[0]->LastRefreshTime = ClockTimeToDateTime(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)));
    profiles[2]->LastRefreshTime = ClockTimeToDateTime(QDateTime(QDate(2026, 3, 5), QTime(8, 0, 0)));
    const auto refreshed = [&](int Index) {
        return "   Ostatnia aktualizacja danych: " + DateTimeToStr(profiles[Index]->LastRefreshTime);
    };
    QTreeWidget* tree = MainWnd->ProfilesTreeFrame->TreeView;
    QTreeWidgetItem* root = tree->topLevelItem(0);
    ASSERT_NE(nullptr, root);
    // The first update selected the default profile, the first one; its rows came after it.
    MainWnd->OffersListFrame->RebuildList();
    ASSERT_EQ(profiles[0], MainWnd->OffersListFrame->Profile);

    enum Action { ClickNode, CtrlClickNode, KeyDown, KeyUp };
    const struct {
        const char* What;
        Action Act;
        int Node;  // -1 the account node, else a profile's
        int Shown; // the profile listed, -1 none
        QList<uint32_t> Ids;
        QString Status;
    } steps[] = {
        {"click profile 2", ClickNode, 1, 1, {3}, "   Gotowy"},
        {"click profile 1", ClickNode, 0, 0, {2, 1}, refreshed(0)},
        {"click the account", ClickNode, -1, -1, {}, "   Gotowy"},
        {"click profile 3", ClickNode, 2, 2, {6, 5, 4}, refreshed(2)},
        {"click profile 2", ClickNode, 1, 1, {3}, "   Gotowy"},
        {"Ctrl+click the selected node", CtrlClickNode, 1, -1, {}, "   Gotowy"},
        {"Down", KeyDown, 0, 2, {6, 5, 4}, refreshed(2)},
        {"Up", KeyUp, 0, 1, {3}, "   Gotowy"},
    };
    for (const auto& step : steps) {
        QTreeWidgetItem* node = step.Node < 0 ? root : root->child(step.Node);
        const QPoint at = tree->visualItemRect(node).center();
        switch (step.Act) {
        case ClickNode:
            Click(tree->viewport(), {}, at);
            break;
        case CtrlClickNode:
            Click(tree->viewport(), Qt::ControlModifier, at);
            break;
        case KeyDown:
            QTest::keyClick(tree, Qt::Key_Down);
            break;
        case KeyUp:
            QTest::keyClick(tree, Qt::Key_Up);
            break;
        }
        TSearchProfile* shown = step.Shown < 0 ? nullptr : profiles[step.Shown];
        EXPECT_EQ(shown, MainWnd->OffersListFrame->Profile) << step.What;
        EXPECT_EQ(shown, MainWnd->ProfilesTreeFrame->GetSelectedProfile()) << step.What;
        EXPECT_EQ(step.Ids, ListedIds()) << step.What;
        EXPECT_EQ(step.Status, Status()) << step.What;
    }
    EXPECT_TRUE(FBoxes.Messages.empty());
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

// The refresh a sign-in starts is held back by the service: while it runs the window is busy, a sign-out
// and closing are refused with the message, a sign-in is ignored; afterwards it is free again.
TEST_F(MainWindow, WhileARefreshRunsTheWindowIsBusy) {
    StartService(std::chrono::milliseconds(1500));
    StandinService::Fault stall;
    stall.Kind = StandinService::FaultKind::Stall;
    FService->SetFault("/api/1.0/get_documents", stall);
    FakeLoginWindow login;
    login.Script = {{true, "demo", "demo", false}};
    ShowAndWaitForFirstUpdate();

    Click("SBLogin");
    ASSERT_TRUE(MainWnd->IsNetBusy());
    EXPECT_EQ("   Komunikacja z serwerem...", Status());
    EXPECT_TRUE(MainWnd->NetBusyImage->isVisibleTo(MainWnd));
    // The icon blinks.
    EXPECT_TRUE(QTest::qWaitFor([] { return !MainWnd->NetBusyImage->isVisibleTo(MainWnd); }, 1500));

    const QString busy =
        QString::fromUtf8("Nie można wykonać operacji, gdyż w tle aktywne jest połączenie z serwerem.");
    FBoxes.Answers = {IDOK, IDOK};
    Click("SBLogin");
    EXPECT_TRUE(NetClient()->IsAuthenticated()) << "the sign-out is refused";
    EXPECT_FALSE(MainWnd->close()) << "closing is refused";
    ASSERT_EQ(2u, FBoxes.Messages.size());
    EXPECT_EQ(busy, FBoxes.Messages[0].Text);
    EXPECT_EQ(busy, FBoxes.Messages[1].Text);
    EXPECT_TRUE(MainWnd->isVisible());

    // Signed out by the service in the meantime: the sign-in waits for the refresh to end.
    NetClient()->FToken.clear();
    NetClient()->SetState(Xovnetclient::TNetClient::StateOffline);
    ASSERT_EQ("Zaloguj", Named<QAbstractButton>("SBLogin")->text());
    Click("SBLogin");
    EXPECT_EQ(1, login.Shown);

    ASSERT_TRUE(QTest::qWaitFor([] { return !MainWnd->IsNetBusy(); }, 10000));
    EXPECT_FALSE(MainWnd->NetBusyImage->isVisibleTo(MainWnd));
    // The downloaded documents are merged as soon as the list may take them.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Status().contains(QStringLiteral("Ostatnia aktualizacja")); }, 5000))
        << qPrintable(Status());
    EXPECT_EQ(2u, FBoxes.Messages.size());
}

TEST_F(MainWindow, TheSignInWindowOpensUnderTheArrow) {
    ShowAndWaitForFirstUpdate();
    bool shown = false;
    Qt::CursorShape inside = Qt::BlankCursor;
    WhenModal([&] {
        shown = LoginWnd->isVisible();
        if (const QCursor* cursor = QGuiApplication::overrideCursor())
            inside = cursor->shape();
        LoginWnd->close();
    });

    Click("SBLogin");

    EXPECT_TRUE(shown);
    EXPECT_EQ(Qt::ArrowCursor, inside) << "the sign-in runs under the wait cursor; its window does not";
    EXPECT_EQ(nullptr, QGuiApplication::overrideCursor()) << "and both are gone afterwards";
    EXPECT_FALSE(NetClient()->IsAuthenticated());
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
}

TEST_F(MainWindow, BackFromTheTrayAfterMaximisingAndMinimisingTheMouseMovesTheWindow) {
    ShowAndWaitForFirstUpdate();
    Click(MainWnd->MaximizeButton);
    ASSERT_FALSE(MainWnd->RestoreButton->isHidden());
    Click(MainWnd->MinimizeButton);
    ASSERT_TRUE(MainWnd->isMinimized());

    // The balloon's icon is clicked.
    FTray->OnClicked();

    EXPECT_FALSE(MainWnd->isMinimized());
    EXPECT_FALSE(MainWnd->isMaximized());
    EXPECT_FALSE(MainWnd->MaximizeButton->isHidden()) << "the frame knows the window is not maximised";
    EXPECT_TRUE(MainWnd->RestoreButton->isHidden());
    // A drag on the caption moves it.
    const QPoint before = MainWnd->pos();
    const QPoint start(MainWnd->width() / 2, MainWnd->GetBorderWidth() + 3);
    ASSERT_EQ(TCustomWndTemplate::htCaption, MainWnd->HitTest(start.x(), start.y()));
    QTest::mousePress(MainWnd, Qt::LeftButton, {}, start);
    QTest::mouseMove(MainWnd, start + QPoint(40, 30));
    QTest::mouseRelease(MainWnd, Qt::LeftButton, {}, start + QPoint(40, 30));
    EXPECT_EQ(before + QPoint(40, 30), MainWnd->pos());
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

// The list sits in a panel of the window, the tree right in it: both borders show the window's state,
// inactive while one of the program's modal windows is open.
TEST_F(MainWindow, TheBordersTurnInactiveWhileAModalWindowIsOpen) {
    AddAccount("jan", {"Drogi"});
    ShowAndWaitForFirstUpdate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainWnd));
    const auto listBorder = [] { return MainWnd->OffersListFrame->ListViewPanel->palette().color(QPalette::Window); };
    const auto treeBorder = [] { return MainWnd->ProfilesTreeFrame->palette().color(QPalette::Window); };
    const QColor active(Visualizationconst::WndContentBorderActive);
    const QColor inactive(Visualizationconst::WndContentBorderInactive);
    MainWnd->repaint();
    ASSERT_EQ(active, listBorder());
    QColor listDuring, treeDuring;
    WhenModal([&] {
        listDuring = listBorder();
        treeDuring = treeBorder();
        ContactWnd->close();
    });

    Click("SBContact");

    EXPECT_EQ(inactive, listDuring);
    EXPECT_EQ(inactive, treeDuring);
    QApplication::setActiveWindow(MainWnd);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        MainWnd->repaint();
        return listBorder() == active;
    }));
}

// The window grows to nearly twice its width and back: after each pause the columns fill the list to its
// edge, without a horizontal scroll bar, and keep their proportions.
TEST_F(MainWindow, TheColumnsFillTheListAfterEveryResize) {
    TUserAccount* account = AddAccount("jan", {"Drogi"});
    ShowAndWaitForFirstUpdate();
    AddHeader(account->Profiles->GetItem(0), 1);
    MainWnd->OffersListFrame->RebuildList();
    QTableView* list = MainWnd->OffersListFrame->ListView;
    QHeaderView* header = list->horizontalHeader();
    ASSERT_EQ(5, header->count());
    const double titleToNumber = double(header->sectionSize(1)) / header->sectionSize(0);
    for (const int width : {1800, 1000, 1800, 1000}) {
        MainWnd->resize(width, MainWnd->height());
        ASSERT_TRUE(QTest::qWaitFor([] { return !MainWnd->OffersListFrame->ResizeTimer->isActive(); })) << width;
        // The scroll bars follow the new widths once the list has laid itself out again.
        EXPECT_TRUE(QTest::qWaitFor([list] { return !list->horizontalScrollBar()->isVisible(); }, 1000)) << width;
        EXPECT_EQ(list->viewport()->width(), header->length()) << width;
        EXPECT_NEAR(titleToNumber, double(header->sectionSize(1)) / header->sectionSize(0), 0.1) << width;
    }
}

// A page that cannot be written ends the showing of its window, through the list's buttons: the user
// sees the error, and no window with another document's page or the wrong buttons.
TEST_F(MainWindow, APageThatCannotBeWrittenShowsTheErrorAndNoWindow) {
    TUserAccount* account = AddAccount("jan", {"Drogi"});
    TSearchProfile* profile = account->Profiles->GetItem(0);
    profile->Criteria = QStringLiteral("<p>Drogi krajowe</p>");
    ShowAndWaitForFirstUpdate();
    TOffer* offer = account->Offers->AddNewItem();
    offer->SetId(5);
    offer->Subject = QStringLiteral("Budowa drogi");
    offer->AddedOn = MainWnd->OffersListFrame->SelectedDay + 0.5;
    offer->ProfileAssociations->Associate(profile->Id);
    MainWnd->OffersListFrame->RebuildList();
    QTableView* list = MainWnd->OffersListFrame->ListView;
    Click(list->viewport(), {}, list->visualRect(MainWnd->OffersListFrame->Model()->index(0, 1)).center());
    ASSERT_EQ(5u, MainWnd->OffersListFrame->GetSelectedDocumentId());
    ASSERT_TRUE(FBoxes.Messages.empty());

    const struct {
        const char* Button;
        const char* Page;
        TCustomWndTemplate* Window;
    } cases[] = {
        {"SBGetOfferDetails", "offer.html", OfferDetailsWnd},
        {"SBGetProfileDetails", "profile.html", ProfileDetailsWnd},
    };
    for (const auto& c : cases) {
        // A folder where the page should be: it cannot be replaced.
        const QString page = GetHtmlDirectory() + QString::fromLatin1(c.Page);
        QFile::remove(page);
        ASSERT_TRUE(QDir().mkpath(page)) << c.Page;
        FBoxes.Messages.clear();
        FBoxes.Answers = {IDOK};
        // A window that opens all the same is seen and closed from inside its modal loop.
        bool opened = false;
        WhenModal([&] {
            opened = c.Window->isVisible();
            c.Window->close();
        });

        Click(c.Button);
        QCoreApplication::processEvents();

        ASSERT_EQ(1u, FBoxes.Messages.size()) << c.Button;
        EXPECT_TRUE(FBoxes.Messages[0].Text.contains(QString::fromLatin1(c.Page)))
            << qPrintable(FBoxes.Messages[0].Text);
        EXPECT_EQ(MB_ICONERROR | MB_OK, FBoxes.Messages[0].Flags) << c.Button;
        EXPECT_FALSE(opened) << c.Button;
        EXPECT_FALSE(c.Window->isVisible()) << c.Button;
        EXPECT_TRUE(MainWnd->isEnabled()) << c.Button;
    }
}

TEST_F(MainWindow, ReplacedControlsKeepTheirNamesAndShowTheirHints) {
    for (const char* name : {"SBOffers", "SBResults", "SBClipboard", "SBRefreshOffers", "SBGetOfferDetails",
                             "EFilterOffers", "EDateLimit", "ListView", "SBLogin", "SBContact"}) {
        QWidget* control = Named(name);
        ASSERT_NE(nullptr, control);
        EXPECT_TRUE(control->objectName().isEmpty()) << name << ": no translation reaches it";
        EXPECT_TRUE(control->inherits("TXovButton") || control->inherits("TXovEdit") ||
                    control->inherits("TXovListView"))
            << name;
    }
    EXPECT_EQ(MainWnd->OffersListFrame->SBOffers, Named("SBOffers"));
    EXPECT_EQ(MainWnd->OffersListFrame->ListView, Named("ListView"));
    EXPECT_EQ(QString::fromUtf8("Pokaż szczegóły..."), Named("SBGetOfferDetails")->toolTip());
    for (QWidget* widget : MainWnd->findChildren<QWidget*>())
        EXPECT_FALSE(widget->toolTip().startsWith(QLatin1Char('@'))) << qPrintable(ComponentName(widget));
}

TEST_F(MainWindow, SignInAgainWithAnotherLoginEndsTheRequestAndSwitchesTheAccount) {
    StartService();
    FService->AddAccount("jan", "tajne");
    TUserAccount* demo = AddAccount("demo", {});
    ShowAndWaitForFirstUpdate();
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

// A right click through the window, as the platform delivers it: the tree and the list get their
// context-menu requests (only the preview's browser keeps its menu to itself).
TEST_F(MainWindow, TheTreeAndTheListKeepTheirContextMenus) {
    AddAccount("jan", {"Drogi"});
    ShowAndWaitForFirstUpdate();
    QTreeWidget* tree = MainWnd->ProfilesTreeFrame->TreeView;
    QTableView* list = MainWnd->OffersListFrame->ListView;
    TContextMenuProbe treeProbe, listProbe;
    tree->viewport()->installEventFilter(&treeProbe);
    list->viewport()->installEventFilter(&listProbe);
    const auto rightClick = [](QWidget* Target, QPoint At) {
        QTest::mouseClick(MainWnd->windowHandle(), Qt::RightButton, {}, Target->mapTo(MainWnd, At));
    };

    rightClick(tree->viewport(), tree->visualItemRect(tree->topLevelItem(0)).center());
    rightClick(list->viewport(), QPoint(5, 5));

    EXPECT_EQ(1, treeProbe.Requests);
    EXPECT_EQ(1, listProbe.Requests);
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
    ShowAndWaitForFirstUpdate();
    NetClient()->FToken = QString::fromStdString(FService->IssueToken("demo"));
    FService->RevokeTokens("demo");
    FakeLoginWindow login;
    login.Script = {{true, "Demo", "demo", false}};

    NetClient()->GetProfiles(demo->Profiles);

    EXPECT_GT(demo->Profiles->Count(), 0);
    EXPECT_EQ(demo, MainWnd->Account);
}

TEST_F(MainWindow, EndOfSessionCancelsTheRefreshSavesWithoutAskingAndCloses) {
    StartService();
    StandinService::Fault stall;
    stall.Kind = StandinService::FaultKind::Stall;
    FService->SetFault("/api/1.0/get_documents", stall);
    FakeLoginWindow login;
    login.Script = {{true, "demo", "demo", false}};
    QSignalSpy closed(MainWnd, &TRX120VOX20::Closed);
    ShowAndWaitForFirstUpdate();
    Click("SBLogin");
    ASSERT_TRUE(MainWnd->IsNetBusy());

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
    void SetUp() override { SetPixelsPerInchOverride(GetParam().Ppi); }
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
                         ::testing::Values(SplitterCase{96, 80, 200, 160}, SplitterCase{120, 100, 250, 200},
                                           SplitterCase{144, 120, 300, 240}),
                         [](const auto& Info) { return "Ppi" + std::to_string(Info.param.Ppi); });

} // namespace
