// TClipboardItem, one entry of the user's clipboard at the service, and TClipboardItemsList.
#pragma once

#include "dataobjectslist.h"

#include <QString>
#include <cstdint>

namespace Xovdataspace {

class TUserAccount;
class TOffer;
class TResult;

class TClipboardItem : public TBasicDataObject {
public:
    using TBasicDataObject::TBasicDataObject;

    void SaveToStream(TArchiveWriter& Stream) const override;
    void LoadFromStream(TArchiveReader& Stream, const QByteArray& VersionSign) override;
    void LoadFromJson(const json_t* Value) override;
    void UpdateFromJson(const json_t*) override {}
    void Assign(const TBasicDataObject*) override {}

    // The account whose clipboard list holds the item; null without one.
    virtual TUserAccount* GetAccount() const;
    // Subject and date added of the document the entry refers to; empty and ZeroDate without one.
    virtual QString GetSubject() const;
    virtual TDateTime GetAddedOn() const;
    // The account's full document of the entry's type and id; null for the other type or none.
    virtual TOffer* FindOffer() const;
    virtual TResult* FindResult() const;
    // Whether the entry keeps documents of that type, and that document, from pruning and from the merge's
    // drop of outdated copies: by type and id, or by id alone when the service named a type the program
    // does not know (0), so such an entry protects every document of its number rather than none.
    bool KeepsType(uint8_t Type) const { return DocumentType == Type || DocumentType == 0; }
    bool Keeps(uint8_t Type, uint32_t DocumentId) const { return Id == DocumentId && KeepsType(Type); }

    uint32_t Id = 0;          // id of the offer or result
    uint8_t DocumentType = 0; // 1 offer, 2 result, 0 anything else
    QString Note;
    bool IsRead = false;
};

class TClipboardItemsList : public TDataItemsList<TClipboardItem> {
public:
    using TDataItemsList::TDataItemsList;
    virtual TUserAccount* GetAccount() const;
    // The first entry with that document id, whatever its type: only for callers that do not know the
    // type. Where the type is known use FindDocument, so an offer and a result with the same number
    // are not confused.
    virtual TClipboardItem* FindById(uint32_t Id) const;
    // The first entry that keeps the document (TClipboardItem::Keeps).
    TClipboardItem* FindDocument(uint8_t DocumentType, uint32_t Id) const;
};

} // namespace Xovdataspace
