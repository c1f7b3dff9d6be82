// The main window: its menu buttons and their actions (sign-in and sign-out with the change of account
// they bring, sign-up, settings, contact, update), the first update after start-up, the handlers that
// join the profiles tree and the offers list, the busy state and the status line, the caption with its
// connection icon, the notification-area icon and closing the program.
#include "mainwnd.h"

#include "ansi.h"
#include "appcommons.h"
#include "bitmaps.h"
#include "captionimage.h"
#include "clipboardnotewnd.h"
#include "commons.h"
#include "contactwnd.h"
#include "controlevents.h"
#include "density.h"
#include "dialogsupport.h"
#include "eventslog.h"
#include "exception.h"
#include "modalloops.h"
#include "netclient.h"
#include "offerdetailswnd.h"
#include "offerslistframe.h"
#include "offersretriever.h"
#include "profiledetailswnd.h"
#include "profilestreeframe.h"
#include "replacecontrol.h"
#include "saveload.h"
#include "settings.h"
#include "settingswnd.h"
#include "traynotifier.h"
#include "updatewnd.h"
#include "waitcursor.h"
#include "windowdesign.h"
#include "wordhalllink.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

TRX120VOX20* RX120VOX20 = nullptr;
TRX120VOX20* MainWnd = nullptr;

using namespace Xovdataspace;
using Xovnetclient::NetClient;
using Xovnetclient::OffersRetriever;
using Xovnetclient::TNetClient;

namespace {

// The smallest client area the user can drag the window to, at 96 pixels per inch.
constexpr int MinClientWidth = 1000;
constexpr int MinClientHeight = 400;
constexpr int TrayBalloonTimeoutMs = 30000;
// How often a pending change of account looks whether the windows and the refresh let it happen.
constexpr int AccountSwitchPollMs = 50;

// An 8-bit text cut to the fixed field of the notification record it had to fit (with its zero).
QString FitAnsiField(const QByteArray& Text, int FieldBytes) {
    return FromAnsi(Text.left(FieldBytes - 1));
}

// A bitmap drawn transparently: the colour of its bottom-left pixel shows what lies below.
QPixmap TransparentByCorner(QPixmap Bitmap) {
    if (Bitmap.isNull())
        return Bitmap;
    const QImage image = Bitmap.toImage();
    Bitmap.setMask(Bitmap.createMaskFromColor(image.pixelColor(0, image.height() - 1), Qt::MaskInColor));
    return Bitmap;
}

// A save at the end of the session: nobody is asked; a failure goes to the event log, and the file keeps
// its last good version.
void SaveLogged(const char* What, const std::function<void()>& Save) {
    try {
        Save();
    } catch (...) {
        EventsLog()->LogError(0, QString::fromLatin1(What) + QStringLiteral(": ") + CurrentFailureMessage());
    }
}

} // namespace

