// The advanced filters of the offers list: category, region and read state.
#include "offerfilterswnd.h"

#include "windowdesign.h"

TOfferFiltersWnd* OfferFiltersWnd = nullptr;

TOfferFiltersWnd::TOfferFiltersWnd(QObject* Owner) : TCustomWndTemplate(Owner) {
    ApplyWindowDesign(this, {"OfferFiltersWnd", "Filtry zaawansowane", 0, bsNone, {285, 215}});
}

void TOfferFiltersWnd::ReplaceControls() {}

void TOfferFiltersWnd::LoadFilters() {}
void TOfferFiltersWnd::StoreFilters() {}
