// The program's windows over the stand-in service, for the scenarios through modal loops.
#include "scenariotesting.h"

#include "../net/fakewindows.h"
#include "controlevents.h"
#include "dataobject.h"
#include "dataspace.h"
#include "density.h"
#include "loginwnd.h"
#include "mainwnd.h"
#include "messagebox.h"
#include "netclient.h"
#include "offerdetailswnd.h"
#include "offerslistframe.h"
#include "offerslistmodel.h"
#include "offersretriever.h"
#include "profilestreeframe.h"
#include "programapplication.h"
#include "programwindows.h"
#include "textmilllink.h"
#include "wordhalllink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using Xovnetclient::NetClient;
using Xovnetclient::OffersRetriever;

// The timer has no parent and is deleted in the destructor, so no tick can reach Look through the
// captured this after the user is gone. It fires every 10 ms in whichever event loop is running at
// the time.
TScriptedUser::TScriptedUser() : FTimer(new QTimer()) {
    FTimer->setInterval(10);
    QObject::connect(FTimer, &QTimer::timeout, [this] { Look(); });
    FTimer->start();
}

TScriptedUser::~TScriptedUser() {
    delete FTimer;
}

// Each tick performs at most one action. The sign-in window is handled only while it is the active
// modal widget, and with no queued sign-ins left it is cancelled.
void TScriptedUser::Look() {
    if (LoginWnd && LoginWnd->isVisible() && QApplication::activeModalWidget() == LoginWnd) {
        if (SignIns.empty()) {
            QTest::mouseClick(LoginWnd->BCancel, Qt::LeftButton);
            return;
        }
        // The entry is copied and removed before anything is typed or clicked. A Look call from a
        // loop that the OK click may enter therefore sees the next entry, not this one again.
        const SignIn next = SignIns.front();
        SignIns.pop_front();
        QTest::keyClicks(LoginWnd->ELogin, next.Login);
        QTest::keyClicks(LoginWnd->EPassword, next.Password);
        QTest::mouseClick(LoginWnd->BOK, Qt::LeftButton);
        return;
    }
    // Only a message box that is the active modal widget is answered; any other modal widget, or
    // none, leaves this tick idle.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // FBox is a QPointer, so it turns null once its box is deleted. A later box at the same
    // address still counts as new, and each new box has its text appended to Boxes exactly once.
    if (box != FBox) {
        FBox = box;
        FBoxSeenAt = now;
        Boxes << box->text();
    }
    // With the default BoxHoldMs of 0 a box is answered on the first tick that sees it. With 200,
    // a box first seen at time t is answered on the first tick at t+200 or later.
    if (now - FBoxSeenAt < BoxHoldMs)
        return;
    // After an answer the box counts as unseen again. If it is still showing on a later tick, its
    // text is recorded once more and a new hold starts.
    FBox = nullptr;
    if (Answers.empty()) {
        QTest::keyClick(box, Qt::Key_Escape);
        return;
    }
    // The answer is used up even when the box lacks that button. In that case the failure is
    // reported and the box stays open until a later tick answers it with the next entry or Escape.
    QAbstractButton* button = box->button(Answers.front());
    Answers.pop_front();
    if (button)
        QTest::mouseClick(button, Qt::LeftButton);
    else
        ADD_FAILURE() << "the box has no such button: " << qPrintable(box->text());
}

// The temporary folders and the fixed 96 pixels per inch are set before any window is created. The
// text library is loaded only once per process, and controls are replaced only after all windows
// exist.
void ProgramScenario::SetUp() {
    ASSERT_TRUE(FRoot.isValid());
    UseTemporaryFolders(FRoot);
    SetPixelsPerInchOverride(96);
    if (!TextMillBound())
        InitTextMill(QStringLiteral(TAVRINO_BIN_DIR "/libtextmill.so"));
    BindBuiltInShell();
    CreateAllWindows(qApp);
    WHL_UpdateAll();
    ReplaceControlsInAllWindows(qApp);
    // The boxes are the program's own: each runs a modal loop, as in the program.
    InstallPlatformMessageBoxes();
    FUser = std::make_unique<TScriptedUser>();

    // The service is started before the client is configured, so its host, port and CA certificate
    // can be handed to the shared client.
    FService = std::make_unique<StandinService>();
    ASSERT_TRUE(FService->Start(0)) << FService->LastError();
    Xovnetclient::TNetClient* client = NetClient();
    client->FHost = QString::fromStdString(FService->HostPort());
    client->FExtraCaPem = QByteArray::fromStdString(FService->CaPem());
    // A finished run is noticed at once instead of within a second.
    OffersRetriever()->FTimer->setInterval(10);

    // An exception thrown from these controls' handlers is shown as a box, which the scripted user
    // answers, instead of propagating out through the test's event loop.
    TOffersListFrame* list = MainWnd->OffersListFrame;
    for (QWidget* control : {static_cast<QWidget*>(MainWnd->SBLogin), static_cast<QWidget*>(list->SBRefreshOffers),
                             static_cast<QWidget*>(list->SBGetOfferDetails),
                             static_cast<QWidget*>(list->SBMarkAllAsRead), static_cast<QWidget*>(list->ListView)})
        HandleFailuresLikeTheProgram(control);
    // The previous handler is captured by value and still runs after the count goes up. FMerges is
    // what SignInAndRefresh waits on.
    list->OnRefreshApplied = [this, applied = list->OnRefreshApplied](QObject* Sender) {
        ++FMerges;
        applied(Sender);
    };
}

