// TDocumentsList: a list of offers or results that is synchronised or merged with the web service's
// answers by document id and pruned by the storage-time limit when it is saved.
#pragma once

#include "dataobjectslist.h"
#include "jsonfields.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace Xovdataspace {

// Ids of the documents of one type that the clipboard of the account owning ListOwner holds; empty
// when ListOwner is not an account (a profile's header list never consults the clipboard).
std::unordered_set<uint32_t> ClipboardIdsOfListOwner(const TBasicDataObject* ListOwner, uint8_t DocumentType);

template <class T> class TDocumentsList : public TDataItemsList<T> {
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
        ItemsTakenOut();
        MergeElements(Documents);
    }

    // Incremental merge: new documents are appended, known ones refreshed; the number added.
    virtual int MergeFromJson(const json_t* Documents) {
        if (!json_is_array(Documents))
            return 0;
        return MergeElements(Documents);
    }

    // The first document with that id, in list order, through an index by id. A document's id is written
    // only through its SetId, which tells the list (IdWritten), so the index never goes stale.
    virtual T* FindById(uint32_t Id) const {
        CatchUpIndex();
        const auto found = FIndex.find(Id);
        return found == FIndex.end() ? nullptr : found->second;
    }

    // Whether two documents of the list share an id.
    bool HasDuplicateIds() const {
        CatchUpIndex();
        return FDuplicates > 0;
    }

    // Takes all of these documents out in one pass (they are retired, as by Remove); the others keep
    // their order. Documents not in the list are ignored.
    void RemoveDocuments(const std::unordered_set<const T*>& Documents) {
        if (Documents.empty())
            return;
        CatchUpIndex();
        auto& items = this->FItems;
        std::vector<TBasicDataObject*> taken;
        size_t kept = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            if (Documents.count(static_cast<const T*>(items[i])))
                taken.push_back(items[i]);
            else
                items[kept++] = items[i];
        }
        items.resize(kept);
        LogTakeOut(taken);
        if (FDuplicates == 0) {
            // Every id stands for one document, so the index only loses the keys of the removed ones.
            for (TBasicDataObject* item : taken)
                FIndex.erase(static_cast<T*>(item)->Id);
            FIndexed = kept;
        } else {
            DropIndex();
        }
        for (TBasicDataObject* item : taken)
            RetireObject(item);
    }

    // A document of this list and the one of Other with the same id.
    struct TSharedPair {
        uint32_t Id;
        T* Own;
        T* Other;
    };

    // The documents this list and Other both hold, paired by id, each id once; false when either list
    // holds an id twice. Kept between calls and brought up to date from what either list gained or lost
    // since (documents appended, and those RemoveDocuments took out), so a comparison of two large lists
    // costs what they share and what changed, not their length and no look-up by id. Any other
    // take-out, or an id written to a document either list held when the pairs were made, makes it
    // start afresh.
    bool SharedDocuments(const TDocumentsList& Other, const std::vector<TSharedPair>*& Pairs) const {
        if (HasDuplicateIds() || Other.HasDuplicateIds())
            return false;
        TShared& shared = FShared;
        if (shared.With != Other.FSerial || !TakeOutsLoggedSince(shared.OwnTakeOuts) ||
            !Other.TakeOutsLoggedSince(shared.OtherTakeOuts) || shared.OwnIdWrites != FIdWrites ||
            shared.OtherIdWrites != Other.FIdWrites) {
            shared = TShared{};
            shared.With = Other.FSerial;
            // Walk the shorter list, look up in the other's index.
            if (this->FItems.size() <= Other.FItems.size()) {
                for (const TBasicDataObject* item : this->FItems)
                    shared.Add(const_cast<T*>(static_cast<const T*>(item)), *this, Other, true);
            } else {
                for (const TBasicDataObject* item : Other.FItems)
                    shared.Add(const_cast<T*>(static_cast<const T*>(item)), *this, Other, false);
            }
        } else {
            CatchUpShared(Other);
        }
        shared.OwnAppends = this->FAppends;
        shared.OtherAppends = Other.FAppends;
        shared.OwnTakeOuts = FTakeOuts;
        shared.OtherTakeOuts = Other.FTakeOuts;
        shared.OwnIdWrites = FIdWrites;
        shared.OtherIdWrites = Other.FIdWrites;
        Pairs = &shared.Pairs;
        return true;
    }

protected:
    void ItemsTakenOut() override {
        DropIndex();
        // Not logged: whoever pairs documents of this list with another's starts afresh.
        ++FTakeOuts;
        FTakeOutLog.clear();
        FLoggedSince = FTakeOuts;
    }