TRX120VOX20::TRX120VOX20(QObject* Owner) : TCustomWndTemplate(Owner) {
    // The caption is the product name and version; the shell's section has no key for it.
    ApplyWindowDesign(
        this,
        {"RX120VOX20", "", static_cast<unsigned char>(biSystemMenu | biMinimize | biMaximize), bsSizeable, {984, 487}});
    setWindowTitle(FromAnsi(MyApp()->GetShortName()));
    const int ppi = PixelsPerInch();
    setMinimumSize(ScaleByDensity(MinClientWidth, ppi), ScaleByDensity(MinClientHeight, ppi));
    const QFont menuFont = DesignFont(12);

    auto action = [this](const char* Name, const char* Caption, void (TRX120VOX20::*Execute)()) {
        auto* a = new QAction(QString::fromUtf8(Caption), this);
        a->setObjectName(QLatin1String(Name));
        connect(a, &QAction::triggered, this, [this, Execute] { (this->*Execute)(); });
        return a;
    };
    ALogin = action("ALogin", "Zaloguj", &TRX120VOX20::ALoginExecute);
    ALogout = action("ALogout", "Wyloguj", &TRX120VOX20::ALogoutExecute);
    ASettings = action("ASettings", "Ustawienia", &TRX120VOX20::ASettingsExecute);
    AContact = action("AContact", "Kontakt", &TRX120VOX20::AContactExecute);
    ARegister = action("ARegister", "Rejestracja", &TRX120VOX20::ARegisterExecute);
    AUpdate = action("AUpdate", "Aktualizacja", &TRX120VOX20::AUpdateExecute);
    FLoginButtonAction = ALogin;

    auto* content = new QVBoxLayout(FormContent);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);

    MainMenuPanel = new QWidget(FormContent);
    MainMenuPanel->setObjectName("MainMenuPanel");
    auto menuButton = [&](const char* Name, QAction* Action) {
        auto* button = new QToolButton(MainMenuPanel);
        button->setObjectName(QLatin1String(Name));
        button->setText(Action->text());
        button->setFont(menuFont);
        button->setGeometry(0, ScaleByDensity(4, ppi), ScaleByDensity(90, ppi), ScaleByDensity(26, ppi));
        return static_cast<QAbstractButton*>(button);
    };
    SBLogin = menuButton("SBLogin", ALogin);
    SBRegister = menuButton("SBRegister", ARegister);
    SBSettings = menuButton("SBSettings", ASettings);
    SBUpdate = menuButton("SBUpdate", AUpdate);
    SBContact = menuButton("SBContact", AContact);
    Events(SBLogin)->OnClick = [this](QObject*) { FLoginButtonAction->trigger(); };
    Events(SBRegister)->OnClick = [this](QObject*) { ARegister->trigger(); };
    Events(SBSettings)->OnClick = [this](QObject*) { ASettings->trigger(); };
    Events(SBUpdate)->OnClick = [this](QObject*) { AUpdate->trigger(); };
    Events(SBContact)->OnClick = [this](QObject*) { AContact->trigger(); };
    MainMenuPanel->setFixedHeight(SBLogin->height() + ScaleByDensity(8, ppi));
    content->addWidget(MainMenuPanel);

    Splitter = new QSplitter(Qt::Horizontal, FormContent);
    Splitter->setObjectName("Splitter");
    Splitter->setHandleWidth(ScaleByDensity(6, ppi));
    Splitter->setChildrenCollapsible(false);
    Splitter->setOpaqueResize(true);
    ProfilesTreeFrame = new TProfilesTreeFrame(Splitter);
    // The splitter's limits on the tree's width are the ones SplitterCanResize accepts.
    ProfilesTreeFrame->setMinimumWidth(ppi * 100 / 120);
    ProfilesTreeFrame->setMaximumWidth(ppi * 250 / 120);
    OffersListPanel = new QWidget(Splitter);
    OffersListPanel->setObjectName("OffersListPanel");
    auto* listLayout = new QVBoxLayout(OffersListPanel);
    listLayout->setContentsMargins(0, 0, 0, 0);
    OffersListFrame = new TOffersListFrame(OffersListPanel);
    listLayout->addWidget(OffersListFrame);
    Splitter->addWidget(ProfilesTreeFrame);
    Splitter->addWidget(OffersListPanel);
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({ScaleByDensity(160, ppi), FormContent->width() - ScaleByDensity(166, ppi)});
    content->addWidget(Splitter, 1);

    StatusPanel = new QLabel(FormContent);
    StatusPanel->setObjectName("StatusPanel");
    StatusPanel->setFont(menuFont);
    StatusPanel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StatusPanel->setFixedHeight(ScaleByDensity(36, ppi));
    auto* statusLayout = new QHBoxLayout(StatusPanel);
    statusLayout->setContentsMargins(0, 0, ScaleByDensity(5, ppi), 0);
    statusLayout->addStretch(1);
    NetBusyImage = new TCaptionImage(StatusPanel);
    NetBusyImage->setObjectName("NetBusyImage");
    NetBusyImage->SetStretch(true);
    NetBusyImage->setFixedSize(ScaleByDensity(26, ppi), ScaleByDensity(26, ppi));
    NetBusyImage->SetPicture(TransparentByCorner(LoadBitmap(QStringLiteral("STATUS_NETBUSY_") + DensitySuffix(ppi))));
    NetBusyImage->OnClick = [this] { IconImageClick(); };
    NetBusyImage->hide();
    statusLayout->addWidget(NetBusyImage, 0, Qt::AlignVCenter);
    content->addWidget(StatusPanel);

    FirstUpdateTimer = new QTimer(this);
    FirstUpdateTimer->setObjectName("FirstUpdateTimer");
    FirstUpdateTimer->setInterval(100);
    connect(FirstUpdateTimer, &QTimer::timeout, this, [this] { FirstUpdateTimerTimer(); });
    NetBusyTimer = new QTimer(this);
    NetBusyTimer->setObjectName("NetBusyTimer");
    NetBusyTimer->setInterval(1000);
    connect(NetBusyTimer, &QTimer::timeout, this, [this] { NetBusyTimerTimer(); });
    FAccountSwitchTimer = new QTimer(this);
    FAccountSwitchTimer->setInterval(AccountSwitchPollMs);
    connect(FAccountSwitchTimer, &QTimer::timeout, this, [this] { TakePendingAccount(); });

    ProfilesTreeFrame->OnChange = [this](QObject* Sender) { ProfilesTreeFrameChange(Sender); };
    OffersListFrame->OnCanAutoRefresh = [this](QObject* Sender, bool& Allow) {
        OffersListFrameCanAutoRefresh(Sender, Allow);
    };
    OffersListFrame->OnCanApplyRefresh = [this](QObject* Sender, bool& Allow) {
        OffersListFrameCanApplyRefresh(Sender, Allow);
    };
    OffersListFrame->OnItemsChanged = [this](QObject* Sender) { OffersListFrameItemsChanged(Sender); };
    OffersListFrame->OnRefreshFinished = [this](QObject* Sender) { OffersListFrameRefreshFinished(Sender); };
    OffersListFrame->OnRefreshStarted = [this](QObject* Sender) { OffersListFrameRefreshStarted(Sender); };
    OffersListFrame->OnRefreshApplied = [this](QObject* Sender) { OffersListFrameRefreshApplied(Sender); };

    Xovnetclient::TNetClient* client = NetClient();
    client->OnTokenLost = [this](void*) { NetClientTokenLost(); };
    client->OnStateChanged = [this](void*) { NetClientStateChanged(); };
    client->OnSignedInAgain = [this](const QString& Login) { return SignedInAgain(Login); };

    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application)
        connect(application, &QGuiApplication::applicationStateChanged, this, [this] { RefreshAllWindows(); });

    SetTrayNotifier(std::make_unique<TSystemTrayNotifier>());
    UpdateStatus();
}