// The user goes first, so its timer stops answering. Workers are joined before the service stops,
// so no retrieval is still talking to it. Every pointer into the accounts is cleared before the
// accounts themselves are cleared and retired objects released.
void ProgramScenario::TearDown() {
    FUser.reset();
    OffersRetriever()->JoinWorkers();
    if (FService)
        FService->Stop();
    NetClient()->FToken.clear();
    MainWnd->hide();
    SetPixelsPerInchOverride(0);
    // The archive and the windows live for the whole process (the windows of the next scenario join
    // these): nothing may keep pointing at the accounts, which go.
    TOffersListFrame* list = MainWnd->OffersListFrame;
    list->Profile = nullptr;
    list->ClipboardItems = nullptr;
    list->ClearItems();
    MainWnd->ProfilesTreeFrame->Clear();
    MainWnd->ProfilesTreeFrame->Account = nullptr;
    MainWnd->Account = nullptr;
    OfferDetailsWnd->ForgetDocument();
    OffersRetriever()->Account = nullptr;
    Xovdataspace::LocalArchive()->Accounts->Clear();
    Xovdataspace::ReleaseRetiredObjects();
}

// The JSON is built by concatenation. ProfileId 7 gives {"id": 7, "name": "Profil 7", "pk": "p7",
// ...}, and offer 12 gives subject "Oferta 12". A failed ASSERT returns from this function early,
// leaving the later offers unstored.
void ProgramScenario::PutAccount(const char* Login, const char* Password, uint32_t ProfileId,
                                 std::initializer_list<uint32_t> Offers) {
    FService->AddAccount(Login, Password);
    const std::string id = std::to_string(ProfileId);
    ASSERT_TRUE(FService->PutProfile(Login, R"({"id": )" + id + R"(, "name": "Profil )" + id + R"(", "pk": "p)" + id +
                                                R"(", "fields": [], "criteria": ""})"));
    for (uint32_t offer : Offers) {
        const std::string offerId = std::to_string(offer);
        ASSERT_TRUE(FService->PutOffer(Login, ProfileId,
                                       R"({"id": )" + offerId + R"(, "subject": "Oferta )" + offerId +
                                           R"(", "region": "mazowieckie"})"));
    }
}

void ProgramScenario::SignInAndRefresh(const QString& Login, const QString& Password) {
    MainWnd->show();
    MainWnd->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainWnd));
    // The count is taken before the click, so only a merge that happens after this sign-in
    // satisfies the wait.
    const int merges = FMerges;
    // The sign-in is queued before clicking because the click opens the modal sign-in window,
    // whose own loop the scripted user answers.
    FUser->SignIns.push_back({Login, Password});
    Click(MainWnd->SBLogin);
    ASSERT_TRUE(QTest::qWaitFor([&] { return FMerges > merges; }, 10000));
}

void ProgramScenario::WaitForPendingMerge() {
    // This only waits for the apply timer to become active; it does not fire the timer, so the
    // merge is still pending when this returns.
    ASSERT_TRUE(QTest::qWaitFor([] { return MainWnd->OffersListFrame->ApplyRefreshTimer->isActive(); }, 10000));
}

void Click(QWidget* Control) {
    QTest::mouseClick(Control, Qt::LeftButton, {}, Control->rect().center());
}

void ClickRow(int Row) {
    QTableView* view = MainWnd->OffersListFrame->ListView;
    // The click lands on the viewport at the centre of the row's first cell, because the cells are
    // painted on the viewport rather than on the view.
    const QRect cell = view->visualRect(view->model()->index(Row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

void WhenReady(std::function<bool()> Ready, std::function<void()> Act) {
    // The timer is parented to the application and polled every 10 ms, so its ticks run inside any
    // loop, modal ones included. Readiness is checked before the timeout, so a state reached on
    // the last tick still runs Act.
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, Ready = std::move(Ready), Act = std::move(Act)] {
        const bool ready = Ready();
        if (!ready && waited.elapsed() < 10000)
            return;
        // Stopping and deferring deletion on either outcome makes Act run at most once, even if
        // Act itself spins a nested loop.
        poll->stop();
        poll->deleteLater();
        if (ready)
            Act();
        else
            ADD_FAILURE() << "the awaited state never came";
    });
    poll->start();
}

namespace {

// An empty handler is left empty so an unset event stays unset. A caught exception is shown, and
// the wrapper returns a value-initialised result of the handler's own return type, which is
// nothing for void.
template <class THandler> void Guard(THandler& Handler) {
    if (!Handler)
        return;
    Handler = [inner = Handler](auto&&... Args) {
        try {
            return inner(Args...);
        } catch (...) {
            ShowCurrentException();
            return decltype(inner(Args...))();
        }
    };
}

} // namespace

void HandleFailuresLikeTheProgram(QWidget* Control) {
    // Only these four events are wrapped; any other handler of the control is left as it was.
    TControlEvents* events = Events(Control);
    Guard(events->OnClick);
    Guard(events->OnDblClick);
    Guard(events->OnSelectItem);
    Guard(events->OnKeyDown);
}
