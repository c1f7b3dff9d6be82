// The offers list's actions on the selected row: the details window and the preview (with the fetch of
// a document's details), the clipboard entries and their notes, the profile description and marking
// the listed rows read.
#include "offerslistframe.h"

#include "appcommons.h"
#include "customwndtemplate.h"
#include "netclient.h"
#include "offerslistdialogs.h"
#include "offerslistmodel.h"
#include "offerviewframe.h"
#include "waitcursor.h"
#include "wordhalllink.h"

#include <QScopeGuard>
#include <QTableView>

#include <memory>

using namespace Xovdataspace;
using namespace Offerslist;

namespace {

// Details fetched before the service last changed the document are fetched again. DetailsTime is the
// program's local time and AddedOn a wire date, so one is brought to the other's base first.
template <class T> void ForgetOutdatedDetails(T* Document) {
    // Nothing changes unless both dates are set. Resetting DetailsTime to ZeroDate makes
    // PrepareProfileDocument fetch the details again while signed in.
    if (Document->DetailsTime != ZeroDate && Document->AddedOn != ZeroDate &&
        CompareDateTime(LocalToUtcClock(Document->DetailsTime), Document->AddedOn) < 0)
        Document->DetailsTime = ZeroDate;
}

// The clipboard's rule: details older than the date added, or a document without a date added.
template <class T> bool ClipboardDocumentNeedsDetails(const T* Document) {
    // Unlike ForgetOutdatedDetails, a missing date added or missing details time here counts as
    // needing a fetch.
    return Document->AddedOn == ZeroDate || Document->DetailsTime == ZeroDate ||
           CompareDateTime(LocalToUtcClock(Document->DetailsTime), Document->AddedOn) < 0;
}

template <class TList, class TFetch>
auto* PrepareProfileDocument(TList* Documents, uint32_t Id, uint32_t ProfileId, bool SignedIn, TFetch Fetch) {
    auto* document = Documents->FindById(Id);
    if (!document) {
        if (!SignedIn)
            return decltype(document)(nullptr);
        document = Documents->AddNewItem();
        document->SetId(Id);
    } else {
        ForgetOutdatedDetails(document);
    }
    if (SignedIn && document->DetailsTime == ZeroDate) {
        Fetch(document);
        document->DetailsTime = Clock::Now();
    }
    document->ProfileAssociations->Associate(ProfileId);
    return document;
}

} // namespace

// ForPreview suppresses the sign-in messages, because the preview only detaches instead. In the
// clipboard path both Offer and Result may come back set. The returned object then prefers the
// offer, and details are fetched for that document alone.
TBasicDataObject* TOffersListFrame::PrepareSelectedDocument(bool ForPreview, TOffer*& Offer, TResult*& Result) {
    Offer = nullptr;
    Result = nullptr;
    const TViewKind kind = GetViewKind();
    const bool signedIn = SignedIn();
    Xovnetclient::TNetClient* client = UsedClient();
    TUserAccount* account = Profile->GetAccount();
    if (kind == vkOffers && account) {
        Offer = PrepareProfileDocument(account->Offers, GetSelectedDocumentId(), Profile->Id, signedIn,
                                       [client](TOffer* Offer) { client->GetOfferDetails(Offer); });
        if (!Offer && !ForPreview)
            ErrorMsg("Zaloguj si\xea, aby pobra\xe6 szczeg\xf3\xb3owe informacje o tej ofercie.");
        return Offer;
    }
    if (kind == vkResults && account) {
        Result = PrepareProfileDocument(account->Results, GetSelectedDocumentId(), Profile->Id, signedIn,
                                        [client](TResult* Result) { client->GetResultDetails(Result); });
        if (!Result && !ForPreview)
            ErrorMsg("Zaloguj si\xea, aby pobra\xe6 szczeg\xf3\xb3owe informacje o tym wyniku.");
        return Result;
    }
    TClipboardItem* item = AsClipboardItem(SelectedRow(), kind);
    if (!item)
        return nullptr;
    Offer = item->FindOffer();
    Result = item->FindResult();
    // Signed out, only documents already kept are returned, and no details are fetched.
    if (!signedIn) {
        if (!Offer && !Result && !ForPreview)
            ErrorMsg("Zaloguj si\xea, aby pobra\xe6 szczeg\xf3\xb3owe informacje o tym obiekcie.");
    } else {
        TUserAccount* owner = item->GetAccount();
        if (!Offer && !Result && owner) {
            // A type code that is neither an offer nor a result leaves both null, so null is
            // returned.
            if (item->DocumentType == TOffer::DocumentTypeCode) {
                Offer = owner->Offers->AddNewItem();
                Offer->SetId(item->Id);
            } else if (item->DocumentType == TResult::DocumentTypeCode) {
                Result = owner->Results->AddNewItem();
                Result->SetId(item->Id);
            }
        }
        if (Offer && ClipboardDocumentNeedsDetails(Offer)) {
            client->GetOfferDetails(Offer);
            Offer->DetailsTime = Clock::Now();
        } else if (!Offer && Result && ClipboardDocumentNeedsDetails(Result)) {
            client->GetResultDetails(Result);
            Result->DetailsTime = Clock::Now();
        }
    }
    return Offer ? static_cast<TBasicDataObject*>(Offer) : Result;
}