private:
    template <class> friend class TDocument;

    // Document, of this list or about to be, now has the id its SetId wrote; Old is the one it had. The
    // index covers the documents present at the last look-up, so a document appended since (a new one
    // being filled) changes nothing; for one it covers, the index is mended, or made afresh at the next
    // look-up where the first document of an id may have changed, and pairs made with it start afresh.
    void IdWritten(T* Document, uint32_t Old) {
        if (FIndexed == 0) {
            // No index, but pairs made before the index was dropped may hold the document.
            ++FIdWrites;
            return;
        }
        const auto found = FIndex.find(Old);
        const bool indexed = found != FIndex.end() && found->second == Document;
        if (FDuplicates == 0 && !indexed)
            return; // not covered: every covered document is indexed under its own id
        ++FIdWrites;
        if (FDuplicates == 0 && FIndex.find(Document->Id) == FIndex.end()) {
            FIndex.erase(found);
            FIndex.emplace(Document->Id, Document);
            return;
        }
        DropIndex();
    }

    // The index by id covers FItems[0, FIndexed): documents appended since are indexed at the next
    // look-up, by then with their ids set. Taking items out drops it; it is built again when needed.
    void CatchUpIndex() const {
        const auto& items = this->FItems;
        if (FIndexed > items.size())
            DropIndex();
        if (FIndexed == 0 && !items.empty())
            FIndex.reserve(items.size());
        for (; FIndexed < items.size(); ++FIndexed) {
            T* document = static_cast<T*>(items[FIndexed]);
            if (!FIndex.emplace(document->Id, document).second)
                ++FDuplicates;
        }
    }
    void DropIndex() const {
        FIndex.clear();
        FIndexed = 0;
        FDuplicates = 0;
    }

    int MergeElements(const json_t* Documents) {
        // Through the list's index, which keeps the first document of each id, as FindById finds it.
        int added = 0;
        for (size_t i = 0; i < json_array_size(Documents); ++i) {
            const json_t* element = json_array_get(Documents, i);
            const auto id = uint32_t(JsonGetInteger(element, "id"));
            if (T* found = FindById(id)) {
                found->UpdateFromJson(element);
                continue;
            }
            T* document = this->AddNewItem();
            document->LoadFromJson(element);
            ++added;
        }
        return added;
    }

    // Records what RemoveDocuments takes out, for the pairs of documents kept with other lists. The log
    // is bounded; trimming it is a take-out that is not logged.
    void LogTakeOut(const std::vector<TBasicDataObject*>& Taken) {
        ++FTakeOuts;
        if (FTakeOutLog.size() + Taken.size() > std::max<size_t>(4096, this->FItems.size() / 4)) {
            FTakeOutLog.clear();
            FLoggedSince = FTakeOuts;
            return;
        }
        for (const TBasicDataObject* item : Taken)
            FTakeOutLog.push_back({FTakeOuts, item});
    }
    // Whether every take-out after the count Since is in the log.
    bool TakeOutsLoggedSince(uint64_t Since) const { return Since >= FLoggedSince; }
    // The documents logged as taken out after the count Since.
    std::unordered_set<const TBasicDataObject*> TakenOutSince(uint64_t Since) const {
        std::unordered_set<const TBasicDataObject*> taken;
        for (auto at = FTakeOutLog.rbegin(); at != FTakeOutLog.rend() && at->first > Since; ++at)
            taken.insert(at->second);
        return taken;
    }

    // Brings FShared (pairs with Other) up to date.
    void CatchUpShared(const TDocumentsList& Other) const {
        TShared& shared = FShared;
        // Pairs of documents taken out go first: an address freed since may be a new document's.
        const auto ownTaken = TakenOutSince(shared.OwnTakeOuts);
        const auto otherTaken = Other.TakenOutSince(shared.OtherTakeOuts);
        if (!ownTaken.empty() || !otherTaken.empty()) {
            auto& pairs = shared.Pairs;
            size_t kept = 0;
            for (size_t i = 0; i < pairs.size(); ++i) {
                if (ownTaken.count(pairs[i].Own) || otherTaken.count(pairs[i].Other))
                    shared.Ids.erase(pairs[i].Id);
                else
                    pairs[kept++] = pairs[i];
            }
            pairs.resize(kept);
        }
        // Those appended since are among the last (appends since) documents of each list.
        const auto catchUp = [&](const std::vector<TBasicDataObject*>& Items, uint32_t Since, uint32_t Now, bool Own) {
            const size_t count = std::min<size_t>(uint32_t(Now - Since), Items.size());
            for (size_t i = Items.size() - count; i < Items.size(); ++i)
                shared.Add(static_cast<T*>(Items[i]), *this, Other, Own);
        };
        catchUp(this->FItems, shared.OwnAppends, this->FAppends, true);
        catchUp(Other.FItems, shared.OtherAppends, Other.FAppends, false);
    }

    struct TShared {
        uint64_t With = 0;                         // serial of the other list
        uint32_t OwnAppends = 0, OtherAppends = 0; // counted as FAppends is
        uint64_t OwnTakeOuts = 0, OtherTakeOuts = 0;
        uint64_t OwnIdWrites = 0, OtherIdWrites = 0;
        std::vector<TSharedPair> Pairs;
        std::unordered_set<uint32_t> Ids;
        // Document is of this list (Own) or of Other; its counterpart is looked up in the other one.
        void Add(T* Document, const TDocumentsList& This, const TDocumentsList& Other, bool Own) {
            const uint32_t id = Document->Id;
            T* counterpart = Own ? Other.FindById(id) : This.FindById(id);
            if (counterpart && Ids.insert(id).second)
                Pairs.push_back(Own ? TSharedPair{id, Document, counterpart} : TSharedPair{id, counterpart, Document});
        }
    };
    static uint64_t NextSerial() {
        static std::atomic<uint64_t> serial{0};
        return ++serial;
    }
    const uint64_t FSerial = NextSerial(); // tells lists apart, also one made where another was freed
    mutable TShared FShared;

    mutable std::unordered_map<uint32_t, T*> FIndex; // id -> the first document of that id
    mutable size_t FIndexed = 0;
    mutable size_t FDuplicates = 0; // indexed documents whose id an earlier one has

    uint64_t FIdWrites = 0;    // ids written to documents the index or pairs may cover, over the list's life
    uint64_t FTakeOuts = 0;    // take-outs over the list's life
    uint64_t FLoggedSince = 0; // the take-outs after this count are all in the log
    std::vector<std::pair<uint64_t, const TBasicDataObject*>> FTakeOutLog; // take-out count, document
};

} // namespace Xovdataspace
