// The program's main window: the menu bar, the profiles tree, the offers list and the status line. It
// ties the signed-in account, the shared web-service client and the list together. Closing it ends the
// program, unless a background refresh runs or the user chooses to keep it open after a failed save.
#pragma once

#include "customwndtemplate.h"
#include "dataspace.h"

#include <memory>

class QAbstractButton;
class QAction;
class QLabel;
class QSplitter;
class QTimer;
class QToolButton;
class TCaptionImage;
class TOffersListFrame;
class TProfilesTreeFrame;
class TTrayNotifier;

class TRX120VOX20 : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TRX120VOX20(QObject* Owner = nullptr);
    ~TRX120VOX20() override;

    void ReplaceControls() override;
    void OnShellLoaded() override;
    void RefreshFrame() override;
    void AfterPaint(QPainter& Painter) override;
    void AdjustCaption(QPainter& Painter, QRect& Rect, int& Flags) override;
    void AfterCaption(QPainter& Painter, QRect& Rect) override;

    void RefreshAllWindows();
    void UpdateStatus();
    void ProfilesTreeFrameChange(QObject* Sender);
    void OffersListFrameCanAutoRefresh(QObject* Sender, bool& Allow);
    void OffersListFrameCanApplyRefresh(QObject* Sender, bool& Allow);
    // The default search profile of Account by the settings (which it may change); null when none.
    Xovdataspace::TSearchProfile* GetDefaultProfile();
    void OffersListFrameItemsChanged(QObject* Sender);
    void RestoreFromTray();
    void ShowTrayNotification();
    void RemoveTrayIcon();
    void NetClientTokenLost();
    void NetClientStateChanged();
    void StartAutoRefresh();
    void OffersListFrameRefreshFinished(QObject* Sender);
    void OffersListFrameRefreshStarted(QObject* Sender);
    bool IsNetBusy();
    // Shows the busy message when a background refresh runs; true then.
    bool CheckNetBusy();
    void OffersListFrameRefreshApplied(QObject* Sender);
    // The desktop ends the session (a termination signal or the session manager): the running refresh
    // is cancelled and joined, the list's sort state and every file are saved without asking (failures
    // are logged), and the window closes.
    void EndSession();

    // Whether the splitter may give the tree this width.
    bool SplitterCanResize(int NewSize) const;

    // Replaces the notification area (tests count the balloons); the window owns it.
    void SetTrayNotifier(std::unique_ptr<TTrayNotifier> Tray);

    // The account shown: an entry of the archive's accounts, not owned.
    Xovdataspace::TUserAccount* Account = nullptr;

    QWidget* MainMenuPanel;
    QAbstractButton* SBLogin;
    QAbstractButton* SBRegister;
    QAbstractButton* SBSettings;
    QAbstractButton* SBUpdate;
    QAbstractButton* SBContact;
    QSplitter* Splitter;
    TProfilesTreeFrame* ProfilesTreeFrame = nullptr;
    QWidget* OffersListPanel;
    TOffersListFrame* OffersListFrame = nullptr;
    QLabel* StatusPanel;
    TCaptionImage* NetBusyImage;
    QAction* ALogin;
    QAction* ALogout;
    QAction* ASettings;
    QAction* AContact;
    QAction* ARegister;
    QAction* AUpdate;
    QTimer* FirstUpdateTimer;
    // Enabled exactly while a background refresh runs; it blinks the busy icon.
    QTimer* NetBusyTimer;

    bool TrayIconShown() const { return FTrayIconShown; }

signals:
    // The close was allowed and the window closed: the program's message loop ends.
    void Closed();

protected:
    // The close query: false keeps the window open.
    bool FormCloseQuery();
    void FormShow() override;
    void closeEvent(QCloseEvent* Event) override;

private:
    // The menu actions, reached through the menu buttons.
    void ALoginExecute();
    void ALogoutExecute();
    void ARegisterExecute();
    void AContactExecute();
    void AUpdateExecute();
    void ASettingsExecute();
    void FirstUpdateTimerTimer();
    void NetBusyTimerTimer();
    // The steps of a sign-in after the client holds a token: the account of the client's login (the
    // stored ones are replaced when none matches), its profiles, the tree and the list.
    void TakeSignedInAccount();
    // Nothing shown keeps pointing into the account: tree, list, preview, pending merge, settings,
    // details, note and profile windows.
    void DetachAccount();
    // The details, note and profile windows let go of the account's objects and close.
    void CloseAccountWindows();
    // Takes the login signed in in the middle of a request once nothing runs that still uses the old
    // account; FAccountSwitchTimer asks until then.
    void TakePendingAccount();
    // Shows Account's default profile in the tree and the list.
    void ShowDefaultProfile(bool Refresh);
    // The client signed in again in the middle of a request; false when it was another login, which
    // the window then takes over through its own sign-in path.
    bool SignedInAgain(const QString& Login);

    bool FTrayIconShown = false;
    bool FRestoringFromTray = false;
    bool FEndingSession = false;
    // Another login was signed in in the middle of a request: taken over once no modal loop of the
    // program runs and no refresh (TakePendingAccount).
    bool FAccountSwitchPending = false;
    QTimer* FAccountSwitchTimer = nullptr;
    QAction* FLoginButtonAction = nullptr;
    std::unique_ptr<TTrayNotifier> FTray;
};

extern TRX120VOX20* RX120VOX20;
// The main window once all windows exist.
extern TRX120VOX20* MainWnd;