void TOffersListFrame::ShowDetails() {
    if (!Profile || SelectedIndex() < 0)
        return;
    TOffer* offer = nullptr;
    TResult* result = nullptr;
    TClipboardItem* entry = nullptr;
    {
        TWaitCursor wait;
        if (!PrepareSelectedDocument(false, offer, result))
            return;
        // Outside the clipboard view, the clipboard entry for the document is looked up so the
        // details window can show and change its clipboard state. A non-null return guarantees
        // that result is set whenever offer is null.
        if (GetViewKind() == vkClipboard)
            entry = AsClipboardItem(SelectedRow(), vkClipboard);
        else if (TUserAccount* account = Profile->GetAccount())
            entry = offer ? account->Clipboard->FindDocument(TOffer::DocumentTypeCode, offer->Id)
                          : account->Clipboard->FindDocument(TResult::DocumentTypeCode, result->Id);
    }
    MarkSelectedRead();
    // The guard is destroyed after UpdateControls on both paths; in the throwing path it runs
    // during unwinding after the catch. The list is therefore refreshed last either way.
    const auto after = qScopeGuard([this] { RefreshList(); });
    try {
        OffersListDialogs()->ShowDetails(
            offer, result, Profile, entry,
            [this](QObject* Sender, TClipboardItem* Item) { DetailsWndClipboardItemAdded(Sender, Item); },
            [this](QObject* Sender, TClipboardItem* Item) { DetailsWndClipboardItemRemoved(Sender, Item); });
    } catch (...) {
        UpdateControls();
        throw;
    }
    UpdateControls();
}

void TOffersListFrame::SBGetOfferDetailsClick() {
    ShowDetails();
}

void TOffersListFrame::UpdatePreview() {
    if (FLayout != lyListWithPreview)
        return;
    if (!Profile || SelectedIndex() < 0) {
        DetachPreview();
        return;
    }
    TWaitCursor wait;
    TOffer* offer = nullptr;
    TResult* result = nullptr;
    if (!PrepareSelectedDocument(true, offer, result)) {
        DetachPreview();
        return;
    }
    OfferViewFrame->Offer = offer;
    // In the clipboard view both may be set; the offer wins, matching the document
    // PrepareSelectedDocument fetched.
    OfferViewFrame->Result = offer ? nullptr : result;
    OfferViewFrame->Profile = Profile;
    MarkSelectedRead();
    OfferViewFrame->Render();
    OfferViewFrame->SetNoPreview(false);
}

void TOffersListFrame::SBAddToClipboardClick() {
    const auto after = qScopeGuard([this] { UpdateControls(); });
    const TViewKind kind = GetViewKind();
    // An entry is added only for a selected offer or result row that isn't already in the
    // clipboard, and only while signed in. The guard updates the controls on every return.
    if (kind == vkClipboard || GetSelectedClipboardItem() || !ClipboardItems || SelectedIndex() < 0 || !SignedIn())
        return;
    // Owned here until the service took it: a refused entry is freed, never left behind.
    auto item = std::make_unique<TClipboardItem>();
    item->Id = GetSelectedDocumentId();
    item->DocumentType = kind == vkOffers ? TOffer::DocumentTypeCode : TResult::DocumentTypeCode;
    item->IsRead = true;
    {
        TWaitCursor wait;
        // If saving throws, the unique_ptr frees the entry and ClipboardItems stays unchanged.
        UsedClient()->SaveClipboardItem(item.get());
    }
    TClipboardItem* added = item.release();
    ClipboardItems->Add(added);
    // Runs the same path a details window uses, so a clipboard view gains the row too.
    DetailsWndClipboardItemAdded(this, added);
}

