// The large, resizable view of one offer or result with its clipboard actions.
#include "offerdetailswnd.h"

#include "buttonimages.h"
#include "clipboardnotewnd.h"
#include "controlevents.h"
#include "dialogsupport.h"
#include "netclient.h"
#include "offerviewframe.h"
#include "replacecontrol.h"
#include "waitcursor.h"
#include "windowdesign.h"
#include "xovbutton.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <memory>

using namespace Xovdataspace;

TOfferDetailsWnd* OfferDetailsWnd = nullptr;

namespace {

// The design's content panel and the distances of the bottom row from its right and bottom edges.
constexpr int DesignWidth = 786;
constexpr int DesignHeight = 594;
constexpr int ViewBottomGap = DesignHeight - 538;

QAbstractButton* MakeSpeedButton(QWidget* Parent, const char* Name, const QString& Hint) {
    auto* button = new QToolButton(Parent);
    button->setObjectName(QLatin1String(Name));
    button->setAutoRaise(true);
    button->setToolTip(Hint);
    return button;
}

} // namespace

// The four button handlers are reached through Events(...)->OnClick, and the three image lists are
// built for this window's pixels per inch so that ReplaceControls can hand them to the replacement
// buttons.
TOfferDetailsWnd::TOfferDetailsWnd(QObject* Owner) : TCustomWndTemplate(Owner) {
    QWidget* content = FormContent;
    OfferViewFrame = new TOfferViewFrame(content);
    SBAddToClipboard = MakeSpeedButton(content, "SBAddToClipboard", QString::fromUtf8("Dodaj do schowka"));
    SBDeleteFromClipboard = MakeSpeedButton(content, "SBDeleteFromClipboard", QString::fromUtf8("Usuń ze schowka"));
    SBNote = MakeSpeedButton(content, "SBNote", QString::fromUtf8("Notatka..."));
    BCancel = new QPushButton(QString::fromUtf8("Zamknij"), content);
    BCancel->setObjectName("BCancel");
    BCancel->setProperty("Cancel", true);
    BCancel->setFont(DesignFont(11));

    Events(BCancel)->OnClick = [this](QObject*) { BCancelClick(); };
    Events(SBAddToClipboard)->OnClick = [this](QObject*) { SBAddToClipboardClick(); };
    Events(SBDeleteFromClipboard)->OnClick = [this](QObject*) { SBDeleteFromClipboardClick(); };
    Events(SBNote)->OnClick = [this](QObject*) { SBNoteClick(); };

    const int ppi = PixelsPerInch();
    EnabledImageList = MakeButtonImageList(TButtonImageSet::Details, TButtonImageState::Enabled, ppi, this);
    DisabledImageList = MakeButtonImageList(TButtonImageSet::Details, TButtonImageState::Disabled, ppi, this);
    HoverImageList = MakeButtonImageList(TButtonImageSet::Details, TButtonImageState::Hover, ppi, this);

    ApplyWindowDesign(this, {"OfferDetailsWnd", "Szczegóły ogłoszenia", 0, bsSizeable, {DesignWidth, DesignHeight}});
    // Dragged smaller than its layout, the view and the buttons would run into each other.
    setMinimumSize(size());
    // ArrangeControls runs on each content resize and also once right away, so the controls have
    // their places before the first resize arrives.
    OnContentResized(this, [this] { ArrangeControls(); });
    ArrangeControls();
    InstallDialogKeys(this);
}

// Every offset is measured from the design size. For example, the add button's left is w -
// DesignLength(786 - 582 = 204) and its top is h - DesignLength(594 - 546 = 48), so it keeps its
// distance from the right and bottom edges as the window grows. The view takes the full width and
// all of the height except ViewBottomGap (594 - 538 = 56).
void TOfferDetailsWnd::ArrangeControls() {
    const int w = FormContent->width();
    const int h = FormContent->height();
    auto fromRight = [this, w](int Left) { return w - DesignLength(this, DesignWidth - Left); };
    auto fromBottom = [this, h](int Top) { return h - DesignLength(this, DesignHeight - Top); };
    OfferViewFrame->setGeometry(0, 0, w, h - DesignLength(this, ViewBottomGap));
    const int side = DesignLength(this, 39);
    SBAddToClipboard->setGeometry(fromRight(582), fromBottom(546), side, side);
    // The add and delete buttons share one place, and UpdateControls shows only one of them at a
    // time.
    SBDeleteFromClipboard->setGeometry(fromRight(582), fromBottom(546), side, side);
    SBNote->setGeometry(fromRight(626), fromBottom(546), side, side);
    BCancel->setGeometry(fromRight(682), fromBottom(553), DesignLength(this, 97), DesignLength(this, 26));
}

// The array holds references to the member pointers, so the TXovButton check sees whatever button
// ReplaceControl left in the member. Only the replaced buttons get the image lists and an index
// into them.
void TOfferDetailsWnd::ReplaceControls() {
    const struct {
        QAbstractButton*& Button;
        int ImageIndex;
    } speedButtons[] = {{SBAddToClipboard, 0}, {SBDeleteFromClipboard, 1}, {SBNote, 2}};
    for (const auto& b : speedButtons) {
        ReplaceControl(b.Button);
        if (auto* own = qobject_cast<TXovButton*>(b.Button)) {
            own->Images = EnabledImageList;
            own->DisabledImages = DisabledImageList;
            own->HoverImages = HoverImageList;
            own->ImageIndex = b.ImageIndex;
        }
    }
    ReplaceControl(BCancel);
}

void TOfferDetailsWnd::SetOffer(TOffer* Offer) {
    OfferViewFrame->Offer = Offer;
}

void TOfferDetailsWnd::SetResult(TResult* Result) {
    OfferViewFrame->Result = Result;
}

