// The offers list's windows, reached through the program's window objects.
#include "offerslistdialogs.h"

#include "calendarwnd.h"
#include "clipboardnotewnd.h"
#include "offerdetailswnd.h"
#include "offerfilterswnd.h"
#include "profiledetailswnd.h"

#include <QScopeGuard>

namespace {
TOffersListDialogs* InstalledDialogs = nullptr;
} // namespace

// When the details window is absent nothing happens; otherwise it gets the offer, result, profile,
// clipboard item and both events before it is shown, and the call returns only after the modal
// loop ends.
void TOffersListDialogs::ShowDetails(Xovdataspace::TOffer* Offer, Xovdataspace::TResult* Result,
                                     Xovdataspace::TSearchProfile* Profile, Xovdataspace::TClipboardItem* ClipboardItem,
                                     TClipboardItemEvent OnAdded, TClipboardItemEvent OnRemoved) {
    if (!OfferDetailsWnd)
        return;
    OfferDetailsWnd->SetOffer(Offer);
    OfferDetailsWnd->SetResult(Result);
    OfferDetailsWnd->SetProfile(Profile);
    OfferDetailsWnd->ClipboardItem = ClipboardItem;
    OfferDetailsWnd->OnClipboardItemAdded = std::move(OnAdded);
    OfferDetailsWnd->OnClipboardItemRemoved = std::move(OnRemoved);
    // The guard clears the window's popup parent once ShowModal returns, including when it leaves
    // by an exception.
    const auto restore = qScopeGuard([] { OfferDetailsWnd->SetPopupParent(nullptr); });
    OfferDetailsWnd->ShowModal();
}

bool TOffersListDialogs::PickDay(TDateTime& Day, QWidget* Target) {
    // False without a calendar window; otherwise the calendar's own answer, with Day written by
    // Execute.
    return CalendarWnd && CalendarWnd->Execute(Day, Target);
}

// False when there is no calendar window, so callers need no null check.
bool TOffersListDialogs::IsCalendarVisible() {
    return CalendarWnd && CalendarWnd->isVisible();
}

bool TOffersListDialogs::EditNote(QString& Note, QWidget* Opener) {
    if (!ClipboardNoteWnd)
        return false;
    ClipboardNoteWnd->SetNote(Note);
    // The note editor opens with Opener as its explicit popup parent, and the guard clears that
    // parent on every way out.
    ClipboardNoteWnd->SetPopupMode(TBaseForm::pmExplicit);
    ClipboardNoteWnd->SetPopupParent(Opener);
    const auto restore = qScopeGuard([] { ClipboardNoteWnd->SetPopupParent(nullptr); });
    // Any result other than mrOk leaves Note untouched.
    if (ClipboardNoteWnd->ShowModal() != mrOk)
        return false;
    Note = ClipboardNoteWnd->GetNote();
    return true;
}

void TOffersListDialogs::ShowProfileDetails(Xovdataspace::TSearchProfile* Profile) {
    if (!ProfileDetailsWnd)
        return;
    ProfileDetailsWnd->Profile = Profile;
    // The guard resets the window's popup parent after the modal loop, whichever way it returns.
    const auto restore = qScopeGuard([] { ProfileDetailsWnd->SetPopupParent(nullptr); });
    ProfileDetailsWnd->ShowModal();
}

bool TOffersListDialogs::EditFilters() {
    if (!OfferFiltersWnd)
        return false;
    // The window is loaded with the current filters before it shows, and they are stored back only
    // after OK.
    OfferFiltersWnd->LoadFilters();
    if (OfferFiltersWnd->ShowModal() != mrOk)
        return false;
    OfferFiltersWnd->StoreFilters();
    return true;
}

TOffersListDialogs* OffersListDialogs() {
    // Built on first call and kept for the program's life; an installed object takes its place
    // while InstalledDialogs is non-null.
    static TOffersListDialogs real;
    return InstalledDialogs ? InstalledDialogs : &real;
}

void SetOffersListDialogs(TOffersListDialogs* Dialogs) {
    InstalledDialogs = Dialogs;
}
