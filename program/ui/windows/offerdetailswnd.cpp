// The large, resizable view of one offer or result with its clipboard actions.
#include "offerdetailswnd.h"

#include "windowdesign.h"

TOfferDetailsWnd* OfferDetailsWnd = nullptr;

TOfferDetailsWnd::TOfferDetailsWnd(QObject* Owner) : TCustomWndTemplate(Owner) {
    ApplyWindowDesign(this, {"OfferDetailsWnd", "Szczegóły ogłoszenia", 0, bsSizeable, {786, 594}});
}

void TOfferDetailsWnd::ReplaceControls() {}

void TOfferDetailsWnd::SetOffer(Xovdataspace::TOffer*) {}
void TOfferDetailsWnd::SetResult(Xovdataspace::TResult*) {}
void TOfferDetailsWnd::SetProfile(Xovdataspace::TSearchProfile*) {}
void TOfferDetailsWnd::UpdateControls() {}
