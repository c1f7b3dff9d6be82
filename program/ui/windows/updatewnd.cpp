// The update notice.
#include "updatewnd.h"

#include "windowdesign.h"

TUpdateWnd* UpdateWnd = nullptr;
TUpdateWnd* AutoUpdateWnd = nullptr;

TUpdateWnd::TUpdateWnd(QObject* Owner) : TCustomWndTemplate(Owner) {
    ApplyWindowDesign(this, {"UpdateWnd", "Aktualizacja", 0, bsNone, {430, 164}});
    // The notice found at start-up appears without a modal loop and must not hide behind other windows.
    setWindowFlag(Qt::WindowStaysOnTopHint);
}

void TUpdateWnd::ReplaceControls() {}