TRX120VOX20::~TRX120VOX20() {
    // The shared client outlives the window: its events must not reach it any more.
    Xovnetclient::TNetClient* client = NetClient();
    client->OnTokenLost = nullptr;
    client->OnStateChanged = nullptr;
    client->OnSignedInAgain = nullptr;
}

void TRX120VOX20::SetTrayNotifier(std::unique_ptr<TTrayNotifier> Tray) {
    FTray = std::move(Tray);
    FTrayIconShown = false;
    if (!FTray)
        return;
    FTray->OnClicked = [this] { RestoreFromTray(); };
    FTray->OnBalloonTimeout = [this] { RemoveTrayIcon(); };
}

void TRX120VOX20::ReplaceControls() {
    ReplaceControl(SBRegister);
    ReplaceControl(SBLogin);
    ReplaceControl(SBSettings);
    ReplaceControl(SBContact);
    ReplaceControl(SBUpdate);
    OffersListFrame->InitControls();
    UpdateStatus();
}

void TRX120VOX20::OnShellLoaded() {
    TCustomWndTemplate::OnShellLoaded();
    for (QAction* action : {ALogin, ALogout, ARegister, AContact, ASettings, AUpdate}) {
        const QString text = WHL_LngStrW("RX120VOX20", action->objectName().toLatin1());
        if (!text.isEmpty())
            action->setText(text);
    }
    UpdateStatus();
}

void TRX120VOX20::FormShow() {
    if (FRestoringFromTray)
        return;
    OffersListFrame->LoadSettings();
    OffersListFrame->FrameResize();
    FirstUpdateTimer->start();
}

