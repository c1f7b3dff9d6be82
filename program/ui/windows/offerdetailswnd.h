// The large, resizable view of one offer or result with its clipboard actions.
// Its name matches no section of the built-in shell, so it keeps the texts of its layout.
#pragma once

#include "customwndtemplate.h"
#include "dataspace.h"

#include <functional>

class TOfferDetailsWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TOfferDetailsWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;

    virtual void SetOffer(Xovdataspace::TOffer* Offer);
    virtual void SetResult(Xovdataspace::TResult* Result);
    virtual void SetProfile(Xovdataspace::TSearchProfile* Profile);
    virtual void UpdateControls();

    class TOfferViewFrame* OfferViewFrame = nullptr;
    // The clipboard entry of the shown document, or null; set by the caller, changed by the buttons.
    Xovdataspace::TClipboardItem* ClipboardItem = nullptr;
    using TClipboardItemEvent = std::function<void(QObject* Sender, Xovdataspace::TClipboardItem* Item)>;
    // After the entry was deleted on the server, before it leaves its list.
    TClipboardItemEvent OnClipboardItemRemoved;
    // After a new entry was saved on the server and added to the account's clipboard.
    TClipboardItemEvent OnClipboardItemAdded;
};

extern TOfferDetailsWnd* OfferDetailsWnd;
