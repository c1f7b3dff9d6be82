// The sign-in dialog: login, password and whether to remember the sign-in.
#include "loginwnd.h"

#include "windowdesign.h"

TLoginWnd* LoginWnd = nullptr;

TLoginWnd::TLoginWnd(QObject* Owner) : TCustomWndTemplate(Owner) {
    ApplyWindowDesign(this, {"LoginWnd", "Logowanie", 0, bsNone, {353, 156}});
}

void TLoginWnd::ReplaceControls() {}