void TRX120VOX20::FirstUpdateTimerTimer() {
    FirstUpdateTimer->stop();
    // The caption and the menu follow the client also when the archive holds no account.
    const auto status = qScopeGuard([this] { UpdateStatus(); });
    TUserAccountsList* accounts = LocalArchive()->Accounts;
    if (accounts->Count() == 0)
        return;
    Account = accounts->GetItem(0);
    ProfilesTreeFrame->Account = Account;
    ProfilesTreeFrame->Fill();
    ShowDefaultProfile(false);
    StartAutoRefresh();
}

void TRX120VOX20::ShowDefaultProfile(bool Refresh) {
    TSearchProfile* profile = GetDefaultProfile();
    if (profile)
        ProfilesTreeFrame->SelectProfile(profile);
    OffersListFrame->Profile = profile;
    OffersListFrame->ClipboardItems = Account ? Account->Clipboard : nullptr;
    OffersListFrame->RebuildList();
    if (Refresh)
        OffersListFrame->RefreshIfPossible();
}

void TRX120VOX20::StartAutoRefresh() {
    FirstUpdateTimer->stop();
    if (!Settings()->FListAutoRefresh || !NetClient()->IsAuthenticated() || OffersListFrame->ManualRefreshDone ||
        OffersListFrame->RefreshApplied)
        return;
    try {
        OffersListFrame->RefreshIfPossible();
    } catch (...) {
        // The list reports its own failures; at start-up a failed first refresh only waits for the next.
    }
}

TSearchProfile* TRX120VOX20::GetDefaultProfile() {
    if (!Account)
        return nullptr;
    TSettings* settings = Settings();
    if (!settings->FDefaultSearchProfile.isEmpty()) {
        if (TSearchProfile* named = Account->Profiles->FindByName(settings->FDefaultSearchProfile))
            return named;
        settings->FDefaultSearchProfile.clear();
    }
    if (Account->Profiles->Count() == 0)
        return nullptr;
    TSearchProfile* first = Account->Profiles->GetItem(0);
    settings->FDefaultSearchProfile = first->Name;
    return first;
}

void TRX120VOX20::ALoginExecute() {
    if (IsNetBusy())
        return;
    const auto status = qScopeGuard([this] { UpdateStatus(); });
    TWaitCursor wait;
    Xovnetclient::TNetClient* client = NetClient();
    if (client->IsAuthenticated())
        return;
    if (!client->Authenticate())
        return;
    TakeSignedInAccount();
}

void TRX120VOX20::TakeSignedInAccount() {
    Xovnetclient::TNetClient* client = NetClient();
    TUserAccountsList* accounts = LocalArchive()->Accounts;
    TUserAccount* account = nullptr;
    const QString login = client->FLogin.toLower();
    for (int i = 0; i < accounts->Count(); ++i)
        if (accounts->GetItem(i)->Login.toLower() == login)
            account = accounts->GetItem(i);
    // Everything that shows or refreshes another account lets go of it first: the tree is filled with
    // the new one even when its profiles request fails below, and the list, the clipboard and the
    // retrieval must then not stay with the old one (a refresh would send its profiles under this login).
    if (!account || account != Account)
        DetachAccount();
    if (!account) {
        // Nothing shown or pending may point into the accounts about to go.
        accounts->Clear();
        account = accounts->AddNewItem();
        account->Login = client->FLogin;
    }
    Account = account;
    {
        const auto showTree = qScopeGuard([this] {
            ProfilesTreeFrame->Account = Account;
            ProfilesTreeFrame->Fill();
        });
        client->GetProfiles(Account->Profiles);
    }
    ShowDefaultProfile(true);
}

void TRX120VOX20::DetachAccount() {
    ProfilesTreeFrame->Clear();
    ProfilesTreeFrame->Account = nullptr;
    OffersListFrame->Profile = nullptr;
    OffersListFrame->ClipboardItems = nullptr;
    OffersListFrame->ClearItems();
    // A merge still waiting for the list's turn must not land in an account that is gone.
    OffersRetriever()->Account = nullptr;
    if (SettingsWnd)
        SettingsWnd->Account = nullptr;
    CloseAccountWindows();
    Account = nullptr;
}

