// TDocumentsList: a list of offers or results that is synchronised or merged with the web service's
// answers by document id and pruned by the storage-time limit when it is saved.
#pragma once

#include "dataobjectslist.h"
#include "jsonfields.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace Xovdataspace {

// Ids of the documents of one type that the clipboard of the account owning ListOwner holds; empty
// when ListOwner is not an account (a profile's header list never consults the clipboard).
std::unordered_set<uint32_t> ClipboardIdsOfListOwner(const TBasicDataObject* ListOwner, uint8_t DocumentType);

template <class T>
class TDocumentsList : public TDataItemsList<T> {
public:
    using TDataItemsList<T>::TDataItemsList;

    // Set by a search profile on its two lists: their documents keep only their header fields.
    bool HeadersOnly = false;

    // With a storage cut-off on the writer, only the documents added after it, those without a date
    // and those in the account's clipboard are written. The documents in memory stay as they are.
    void SaveToStream(TArchiveWriter& Stream) const override {
        if (!Stream.StorageCutoff) {
            TDataObjectsList::SaveToStream(Stream);
            return;
        }
        const TDateTime cutoff = *Stream.StorageCutoff;
        const auto kept = ClipboardIdsOfListOwner(this->Owner, T::DocumentTypeCode);
        std::vector<const T*> chosen;
        chosen.reserve(this->FItems.size());
        for (const T* document : *this) {
            if (document->AddedOn == ZeroDate || CompareDateTime(document->AddedOn, cutoff) > 0 ||
                kept.count(document->Id))
                chosen.push_back(document);
        }
        WriteUInt32(Stream, uint32_t(chosen.size()));
        for (const T* document : chosen)
            document->SaveToStream(Stream);
    }

    // Full synchronisation: afterwards the list holds exactly the documents of the answer, the
    // surviving ones in their earlier order, then the new ones in the answer's order. Anything but an
    // array changes nothing.
    virtual void SyncFromJson(const json_t* Documents) {
        if (!json_is_array(Documents))
            return;
        std::unordered_set<uint32_t> ids;
        ids.reserve(json_array_size(Documents));
        for (size_t i = 0; i < json_array_size(Documents); ++i)
            ids.insert(uint32_t(JsonGetInteger(json_array_get(Documents, i), "id")));
        auto& items = this->FItems;
        size_t kept = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            if (ids.count(static_cast<T*>(items[i])->Id))
                items[kept++] = items[i];
            else
                RetireObject(items[i]);
        }
        items.resize(kept);
        MergeElements(Documents);
    }

    // Incremental merge: new documents are appended, known ones refreshed; the number added.
    virtual int MergeFromJson(const json_t* Documents) {
        if (!json_is_array(Documents))
            return 0;
        return MergeElements(Documents);
    }

    // The first document with that id, in list order.
    virtual T* FindById(uint32_t Id) const {
        for (T* document : *this) {
            if (document->Id == Id)
                return document;
        }
        return nullptr;
    }

private:
    int MergeElements(const json_t* Documents) {
        // One index for the whole answer instead of a scan per element; it keeps the first document of
        // each id, which is what FindById would find.
        std::unordered_map<uint32_t, T*> index;
        index.reserve(this->FItems.size() + json_array_size(Documents));
        for (T* document : *this)
            index.emplace(document->Id, document);
        int added = 0;
        for (size_t i = 0; i < json_array_size(Documents); ++i) {
            const json_t* element = json_array_get(Documents, i);
            const auto id = uint32_t(JsonGetInteger(element, "id"));
            if (auto found = index.find(id); found != index.end()) {
                found->second->UpdateFromJson(element);
                continue;
            }
            T* document = this->AddNewItem();
            document->LoadFromJson(element);
            index.emplace(id, document);
            ++added;
        }
        return added;
    }
};

} // namespace Xovdataspace
