// TOffer, a published notice (tender, investment, trade offer ...), and TOffersList.
#pragma once

#include "document.h"

namespace Xovdataspace {

class TOffer : public TDocument<TOffer> {
public:
    static constexpr uint8_t DocumentTypeCode = 1; // its type in the clipboard

    explicit TOffer(TBasicDataObject* AOwner = nullptr);

    static const TDocumentLayout<TOffer>& Layout();

    // Header, besides the shared fields.
    uint8_t Category = 0;
    TDateTime SubmissionDeadline = ZeroDate;
    // Details.
    QString CategoryFullname, ScopeName, City, Organiser, Phone, Email, Www, DepositSay, CpvCode, DocumentNo, Opening,
        Origin, SubjectDescription, Specification, PlaceAndDeadline, Implementation, Requirements, Comments, Contact,
        Country, Poviat, Street, Source, OriginalContentUrl;

private:
    TLocationsList FLocations{this};

public:
    TLocationsList* const Locations = &FLocations;
};

extern template class TDocument<TOffer>;

class TOffersList : public TDocumentsList<TOffer> {
public:
    using TDocumentsList::TDocumentsList;
    // The latest AddedOn, ZeroDate skipped; ZeroDate when there is none.
    virtual TDateTime GetNewestAddedOn() const;
};

} // namespace Xovdataspace