void TRX120VOX20::CloseAccountWindows() {
    if (OfferDetailsWnd)
        OfferDetailsWnd->ForgetDocument();
    if (ProfileDetailsWnd) {
        ProfileDetailsWnd->Profile = nullptr;
        if (ProfileDetailsWnd->isVisible())
            ProfileDetailsWnd->SetModalResult(mrCancel);
    }
    // The note window holds a copy of the note; its caller holds the entry and drops it on a cancel.
    if (ClipboardNoteWnd && ClipboardNoteWnd->isVisible())
        ClipboardNoteWnd->SetModalResult(mrCancel);
}

bool TRX120VOX20::SignedInAgain(const QString& Login) {
    if (Account && Account->Login.compare(Login, Qt::CaseInsensitive) == 0)
        return true;
    // Another login: the request under way belongs to the old account and ends. The old account's
    // objects are freed once the new one is shown, so the switch waits until that request has unwound
    // and no modal loop of the program runs any more: then no handler below holds one of them. The
    // windows that show them close now, so the user acts on none of them under the new login.
    FAccountSwitchPending = true;
    CloseAccountWindows();
    // A running refresh can hold the switch back for a while; the old account's rows stay on screen until
    // then, but nothing may act on them under the new login (an add or a delete would reach its clipboard).
    OffersListPanel->setEnabled(false);
    ProfilesTreeFrame->setEnabled(false);
    QTimer::singleShot(0, this, [this] { TakePendingAccount(); });
    return false;
}

void TRX120VOX20::TakePendingAccount() {
    if (!FAccountSwitchPending) {
        FAccountSwitchTimer->stop();
        return;
    }
    // A running refresh still fetches for the old account; below a modal loop a handler may still hold
    // one of its objects.
    if (IsNetBusy() || !NoModalWindowOpen()) {
        if (!FAccountSwitchTimer->isActive())
            FAccountSwitchTimer->start();
        return;
    }
    FAccountSwitchTimer->stop();
    FAccountSwitchPending = false;
    OffersListPanel->setEnabled(true);
    ProfilesTreeFrame->setEnabled(true);
    const auto status = qScopeGuard([this] { UpdateStatus(); });
    TWaitCursor wait;
    if (NetClient()->IsAuthenticated())
        TakeSignedInAccount();
}

void TRX120VOX20::ALogoutExecute() {
    if (CheckNetBusy())
        return;
    const auto after = qScopeGuard([this] {
        UpdateStatus();
        OffersListFrame->UpdateControls();
    });
    TWaitCursor wait;
    NetClient()->Deauthenticate();
}

void TRX120VOX20::ARegisterExecute() {
    if (NetClient()->Register())
        NotifyMsg(ToAnsi(QString::fromUtf8("Twoje zgłoszenie zostało wysłane.")));
}

void TRX120VOX20::AContactExecute() {
    if (!ContactWnd)
        return;
    const auto reset = qScopeGuard([] { ContactWnd->SetPopupParent(nullptr); });
    ContactWnd->SetPopupMode(pmExplicit);
    ContactWnd->SetPopupParent(this);
    ContactWnd->ShowModal();
}

void TRX120VOX20::AUpdateExecute() {
    Xovnetclient::TWin32UpdateInfo info;
    {
        TWaitCursor wait;
        NetClient()->GetWin32UpdateInfo(info);
    }
    if (info.available && UpdateWnd) {
        UpdateWnd->InstallerUrl = info.installer_url;
        UpdateWnd->Md5Url = info.md5_url;
        UpdateWnd->NewVersion = info.current_version;
        UpdateWnd->ShowModal();
    } else if (!info.available) {
        NotifyMsg(ToAnsi(QString::fromUtf8("Posiadasz najnowszą dostępną wersję programu.")));
    }
}

void TRX120VOX20::ASettingsExecute() {
    if (!SettingsWnd)
        return;
    const auto reset = qScopeGuard([] { SettingsWnd->SetPopupParent(nullptr); });
    SettingsWnd->Account = Account;
    SettingsWnd->LoadSettings();
    SettingsWnd->SetPopupMode(pmExplicit);
    SettingsWnd->SetPopupParent(this);
    if (SettingsWnd->ShowModal() != mrOk)
        return;
    SettingsWnd->StoreSettings();
    TSettings* settings = Settings();
    OffersListFrame->SetAutoRefresh(settings->FListAutoRefresh, settings->FListAutoRefreshInterval);
    try {
        SaveSettings(false);
    } catch (...) {
        // The new settings stay in memory and go to the file at the next save that succeeds.
        WarnMsg(ToAnsi(WHL_LngStrW("RX120VOX20", "WarnCantSaveSettings",
                                   WHL_StrArgsW(SettingsFilePath(), CurrentFailureMessage()), 2)));
    }
}

