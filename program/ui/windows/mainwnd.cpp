// The main window.
#include "mainwnd.h"

#include "ansi.h"
#include "appcommons.h"
#include "offersretriever.h"
#include "saveload.h"
#include "waitcursor.h"
#include "windowdesign.h"
#include "wordhalllink.h"

#include <QCloseEvent>
#include <QTimer>

TRX120VOX20* RX120VOX20 = nullptr;
TRX120VOX20* MainWnd = nullptr;

namespace {
// The smallest client area the user can drag the window to, at 96 pixels per inch.
constexpr int MinClientWidth = 1000;
constexpr int MinClientHeight = 400;
} // namespace

TRX120VOX20::TRX120VOX20(QObject* Owner) : TCustomWndTemplate(Owner) {
    NetBusyTimer = new QTimer(this);
    NetBusyTimer->setObjectName("NetBusyTimer");
    NetBusyTimer->setInterval(1000);
    // The caption is the product name and version; the shell's section has no key for it.
    ApplyWindowDesign(
        this,
        {"RX120VOX20", "", static_cast<unsigned char>(biSystemMenu | biMinimize | biMaximize), bsSizeable, {984, 487}});
    setWindowTitle(FromAnsi(MyApp()->GetShortName()));
    setMinimumSize(ScaleByDensity(MinClientWidth, PixelsPerInch()), ScaleByDensity(MinClientHeight, PixelsPerInch()));
}

void TRX120VOX20::ReplaceControls() {}

bool TRX120VOX20::IsNetBusy() {
    // The timer runs from the refresh's start to its end; the retrieval's own state also covers a run
    // started before the list reported it.
    return NetBusyTimer->isActive() ||
           Xovnetclient::OffersRetriever()->FState == Xovnetclient::TThreadBase::StateRunning;
}

bool TRX120VOX20::CheckNetBusy() {
    if (!IsNetBusy())
        return false;
    ErrorMsg(WHL_LngStr("COMMONS", "ErrorNetBusy"));
    return true;
}

void TRX120VOX20::EndSession() {}

bool TRX120VOX20::FormCloseQuery() {
    if (CheckNetBusy())
        return false;
    TWaitCursor wait;
    return SaveAll();
}

void TRX120VOX20::closeEvent(QCloseEvent* Event) {
    if (!FormCloseQuery()) {
        Event->ignore();
        return;
    }
    TCustomWndTemplate::closeEvent(Event);
    if (Event->isAccepted())
        emit Closed();
}
