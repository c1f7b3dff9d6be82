/*
 * Reads, writes and copies the small sub-records of a document: locations, attachments and profile
 * associations. Each type's LoadFromStream reads its fields back in the order its SaveToStream
 * writes them, and ignores the version sign. Region, Poviat and attachment names pass through
 * SharedText when read, but the Url does not. Associate keeps each profile id at most once in its
 * list.
 */
#include "documentparts.h"

#include "jsonfields.h"
#include "sharedtexts.h"

namespace Xovdataspace {

void TLocation::SaveToStream(TArchiveWriter& Stream) const {
    WriteWideString(Stream, Region);
    WriteWideString(Stream, Poviat);
}

// Reads Region, then Poviat, as SaveToStream wrote them.
void TLocation::LoadFromStream(TArchiveReader& Stream, const QByteArray&) {
    Region = SharedText(ReadWideString(Stream));
    Poviat = SharedText(ReadWideString(Stream));
}

// Anything but a JSON object leaves the location unchanged.
void TLocation::LoadFromJson(const json_t* Value) {
    if (!json_is_object(Value))
        return;
    Region = SharedText(JsonGetFilteredString(Value, "region"));
    Poviat = SharedText(JsonGetFilteredString(Value, "poviat"));
}

// A source of another type leaves this location unchanged.
void TLocation::Assign(const TBasicDataObject* Source) {
    if (auto* source = dynamic_cast<const TLocation*>(Source)) {
        Region = source->Region;
        Poviat = source->Poviat;
    }
}

void TAttachment::SaveToStream(TArchiveWriter& Stream) const {
    WriteWideString(Stream, Url);
    WriteWideString(Stream, Name);
}

void TAttachment::LoadFromStream(TArchiveReader& Stream, const QByteArray&) {
    Url = ReadWideString(Stream);
    Name = SharedText(ReadWideString(Stream));
}

void TAttachment::LoadFromJson(const json_t* Value) {
    if (!json_is_object(Value))
        return;
    Url = JsonGetFilteredString(Value, "url");
    Name = SharedText(JsonGetFilteredString(Value, "name"));
}

// A source of another type leaves this attachment unchanged.
void TAttachment::Assign(const TBasicDataObject* Source) {
    if (auto* source = dynamic_cast<const TAttachment*>(Source)) {
        Url = source->Url;
        Name = source->Name;
    }
}

void TProfileAssociation::SaveToStream(TArchiveWriter& Stream) const {
    WriteUInt32(Stream, ProfileId);
}

void TProfileAssociation::LoadFromStream(TArchiveReader& Stream, const QByteArray&) {
    ProfileId = ReadUInt32(Stream);
}

void TProfileAssociation::Assign(const TBasicDataObject* Source) {
    if (auto* source = dynamic_cast<const TProfileAssociation*>(Source))
        ProfileId = source->ProfileId;
}

// Walks the whole list, so the cost grows with the number of associations.
bool TProfileAssociationsList::Contains(uint32_t ProfileId) const {
    for (const TProfileAssociation* association : *this) {
        if (association->ProfileId == ProfileId)
            return true;
    }
    return false;
}

// Associating profile 7 twice leaves one item with ProfileId 7.
void TProfileAssociationsList::Associate(uint32_t ProfileId) {
    if (!Contains(ProfileId))
        AddNewItem()->ProfileId = ProfileId;
}

} // namespace Xovdataspace