void TRX120VOX20::ProfilesTreeFrameChange(QObject*) {
    TSearchProfile* profile = ProfilesTreeFrame->GetSelectedProfile();
    {
        std::optional<TWaitCursor> wait;
        if (profile)
            wait.emplace();
        OffersListFrame->Profile = profile;
        OffersListFrame->RebuildList();
    }
    UpdateStatus();
}

bool TRX120VOX20::IsNetBusy() {
    if (!NetBusyTimer->isActive())
        return false;
    // A refresh that never got its thread has nothing that would report its end: its finished path runs
    // here, so the program does not stay busy.
    if (!OffersListFrame->IsRefreshRunning() && OffersRetriever()->FState != Xovnetclient::TThreadBase::StateRunning) {
        OffersListFrameRefreshFinished(OffersListFrame);
        return false;
    }
    return true;
}

bool TRX120VOX20::CheckNetBusy() {
    if (!IsNetBusy())
        return false;
    ErrorMsg(WHL_LngStr("COMMONS", "ErrorNetBusy"));
    return true;
}

void TRX120VOX20::OffersListFrameRefreshStarted(QObject*) {
    NetBusyTimer->start();
    NetBusyImage->show();
    UpdateStatus();
}

void TRX120VOX20::OffersListFrameRefreshFinished(QObject*) {
    NetBusyTimer->stop();
    NetBusyImage->hide();
    UpdateStatus();
}

void TRX120VOX20::NetBusyTimerTimer() {
    if (!IsNetBusy())
        return;
    NetBusyImage->setVisible(!NetBusyImage->isVisible());
}

void TRX120VOX20::OffersListFrameCanAutoRefresh(QObject*, bool& Allow) {
    // Until a pending change of account is done the list still shows the old account, whose profiles
    // must not be asked for under the new login.
    Allow = !FAccountSwitchPending;
}

void TRX120VOX20::OffersListFrameCanApplyRefresh(QObject*, bool& Allow) {
    Allow = NoModalWindowOpen();
}

void TRX120VOX20::OffersListFrameRefreshApplied(QObject*) {
    UpdateStatus();
}

void TRX120VOX20::NetClientTokenLost() {
    UpdateStatus();
}

void TRX120VOX20::NetClientStateChanged() {
    UpdateStatus();
}

void TRX120VOX20::OffersListFrameItemsChanged(QObject*) {
    if (QApplication::activeWindow() != this)
        ShowTrayNotification();
}

void TRX120VOX20::UpdateStatus() {
    Xovnetclient::TNetClient* client = NetClient();
    const bool signedIn = client->IsAuthenticated();

    FLoginButtonAction = signedIn ? ALogout : ALogin;
    ARegister->setVisible(!signedIn);
    SBLogin->setText(FLoginButtonAction->text());
    SBRegister->setText(ARegister->text());
    SBSettings->setText(ASettings->text());
    SBUpdate->setText(AUpdate->text());
    SBContact->setText(AContact->text());
    SBRegister->setVisible(!signedIn);

    const int step = SBLogin->width() + 1;
    int left = 1;
    for (QAbstractButton* button : {SBLogin, SBRegister, SBSettings, SBUpdate, SBContact}) {
        if (button == SBRegister && signedIn)
            continue;
        button->move(left, button->y());
        left += step;
    }

    setWindowTitle(FromAnsi(MyApp()->GetShortName()) + (client->FState == TNetClient::StateOnline
                                                            ? QStringLiteral(" [ONLINE]")
                                                            : QStringLiteral(" [OFFLINE]")));

    QString status;
    if (NetBusyTimer->isActive())
        status = WHL_LngStrW("RX120VOX20", "NetStatusBusy");
    else if (OffersListFrame->Profile && OffersListFrame->Profile->LastRefreshTime != ZeroDate)
        status =
            WHL_LngStrW("RX120VOX20", "NetStatusLastRefresh", DateTimeToStr(OffersListFrame->Profile->LastRefreshTime));
    else
        status = WHL_LngStrW("RX120VOX20", "NetStatusIdle");
    StatusPanel->setText(QStringLiteral("   ") + status);
    update();
}

