// TOffer, a published notice (tender, investment, trade offer ...), and TOffersList.
#pragma once

#include "documentparts.h"
#include "documentslist.h"

#include <QString>
#include <cstdint>

namespace Xovdataspace {

// An offer held by a profile's header-only list keeps only its header fields; one held by an
// account's list is a full document.
class TOffer : public TBasicDataObject {
public:
    static constexpr uint8_t DocumentTypeCode = 1; // its type in the clipboard

    explicit TOffer(TBasicDataObject* AOwner = nullptr);

    void SaveToStream(TArchiveWriter& Stream) const override;
    void LoadFromStream(TArchiveReader& Stream, const QByteArray& VersionSign) override;
    void LoadFromJson(const json_t* Value) override;
    // Takes a later date added from the service and clears the read mark; nothing else changes.
    void UpdateFromJson(const json_t* Value) override;
    void Assign(const TBasicDataObject* Source) override;

    virtual bool IsHeadersOnly() const;
    // Case-insensitive; an empty text gives false.
    virtual bool SubjectContains(const QString& Text) const;
    // Whether the details were never fetched or fetched before the service last changed the notice.
    bool DetailsOutdated() const;

    // Header.
    uint32_t Id = 0;
    uint8_t Category = 0;
    QString Subject;
    TDateTime SubmissionDeadline = ZeroDate;
    QString Region;
    TDateTime AddedOn = ZeroDate; // wire date: UTC clock time
    QString Url;
    // Details.
    QString CategoryFullname, ScopeName, City, Organiser, Phone, Email, Www, DepositSay, CpvCode, DocumentNo,
        Opening, Origin, SubjectDescription, Specification, PlaceAndDeadline, Implementation, Requirements,
        Comments, Contact, Country, Poviat, Street, Source, OriginalContentUrl;

private:
    TLocationsList FLocations{this};
    TAttachmentsList FAttachments{this};
    TProfileAssociationsList FProfileAssociations{this};

public:
    TLocationsList* const Locations = &FLocations;
    QString Branches;
    TAttachmentsList* const Attachments = &FAttachments;
    // Kept for every offer, never in JSON.
    bool IsRead = false;
    TDateTime DetailsTime = ZeroDate; // local time the details were last fetched
    TProfileAssociationsList* const ProfileAssociations = &FProfileAssociations;
};

class TOffersList : public TDocumentsList<TOffer> {
public:
    using TDocumentsList::TDocumentsList;
    // The latest AddedOn, ZeroDate skipped; ZeroDate when there is none.
    virtual TDateTime GetNewestAddedOn() const;
};

} // namespace Xovdataspace