void TOfferDetailsWnd::SetProfile(TSearchProfile* Profile) {
    OfferViewFrame->Profile = Profile;
}

// Add needs no entry yet, a signed-in client and a shown offer or result. Delete needs an entry
// and a signed-in client. Note depends only on the entry.
void TOfferDetailsWnd::UpdateControls() {
    const bool inClipboard = ClipboardItem != nullptr;
    const bool signedIn = Xovnetclient::NetClient()->IsAuthenticated();
    const bool shown = OfferViewFrame->Offer || OfferViewFrame->Result;
    SBAddToClipboard->setVisible(!inClipboard);
    SBAddToClipboard->setEnabled(!inClipboard && signedIn && shown);
    SBDeleteFromClipboard->setVisible(inClipboard);
    SBDeleteFromClipboard->setEnabled(inClipboard && signedIn);
    SBNote->setEnabled(inClipboard);
}

// The two events are cleared, so the list's handlers are not called for an account that is being
// replaced. The cancel result is set before hiding, as the close button does.
void TOfferDetailsWnd::ForgetDocument() {
    SetOffer(nullptr);
    SetResult(nullptr);
    SetProfile(nullptr);
    ClipboardItem = nullptr;
    OnClipboardItemAdded = nullptr;
    OnClipboardItemRemoved = nullptr;
    UpdateControls();
    if (isVisible()) {
        SetModalResult(mrCancel);
        hide();
    }
}

// The frame renders first, because the title is read from the page it rendered.
void TOfferDetailsWnd::FormShow() {
    OfferViewFrame->Render();
    setWindowTitle(OfferViewFrame->GetPageTitle());
    UpdateControls();
}

void TOfferDetailsWnd::BCancelClick() {
    SetModalResult(mrCancel);
}

// The profile's account is tried first. Without one, the walk follows Owner upward from the offer
// (or, failing that, the result) to the first TUserAccount. It returns null when there is no
// document or no account is found.
TUserAccount* TOfferDetailsWnd::ClipboardAccount() const {
    if (OfferViewFrame->Profile)
        if (TUserAccount* account = OfferViewFrame->Profile->GetAccount())
            return account;
    // A document shown without its profile (from the clipboard) still lies in its account's lists.
    const TBasicDataObject* document =
        OfferViewFrame->Offer ? static_cast<const TBasicDataObject*>(OfferViewFrame->Offer) : OfferViewFrame->Result;
    for (const TBasicDataObject* o = document; o; o = o->Owner)
        if (auto* account = dynamic_cast<const TUserAccount*>(o))
            return const_cast<TUserAccount*>(account);
    return nullptr;
}

void TOfferDetailsWnd::SBAddToClipboardClick() {
    if (ClipboardItem)
        return;
    // The guard refreshes the buttons on every way out, including an exception from the
    // web-service call.
    const auto update = qScopeGuard([this] { UpdateControls(); });
    TOffer* offer = OfferViewFrame->Offer;
    TResult* result = OfferViewFrame->Result;
    TUserAccount* account = ClipboardAccount();
    if ((!offer && !result) || !account)
        return;
    // Owned here until the account's clipboard takes it: a failed post must not leave it behind.
    auto item = std::make_unique<TClipboardItem>();
    // When both an offer and a result are set, the offer decides the id and the type.
    item->Id = offer ? offer->Id : result->Id;
    item->DocumentType = offer ? TOffer::DocumentTypeCode : TResult::DocumentTypeCode;
    item->IsRead = true;
    {
        TWaitCursor wait;
        // The entry is saved on the server before it joins the account's clipboard; a throw here
        // frees it through the unique_ptr.
        Xovnetclient::NetClient()->SaveClipboardItem(item.get());
    }
    account->Clipboard->Add(item.get());
    ClipboardItem = item.release();
    if (OnClipboardItemAdded)
        OnClipboardItemAdded(this, ClipboardItem);
}

// The server delete comes first. If it throws, the entry stays in its list, ClipboardItem is kept
// and no event fires.
void TOfferDetailsWnd::SBDeleteFromClipboardClick() {
    if (!ClipboardItem)
        return;
    const auto update = qScopeGuard([this] { UpdateControls(); });
    TClipboardItem* item = ClipboardItem;
    {
        TWaitCursor wait;
        Xovnetclient::NetClient()->DeleteClipboardItem(item);
    }
    if (OnClipboardItemRemoved)
        OnClipboardItemRemoved(this, item);
    // Retired, not freed: the list's rows may still point at it.
    if (auto* list = dynamic_cast<TClipboardItemsList*>(item->Owner))
        list->Remove(item);
    ClipboardItem = nullptr;
}

void TOfferDetailsWnd::SBNoteClick() {
    // Nothing happens without an entry or when the note window does not exist.
    if (!ClipboardItem || !ClipboardNoteWnd)
        return;
    TClipboardItem* item = ClipboardItem;
    ClipboardNoteWnd->SetNote(item->Note);
    ClipboardNoteWnd->SetPopupMode(pmExplicit);
    ClipboardNoteWnd->SetPopupParent(this);
    // The note window's popup parent is cleared on every way out of this method.
    const auto release = qScopeGuard([] { ClipboardNoteWnd->SetPopupParent(nullptr); });
    if (ClipboardNoteWnd->ShowModal() != mrOk)
        return;
    const QString oldNote = item->Note;
    item->Note = ClipboardNoteWnd->GetNote();
    try {
        TWaitCursor wait;
        Xovnetclient::NetClient()->SaveClipboardItem(item);
    } catch (...) {
        // The list shows the entry's note: it must not show one the service did not take.
        item->Note = oldNote;
        throw;
    }
}
