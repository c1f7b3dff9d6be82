// Owning lists of data objects: the untyped base and the template that fixes the item class.
#pragma once

#include "dataobject.h"

#include <cstdint>
#include <iterator>
#include <vector>

namespace Xovdataspace {

// Holds its items in insertion order and owns them; see the ownership rule in dataobject.h for what
// happens to an item that leaves the list.
class TDataObjectsList : public TBasicDataObject {
public:
    explicit TDataObjectsList(TBasicDataObject* AOwner = nullptr) : TBasicDataObject(AOwner) {}
    ~TDataObjectsList() override;

    // Item count, then every item in list order.
    void SaveToStream(TArchiveWriter& Stream) const override;
    // Clear, then the records. On a fault the items read before it stay, and the record being read is
    // dropped, since it would be saved back as if it were whole: only an account or a profile whose own
    // fields were whole and whose fault lies inside one of its lists stays, with the whole records read.
    void LoadFromStream(TArchiveReader& Stream, const QByteArray& VersionSign) override;
    // A JSON array rebuilds the list; null or any other value changes nothing.
    void LoadFromJson(const json_t* Value) override;
    void UpdateFromJson(const json_t*) override {}
    // From a list of the same class: Clear, then a copy of every source item.
    void Assign(const TBasicDataObject* Source) override;

    virtual int Count() const { return int(FItems.size()); }
    virtual TBasicDataObject* GetObject(unsigned Index) const;
    virtual void Clear();
    virtual void Add(TBasicDataObject* Item) = 0;
    virtual TBasicDataObject* AddNew() = 0;
    // Take the item out (it is retired, not freed); false when it is not in the list.
    virtual bool Remove(TBasicDataObject* Item);
    virtual bool Delete(unsigned Index);
    // Position of this very object, or -1.
    virtual int IndexOf(const TBasicDataObject* Item) const;

    const std::vector<TBasicDataObject*>& Objects() const { return FItems; }

protected:
    // Whether an item read only in part stays in the list (lists of records that hold other records).
    virtual bool KeepsPartlyReadItems() const { return false; }

    // Appends an item the list already owns (created by it or accepted by Add).
    void Append(TBasicDataObject* Item) {
        FItems.push_back(Item);
        ++FAppends;
    }
    // Called after items have been taken out of FItems, for lists that keep something derived from it.
    virtual void ItemsTakenOut() {}
    // Items appended over the list's life: those appended since a count was taken are among the last
    // (FAppends - count) items, whatever was taken out meanwhile. Counted modulo 2^32, which is exact for
    // any count taken fewer than four billion appends ago; 32 bits, declared first, fill the gap the base
    // class leaves, so every document's lists of attachments and associations are 8 bytes smaller.
    uint32_t FAppends = 0;
    std::vector<TBasicDataObject*> FItems;
};

template <class T> class TDataItemsList : public TDataObjectsList {
public:
    using TDataObjectsList::TDataObjectsList;

    // Accepts only items of class T. An item already in the list changes nothing (not even its Owner);
    // otherwise it becomes this list's and is appended. It is not taken out of any other list.
    void Add(TBasicDataObject* Item) override {
        auto* item = dynamic_cast<T*>(Item);
        if (!item || IndexOf(item) >= 0)
            return;
        ReinstateObject(item);
        item->Owner = this;
        Append(item);
    }
    TBasicDataObject* AddNew() override { return AddNewItem(); }
    // Null for an index out of range.
    virtual T* GetItem(int Index) const {
        return Index < 0 || Index >= Count() ? nullptr : static_cast<T*>(FItems[size_t(Index)]);
    }
    virtual T* AddNewItem() {
        auto* item = new T(this);
        Append(item);
        return item;
    }

    // Typed iteration: for (TOffer* offer : *list).
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;
        explicit const_iterator(std::vector<TBasicDataObject*>::const_iterator At) : FAt(At) {}
        T* operator*() const { return static_cast<T*>(*FAt); }
        const_iterator& operator++() {
            ++FAt;
            return *this;
        }
        bool operator==(const const_iterator& Other) const { return FAt == Other.FAt; }
        bool operator!=(const const_iterator& Other) const { return FAt != Other.FAt; }

    private:
        std::vector<TBasicDataObject*>::const_iterator FAt;
    };
    const_iterator begin() const { return const_iterator(FItems.cbegin()); }
    const_iterator end() const { return const_iterator(FItems.cend()); }
};

} // namespace Xovdataspace
