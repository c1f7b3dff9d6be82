// The large, resizable view of one offer or result with its clipboard actions.
// Its name matches no section of the built-in shell, so it keeps the texts of its layout.
#pragma once

#include "customwndtemplate.h"
#include "dataspace.h"

#include <functional>

class QAbstractButton;
class TImageList;

class TOfferDetailsWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TOfferDetailsWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;

    virtual void SetOffer(Xovdataspace::TOffer* Offer);
    virtual void SetResult(Xovdataspace::TResult* Result);
    virtual void SetProfile(Xovdataspace::TSearchProfile* Profile);
    virtual void UpdateControls();
    // Lets go of the shown document, its profile and clipboard entry and of the list's two events, and
    // closes the window: the account they belong to is being replaced.
    void ForgetDocument();

    QAbstractButton* BCancel;
    class TOfferViewFrame* OfferViewFrame = nullptr;
    QAbstractButton* SBAddToClipboard;
    QAbstractButton* SBDeleteFromClipboard;
    QAbstractButton* SBNote;
    // 32 x 32 at 96 pixels per inch: 0 add to clipboard, 1 remove from clipboard, 2 note.
    TImageList* EnabledImageList;
    TImageList* DisabledImageList;
    TImageList* HoverImageList;

    // The clipboard entry of the shown document, or null; set by the caller, changed by the buttons.
    Xovdataspace::TClipboardItem* ClipboardItem = nullptr;
    using TClipboardItemEvent = std::function<void(QObject* Sender, Xovdataspace::TClipboardItem* Item)>;
    // After the entry was deleted on the server, before it leaves its list.
    TClipboardItemEvent OnClipboardItemRemoved;
    // After a new entry was saved on the server and added to the account's clipboard.
    TClipboardItemEvent OnClipboardItemAdded;

    // Handlers; a failing web-service call leaves by exception after the buttons were updated.
    void FormShow() override;
    virtual void BCancelClick();
    virtual void SBAddToClipboardClick();
    virtual void SBDeleteFromClipboardClick();
    virtual void SBNoteClick();

protected:
private:
    // Places the controls anchored to the content panel's right and bottom edges.
    void ArrangeControls();
    // The account whose clipboard receives a new entry for the shown document.
    Xovdataspace::TUserAccount* ClipboardAccount() const;
};

extern TOfferDetailsWnd* OfferDetailsWnd;
