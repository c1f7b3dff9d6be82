// TResult, the published result of a tender, and TResultsList.
#pragma once

#include "document.h"

namespace Xovdataspace {

// Header-only in a profile's list, a full document in an account's list, as for offers.
class TResult : public TDocument<TResult> {
public:
    static constexpr uint8_t DocumentTypeCode = 2; // its type in the clipboard

    explicit TResult(TBasicDataObject* AOwner = nullptr);

    static const TDocumentLayout<TResult>& Layout();

    // Details.
    QString Address;
    QString Organiser;
    QString CpvCode;
    int32_t Value = 0;
    QString Result;
    QString Poviat;
    QString OriginalContentUrl;
    uint32_t OfferId = 0;
    QString OfferUrl;
};

extern template class TDocument<TResult>;

class TResultsList : public TDocumentsList<TResult> {
public:
    using TDocumentsList::TDocumentsList;
    virtual TDateTime GetNewestAddedOn() const;
};

} // namespace Xovdataspace
