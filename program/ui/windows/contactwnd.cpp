// The service operator's contact data and web link.
#include "contactwnd.h"

#include "windowdesign.h"

TContactWnd* ContactWnd = nullptr;

TContactWnd::TContactWnd(QObject* Owner) : TCustomWndTemplate(Owner) {
    ApplyWindowDesign(this, {"ContactWnd", "Kontakt", 0, bsNone, {350, 336}});
}

void TContactWnd::ReplaceControls() {}
