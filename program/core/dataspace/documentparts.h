// The small sub-records of a document: further locations, attachment links and the search profiles
// under which a full document is listed.
#pragma once

#include "dataobjectslist.h"

#include <QString>
#include <cstdint>

namespace Xovdataspace {

class TLocation : public TBasicDataObject {
public:
    using TBasicDataObject::TBasicDataObject;
    void SaveToStream(TArchiveWriter& Stream) const override;
    void LoadFromStream(TArchiveReader& Stream, const QByteArray& VersionSign) override;
    void LoadFromJson(const json_t* Value) override;
    void UpdateFromJson(const json_t*) override {}
    void Assign(const TBasicDataObject* Source) override;

    QString Region; // the place
    QString Poviat; // the county
};

class TAttachment : public TBasicDataObject {
public:
    using TBasicDataObject::TBasicDataObject;
    void SaveToStream(TArchiveWriter& Stream) const override;
    void LoadFromStream(TArchiveReader& Stream, const QByteArray& VersionSign) override;
    void LoadFromJson(const json_t* Value) override;
    void UpdateFromJson(const json_t*) override {}
    void Assign(const TBasicDataObject* Source) override;

    QString Url;
    QString Name; // the link text
};

// Has no JSON form: the offers list records the profile itself.
class TProfileAssociation : public TBasicDataObject {
public:
    using TBasicDataObject::TBasicDataObject;
    void SaveToStream(TArchiveWriter& Stream) const override;
    void LoadFromStream(TArchiveReader& Stream, const QByteArray& VersionSign) override;
    void LoadFromJson(const json_t*) override {}
    void UpdateFromJson(const json_t*) override {}
    void Assign(const TBasicDataObject* Source) override;

    uint32_t ProfileId = 0;
};

class TLocationsList : public TDataItemsList<TLocation> {
public:
    using TDataItemsList::TDataItemsList;
};

class TAttachmentsList : public TDataItemsList<TAttachment> {
public:
    using TDataItemsList::TDataItemsList;
};

class TProfileAssociationsList : public TDataItemsList<TProfileAssociation> {
public:
    using TDataItemsList::TDataItemsList;
    virtual bool Contains(uint32_t ProfileId) const;
    // Adds the profile unless it is there already.
    virtual void Associate(uint32_t ProfileId);
};

} // namespace Xovdataspace