void TOffersListFrame::SBDeleteFromClipboardClick() {
    const auto after = qScopeGuard([this] { UpdateControls(); });
    TClipboardItem* entry = GetSelectedClipboardItem();
    if (!entry || !ClipboardItems || SelectedIndex() < 0 || !SignedIn())
        return;
    TWaitCursor wait;
    // If the service call throws, neither the list nor the view changes. The row leaves FRows
    // before the entry leaves ClipboardItems.
    UsedClient()->DeleteClipboardItem(entry);
    DetailsWndClipboardItemRemoved(this, entry);
    ClipboardItems->Remove(entry);
}

void TOffersListFrame::ClipboardItemAdded(TClipboardItem* Item) {
    if (GetViewKind() != vkClipboard)
        return;
    // FUpdating is set while the rows change. The guard clears it and refreshes even when the view
    // changes nothing or an exception occurs.
    FUpdating = true;
    const auto after = qScopeGuard([this] {
        FUpdating = false;
        RefreshList();
    });
    // A new entry is appended at the end, unsorted, until the refresh.
    FRows.push_back(Item);
    FModel->SetItemCount(int(FRows.size()));
}

void TOffersListFrame::ClipboardItemRemoved(TClipboardItem* Item) {
    if (GetViewKind() != vkClipboard)
        return;
    FUpdating = true;
    const auto after = qScopeGuard([this] {
        FUpdating = false;
        RefreshList();
    });
    const auto found = std::find(FRows.begin(), FRows.end(), Item);
    // A pointer not found in FRows changes nothing, though the guard still refreshes.
    if (found == FRows.end())
        return;
    FRows.erase(found);
    FModel->SetItemCount(int(FRows.size()));
}

void TOffersListFrame::DetailsWndClipboardItemAdded(QObject*, TClipboardItem* Item) {
    ClipboardItemAdded(Item);
}

void TOffersListFrame::DetailsWndClipboardItemRemoved(QObject*, TClipboardItem* Item) {
    ClipboardItemRemoved(Item);
}

void TOffersListFrame::SBClipboardNoteClick() {
    TClipboardItem* entry = GetSelectedClipboardItem();
    if (!entry)
        return;
    // Only the clipboard view shows notes, so only it is refreshed, including after a cancelled
    // edit or a failed save.
    const auto after = qScopeGuard([this] {
        if (GetViewKind() == vkClipboard)
            RefreshList();
    });
    QString note = entry->Note;
    if (!OffersListDialogs()->EditNote(note, FindOwnerWindow()))
        return;
    const QString previous = entry->Note;
    entry->Note = note;
    try {
        TWaitCursor wait;
        UsedClient()->SaveClipboardItem(entry);
    } catch (...) {
        // The service keeps the old note, so the entry does too; the error goes on to be shown.
        entry->Note = previous;
        throw;
    }
}

void TOffersListFrame::SBGetProfileDetailsClick() {
    if (!Profile)
        return;
    // Signed in, the description is fetched first. Signed out, a profile whose criteria are
    // already kept is shown without a fetch, and one without criteria gets an error instead.
    if (SignedIn()) {
        TWaitCursor wait;
        UsedClient()->GetProfileDetails(Profile);
    } else if (Profile->Criteria.isEmpty()) {
        ErrorMsg("Zaloguj si\xea, aby pobra\xe6 szczeg\xf3\xb3owe informacje o tym profilu.");
        return;
    }
    OffersListDialogs()->ShowProfileDetails(Profile);
}

void TOffersListFrame::SBMarkAllAsReadClick() {
    if (MsgBox(WHL_LngStr("OFFERSLISTFRAME", "MarkAllAsReadPrompt"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    MarkAllRead();
    UpdateControls();
}

void TOffersListFrame::MarkAllRead() {
    // Marks every listed row, then refreshes the list once for all of them.
    for (TBasicDataObject* row : FRows)
        MarkRowRead(row);
    RefreshList();
}
