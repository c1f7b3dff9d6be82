// The program's main window. Closing it ends the program, unless a background refresh runs or the
// user chooses to keep it open after a failed save.
#pragma once

#include "customwndtemplate.h"

class QTimer;
class TOffersListFrame;
class TProfilesTreeFrame;

class TRX120VOX20 : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TRX120VOX20(QObject* Owner = nullptr);

    void ReplaceControls() override;

    virtual bool IsNetBusy();
    // Shows the busy message when a background refresh runs; true then.
    virtual bool CheckNetBusy();
    // The desktop ends the session (a termination signal or the session manager): the running refresh
    // is cancelled and joined, the list's sort state and every file are saved without asking (failures
    // are logged), and the window closes.
    virtual void EndSession();

    // Enabled exactly while a background refresh runs; it blinks the busy icon.
    QTimer* NetBusyTimer;
    TProfilesTreeFrame* ProfilesTreeFrame = nullptr;
    TOffersListFrame* OffersListFrame = nullptr;

signals:
    // The close was allowed and the window closed: the program's message loop ends.
    void Closed();

protected:
    // The close query: false keeps the window open.
    virtual bool FormCloseQuery();
    void closeEvent(QCloseEvent* Event) override;
};

extern TRX120VOX20* RX120VOX20;
// The main window once all windows exist.
extern TRX120VOX20* MainWnd;
