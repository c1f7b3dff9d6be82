// The description of a search profile.
#include "profiledetailswnd.h"

#include "windowdesign.h"

TProfileDetailsWnd* ProfileDetailsWnd = nullptr;

TProfileDetailsWnd::TProfileDetailsWnd(QObject* Owner) : TCustomWndTemplate(Owner) {
    ApplyWindowDesign(this, {"ProfileDetailsWnd", "Informacje o profilu", 0, bsNone, {519, 474}});
}

void TProfileDetailsWnd::ReplaceControls() {}
