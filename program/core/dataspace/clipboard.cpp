/*
 * Stores one clipboard entry in the archive, reads it from JSON, and resolves it to the account's
 * full offer or result. Archive reads and writes take the fields in one fixed order: id, type,
 * note, read mark. Lookups climb from the item to its list and from the list to its account, then
 * search that account's offers or results by id. Each find checks the document type first, so an
 * entry can resolve to at most one of the two.
 */
#include "clipboard.h"

#include "accounts.h"
#include "documenttexts.h"
#include "jsonfields.h"

namespace Xovdataspace {

// The archive holds no field tags, so this order must match LoadFromStream exactly. Reordering
// either side shifts every later read.
void TClipboardItem::SaveToStream(TArchiveWriter& Stream) const {
    WriteUInt32(Stream, Id);
    WriteByte(Stream, DocumentType);
    WriteWideString(Stream, Note);
    WriteBool(Stream, IsRead);
}

void TClipboardItem::LoadFromStream(TArchiveReader& Stream, const QByteArray&) {
    Id = ReadUInt32(Stream);
    DocumentType = ReadByte(Stream);
    Note = ReadWideString(Stream);
    IsRead = ReadBool(Stream);
}

// JSON carries no read mark, so IsRead keeps whatever it held. A non-object value leaves the item
// unchanged.
void TClipboardItem::LoadFromJson(const json_t* Value) {
    if (!json_is_object(Value))
        return;
    Id = uint32_t(JsonGetInteger(Value, "id"));
    DocumentType = uint8_t(DocumentTypeFromName(JsonGetString(Value, "type")));
    Note = JsonGetFilteredString(Value, "note");
}

// The item's Owner is its list, and the list's Owner is the account, hence two hops. A
// free-standing item gives null.
TUserAccount* TClipboardItem::GetAccount() const {
    return Owner ? dynamic_cast<TUserAccount*>(Owner->Owner) : nullptr;
}

TOffer* TClipboardItem::FindOffer() const {
    if (DocumentType != TOffer::DocumentTypeCode)
        return nullptr;
    TUserAccount* account = GetAccount();
    return account ? account->Offers->FindById(Id) : nullptr;
}

TResult* TClipboardItem::FindResult() const {
    if (DocumentType != TResult::DocumentTypeCode)
        return nullptr;
    TUserAccount* account = GetAccount();
    return account ? account->Results->FindById(Id) : nullptr;
}

QString TClipboardItem::GetSubject() const {
    if (const TOffer* offer = FindOffer())
        return offer->Subject;
    if (const TResult* result = FindResult())
        return result->Subject;
    return {};
}

TDateTime TClipboardItem::GetAddedOn() const {
    if (const TOffer* offer = FindOffer())
        return offer->AddedOn;
    if (const TResult* result = FindResult())
        return result->AddedOn;
    // ZeroDate marks an entry with no matching full document in its account.
    return ZeroDate;
}

TUserAccount* TClipboardItemsList::GetAccount() const {
    return dynamic_cast<TUserAccount*>(Owner);
}

TClipboardItem* TClipboardItemsList::FindById(uint32_t Id) const {
    for (TClipboardItem* item : *this) {
        if (item->Id == Id)
            return item;
    }
    return nullptr;
}

TClipboardItem* TClipboardItemsList::FindDocument(uint8_t DocumentType, uint32_t Id) const {
    for (TClipboardItem* item : *this) {
        if (item->Keeps(DocumentType, Id))
            return item;
    }
    return nullptr;
}

} // namespace Xovdataspace