void TRX120VOX20::AdjustCaption(QPainter&, QRect&, int&) {}

void TRX120VOX20::AfterCaption(QPainter& Painter, QRect& Rect) {
    const int ppi = PixelsPerInch();
    const QString shown = Painter.fontMetrics().elidedText(windowTitle(), Qt::ElideRight, std::max(0, Rect.width()));
    Rect.setLeft(Rect.left() + Painter.fontMetrics().horizontalAdvance(shown) + GetBorderWidth());
    const QString name = (NetClient()->FState == TNetClient::StateOnline ? QStringLiteral("STATUS_ONLINE_")
                                                                         : QStringLiteral("STATUS_OFFLINE_")) +
                         DensitySuffix(ppi);
    const QPixmap bitmap = TransparentByCorner(LoadBitmap(name));
    if (bitmap.isNull())
        return;
    const int side = ByDensity(ppi, 22, 27, 33);
    Painter.drawPixmap(QRect(Rect.left(), Rect.top(), side, side), bitmap);
}

void TRX120VOX20::AfterPaint(QPainter&) {
    ProfilesTreeFrame->PaintBorder();
    OffersListFrame->PaintBorder();
}

void TRX120VOX20::RefreshFrame() {
    if (IsActiveAndEnabled() && FTrayIconShown)
        RemoveTrayIcon();
    TCustomWndTemplate::RefreshFrame();
}

void TRX120VOX20::RefreshAllWindows() {
    for (QObject* component : OwnedComponents(QCoreApplication::instance()))
        if (auto* window = qobject_cast<TCustomWndTemplate*>(component))
            window->RepaintFrame();
}

bool TRX120VOX20::SplitterCanResize(int NewSize) const {
    const int ppi = PixelsPerInch();
    return ppi * 100 / 120 <= NewSize && NewSize <= ppi * 250 / 120;
}

void TRX120VOX20::ShowTrayNotification() {
    if (FTrayIconShown || !FTray)
        return;
    // The notification record's fixed fields: tip 128, text 256, title 64 bytes with the zero.
    const QString tip = FitAnsiField(MyApp()->GetShortName(), 128);
    const QString text = FitAnsiField(ToAnsi(QString::fromUtf8("Pobrano informacje o nowych ogłoszeniach.")), 256);
    const QString title = FitAnsiField(MyApp()->GetProductName(), 64);
    FTrayIconShown = FTray->ShowBalloon(tip, title, text, TrayBalloonTimeoutMs);
}

void TRX120VOX20::RemoveTrayIcon() {
    if (FTray && FTray->RemoveIcon())
        FTrayIconShown = false;
}

void TRX120VOX20::RestoreFromTray() {
    RemoveTrayIcon();
    FRestoringFromTray = true;
    const auto reset = qScopeGuard([this] { FRestoringFromTray = false; });
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void TRX120VOX20::EndSession() {
    FEndingSession = true;
    // The running refresh is cancelled and its workers joined before anything is saved, so no merge can
    // change the data on its way to the file.
    OffersRetriever()->Stop();
    OffersRetriever()->JoinWorkers();
    NetBusyTimer->stop();
    NetBusyImage->hide();
    OffersListFrame->SaveSettings();
    SaveLogged("Settings not saved at the end of the session", [] { SaveSettings(false); });
    SaveLogged("Archive not saved at the end of the session", [] { SaveData(false); });
    close();
}

bool TRX120VOX20::FormCloseQuery() {
    if (CheckNetBusy())
        return false;
    TWaitCursor wait;
    OffersListFrame->SaveSettings();
    return SaveAll();
}

void TRX120VOX20::closeEvent(QCloseEvent* Event) {
    if (!FEndingSession && !FormCloseQuery()) {
        Event->ignore();
        return;
    }
    RemoveTrayIcon();
    TCustomWndTemplate::closeEvent(Event);
    if (Event->isAccepted())
        emit Closed();
}
