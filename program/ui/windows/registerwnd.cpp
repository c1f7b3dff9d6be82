// The sign-up form of a business asking the service for an account.
#include "registerwnd.h"

#include "windowdesign.h"

TRegisterWnd* RegisterWnd = nullptr;

TRegisterWnd::TRegisterWnd(QObject* Owner) : TCustomWndTemplate(Owner) {
    ApplyWindowDesign(this, {"RegisterWnd", "Rejestracja", 0, bsNone, {350, 334}});
}

void TRegisterWnd::ReplaceControls() {}
