#include "dataobjectslist.h"

#include <algorithm>
#include <typeinfo>

namespace Xovdataspace {

TDataObjectsList::~TDataObjectsList() {
    for (TBasicDataObject* item : FItems)
        delete item;
}

void TDataObjectsList::SaveToStream(TArchiveWriter& Stream) const {
    WriteUInt32(Stream, uint32_t(FItems.size()));
    for (const TBasicDataObject* item : FItems)
        item->SaveToStream(Stream);
}

void TDataObjectsList::LoadFromStream(TArchiveReader& Stream, const QByteArray& VersionSign) {
    Clear();
    try {
        const uint32_t count = ReadUInt32(Stream);
        // A damaged count must not make us reserve memory the file could never fill: every record takes
        // at least four bytes, and beyond a modest start the vector grows as records actually arrive.
        FItems.reserve(size_t(std::min<qint64>({qint64(count), Stream.Remaining() / 4, qint64(65536)})));
        for (uint32_t i = 0; i < count; ++i) {
            TBasicDataObject* item = AddNew();
            try {
                item->LoadFromStream(Stream, VersionSign);
            } catch (ECorruptedArchive& error) {
                if (!KeepsPartlyReadItems() || !error.RaisedInsideList()) {
                    // Nothing outside the loader has seen it yet, so it is freed at once.
                    FItems.pop_back();
                    ItemsTakenOut();
                    delete item;
                }
                throw;
            }
        }
    } catch (ECorruptedArchive& error) {
        error.SetRaisedInsideList();
        throw;
    }
}

void TDataObjectsList::LoadFromJson(const json_t* Value) {
    // Only an array rebuilds the list: a null or mistyped member must not empty it.
    if (!json_is_array(Value))
        return;
    Clear();
    for (size_t i = 0; i < json_array_size(Value); ++i)
        AddNew()->LoadFromJson(json_array_get(Value, i));
}

void TDataObjectsList::Assign(const TBasicDataObject* Source) {
    auto* source = dynamic_cast<const TDataObjectsList*>(Source);
    if (!source || source == this || typeid(*source) != typeid(*this))
        return;
    Clear();
    for (const TBasicDataObject* item : source->FItems)
        AddNew()->Assign(item);
}

TBasicDataObject* TDataObjectsList::GetObject(unsigned Index) const {
    return Index < FItems.size() ? FItems[Index] : nullptr;
}

void TDataObjectsList::Clear() {
    std::vector<TBasicDataObject*> items;
    items.swap(FItems);
    ItemsTakenOut();
    for (TBasicDataObject* item : items)
        RetireObject(item);
}

bool TDataObjectsList::Remove(TBasicDataObject* Item) {
    const int index = IndexOf(Item);
    return index >= 0 && Delete(unsigned(index));
}

bool TDataObjectsList::Delete(unsigned Index) {
    if (Index >= FItems.size())
        return false;
    TBasicDataObject* item = FItems[Index];
    FItems.erase(FItems.begin() + Index);
    ItemsTakenOut();
    RetireObject(item);
    return true;
}

int TDataObjectsList::IndexOf(const TBasicDataObject* Item) const {
    const auto at = std::find(FItems.begin(), FItems.end(), Item);
    return at == FItems.end() ? -1 : int(at - FItems.begin());
}

} // namespace Xovdataspace
