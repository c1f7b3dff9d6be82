// TResult, the published result of a tender, and TResultsList.
#pragma once

#include "documentparts.h"
#include "documentslist.h"

#include <QString>
#include <cstdint>

namespace Xovdataspace {

// Header-only in a profile's list, a full document in an account's list, as for offers.
class TResult : public TBasicDataObject {
public:
    static constexpr uint8_t DocumentTypeCode = 2; // its type in the clipboard

    explicit TResult(TBasicDataObject* AOwner = nullptr);

    void SaveToStream(TArchiveWriter& Stream) const override;
    void LoadFromStream(TArchiveReader& Stream, const QByteArray& VersionSign) override;
    void LoadFromJson(const json_t* Value) override;
    void UpdateFromJson(const json_t* Value) override;
    void Assign(const TBasicDataObject* Source) override;

    virtual bool IsHeadersOnly() const;
    virtual bool SubjectContains(const QString& Text) const;
    bool DetailsOutdated() const;

    // Header.
    uint32_t Id = 0;
    QString Subject;
    QString Region;
    TDateTime AddedOn = ZeroDate;
    QString Url;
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
    QString Branches;

private:
    TAttachmentsList FAttachments{this};
    TProfileAssociationsList FProfileAssociations{this};

public:
    TAttachmentsList* const Attachments = &FAttachments;
    bool IsRead = false;
    TDateTime DetailsTime = ZeroDate;
    TProfileAssociationsList* const ProfileAssociations = &FProfileAssociations;
};

class TResultsList : public TDocumentsList<TResult> {
public:
    using TDocumentsList::TDocumentsList;
    virtual TDateTime GetNewestAddedOn() const;
};

} // namespace Xovdataspace
