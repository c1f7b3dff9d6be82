// TDocument, what an offer and a result share: the header and trailer fields, the attachments, the
// read mark and the profile associations, and the archive, JSON and copy routines that a table of the
// type's own fields drives. TOffer and TResult add their fields and their table.
#pragma once

#include "documentparts.h"
#include "documentslist.h"

#include <QString>
#include <cstdint>

namespace Xovdataspace {

template <class T> struct TDocumentLayout;

// A document's id: read as a number anywhere, written only through the document's SetId, so the list
// that holds the document always finds it by the id it has (its index by id follows every write).
class TDocumentId {
public:
    TDocumentId(const TDocumentId&) = default;
    operator uint32_t() const { return FValue; }

private:
    TDocumentId() = default;
    TDocumentId& operator=(const TDocumentId&) = default;
    uint32_t FValue = 0;
    template <class> friend class TDocument;
};

// T is the document class itself; it provides `static const TDocumentLayout<T>& Layout()`.
template <class T> class TDocument : public TBasicDataObject {
public:
    explicit TDocument(TBasicDataObject* AOwner = nullptr) : TBasicDataObject(AOwner) {}

    void SaveToStream(TArchiveWriter& Stream) const override;
    void LoadFromStream(TArchiveReader& Stream, const QByteArray& VersionSign) override;
    void LoadFromJson(const json_t* Value) override;
    // Takes a later date added from the service and clears the read mark; nothing else changes.
    void UpdateFromJson(const json_t* Value) override;
    void Assign(const TBasicDataObject* Source) override;

    // A document held by a profile's header-only list keeps only its header fields; one held by an
    // account's list is a full document.
    virtual bool IsHeadersOnly() const;
    // Case-insensitive; an empty text gives false.
    virtual bool SubjectContains(const QString& Text) const;
    // Whether the details were never fetched or fetched before the service last changed the document.
    bool DetailsOutdated() const;

    // The only way to write Id: the list that holds the document, if any, learns of it.
    void SetId(uint32_t NewId);

    // Kept for every document, never in JSON. Declared first, it fills the gap the base class leaves.
    bool IsRead = false;

    // Header.
    TDocumentId Id;
    QString Subject;
    QString Region;
    TDateTime AddedOn = ZeroDate; // wire date: UTC clock time
    QString Url;
    // The last detail text.
    QString Branches;

private:
    TAttachmentsList FAttachments{this};
    TProfileAssociationsList FProfileAssociations{this};

public:
    TAttachmentsList* const Attachments = &FAttachments;
    // Kept for every document, never in JSON.
    TDateTime DetailsTime = ZeroDate; // local time the details were last fetched
    TProfileAssociationsList* const ProfileAssociations = &FProfileAssociations;
};

} // namespace Xovdataspace
