// The library's list of item pointers with optional ownership, and its cursor. Shells, sections,
// lines and headers all live in these lists; indices stay stable because freeing may only null a slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace WordhallLink {

template <typename T> class CommonIterator;

// Holds raw item pointers. When ownsItems is true, Delete and Clear free the items, while
// ExtractAt and Detach never do. Copy construction and copy assignment are deleted, so two
// containers never silently share items that both would free; Assign deep-copies instead.
template <typename T> class CommonContainer {
public:
    CommonContainer() = default;
    CommonContainer(const CommonContainer&) = delete;
    CommonContainer& operator=(const CommonContainer&) = delete;

    // Ownership follows the source; the items become deep copies of the source's.
    virtual CommonContainer& Assign(const CommonContainer& other) {
        // Without this early return, Clear would free the items before AppendCopies reads them.
        if (&other == this)
            return *this;
        // The flag is taken before Clear runs, so the source's ownership decides whether the items
        // already held are freed.
        ownsItems = other.ownsItems;
        Clear();
        AppendCopies(other);
        return *this;
    }
    virtual CommonContainer& Assign(const CommonContainer* other) { return Assign(*other); }
    // Each copy goes through Add, so a container with a unique-name rule keeps it.
    virtual uint32_t AppendCopies(const CommonContainer& other) {
        // Null slots stay null. Every other item is copied with T's copy constructor and passed
        // through the virtual Add.
        for (T* item : other.items)
            Add(item ? new T(*item) : nullptr);
        // Returns the source's count, whatever Add made of each copy.
        return other.Count();
    }
    virtual ~CommonContainer() { Clear(); }

    virtual int IndexOf(const T* item) const {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == item)
                return static_cast<int>(i);
        return -1;
    }
    // The item lands exactly at the (clamped) new index, in both directions.
    virtual bool Move(const T* item, uint32_t newIndex) {
        const int from = IndexOf(item);
        if (from < 0)
            return false;
        // The clamp uses the last index before the erase, which equals the size after it, so the
        // insert stays in range. For example, with [a,b,c], Move(a, 9) clamps to 2, the erase
        // gives [b,c] and the insert gives [b,c,a].
        if (newIndex > static_cast<uint32_t>(LastIndex()))
            newIndex = static_cast<uint32_t>(LastIndex());
        T* moving = items[from];
        items.erase(items.begin() + from);
        items.insert(items.begin() + newIndex, moving);
        return true;
    }
    virtual CommonIterator<T> First() { return CommonIterator<T>(this, 0); }
    virtual CommonIterator<T> Last() { return CommonIterator<T>(this, LastIndex()); }
    virtual uint32_t Count() const { return static_cast<uint32_t>(items.size()); }
    // This is -1 for an empty container, so Last() then yields an iterator at -1.
    virtual int LastIndex() const { return static_cast<int>(items.size()) - 1; }
    virtual void SetOwnsItems(bool owns) { ownsItems = owns; }
    virtual bool GetOwnsItems() const { return ownsItems; }
    virtual int Add(T* item) {
        items.push_back(item);
        return LastIndex();
    }
    // An index at or past Count appends rather than failing.
    virtual void Insert(uint32_t index, T* item) {
        if (index < Count())
            items.insert(items.begin() + index, item);
        else
            items.push_back(item);
    }
    virtual bool Remove(const T* item) {
        const int i = IndexOf(item);
        if (i < 0)
            return false;
        return Delete(static_cast<uint32_t>(i));
    }
    // Removes the slot, so later items shift down by one. The item is freed only when the
    // container owns it.
    virtual bool Delete(uint32_t index) {
        if (index >= Count())
            return false;
        T* item = items[index];
        items.erase(items.begin() + index);
        if (ownsItems)
            delete item;
        return true;
    }
    virtual bool Extract(const T* item) {
        const int i = IndexOf(item);
        return i >= 0 && ExtractAt(static_cast<uint32_t>(i));
    }
    virtual bool ExtractAt(uint32_t index) {
        if (index >= Count())
            return false;
        // The item is not freed; the caller takes it over.
        items.erase(items.begin() + index);
        return true;
    }
    // Keeps the slot as null, so later indices do not move. The item is never freed here.
    virtual bool Detach(uint32_t index) {
        if (index >= Count())
            return false;
        items[index] = nullptr;
        return true;
    }
    virtual bool MoveTo(const T* item, const T* target) {
        const int from = IndexOf(item);
        const int to = IndexOf(target);
        if (from < 0 || to < 0)
            return false;
        return MoveIndex(static_cast<uint32_t>(from), static_cast<uint32_t>(to));
    }
    virtual bool MoveToIndex(const T* item, uint32_t index) {
        const int from = IndexOf(item);
        return from >= 0 && MoveIndex(static_cast<uint32_t>(from), index);
    }
    // Towards the front the item lands at `to`; towards the back just before the item that was there.
    virtual bool MoveIndex(uint32_t from, uint32_t to) {
        // A null slot at either end refuses the move.
        if (from == to || from >= Count() || to >= Count() || !items[from] || !items[to])
            return false;
        // The insert comes first, which pushes the source one place right when it lies behind
        // `to`, hence from + 1. With [a,b,c,d], MoveIndex(3,1) inserts d at 1 to give [a,d,b,c,d],
        // then removes index 4, leaving [a,d,b,c]. MoveIndex(0,2) gives [a,b,a,c,d], then
        // [b,a,c,d].
        Insert(to, items[from]);
        ExtractAt(from > to ? from + 1 : from);
        return true;
    }
    virtual bool Exchange(const T* a, const T* b) {
        const int i = IndexOf(a);
        const int j = IndexOf(b);
        if (i < 0 || j < 0)
            return false;
        std::swap(items[i], items[j]);
        return true;
    }
    // Both containers then hold the same items; only one of them may own them.
    virtual uint32_t AddAll(const CommonContainer& other) {
        // The snapshot keeps the loop valid when other is this container, because Add grows the
        // same vector.
        const std::vector<T*> snapshot = other.items;
        for (T* item : snapshot)
            Add(item);
        return static_cast<uint32_t>(snapshot.size());
    }
    virtual void Clear() {
        // The items are swapped out first, so the container is already empty while the item
        // destructors run.
        std::vector<T*> old;
        old.swap(items);
        if (ownsItems)
            for (T* item : old)
                delete item;
    }

    // An index out of range yields null, just as a detached slot does.
    T* At(uint32_t index) const { return index < Count() ? items[index] : nullptr; }
    void SetAt(uint32_t index, T* item) {
        if (index < Count())
            items[index] = item;
    }

protected:
    // For copies made by derived classes: the source's items, deep-copied, with its ownership.
    void CopyItemsFrom(const CommonContainer& other) {
        // Nothing is cleared here; the copies are appended to whatever the container already
        // holds.
        ownsItems = other.ownsItems;
        for (T* item : other.items)
            items.push_back(item ? new T(*item) : nullptr);
    }

private:
    std::vector<T*> items;
    bool ownsItems = true;
};

// Stores an index, not an item, so inserts and removals in the container show up as shifted
// positions. The container must outlive the iterator.
template <typename T> class CommonIterator {
public:
    CommonIterator(CommonContainer<T>* container, int index) : index(index), container(container) {}
    virtual ~CommonIterator() = default;

    virtual void AssignItem(CommonIterator& other) {
        if (&other == this)
            return;
        Normalize();
        container->SetAt(static_cast<uint32_t>(index), other.Current());
    }
    virtual void SetItem(T* item) {
        Normalize();
        container->SetAt(static_cast<uint32_t>(index), item);
    }
    virtual T* Current() {
        Normalize();
        return index < 0 ? nullptr : container->At(static_cast<uint32_t>(index));
    }
    virtual T* Item() {
        Normalize();
        // On an empty container the index is -1, which converts to the largest uint32_t; At
        // rejects that, so this also yields null.
        return container->At(static_cast<uint32_t>(index));
    }
    // On an empty container Normalize sets -1, which equals LastIndex, so the call returns false.
    virtual bool Next() {
        Normalize();
        if (index >= container->LastIndex())
            return false;
        ++index;
        return true;
    }
    virtual bool Prev() {
        // Without a Normalize, both 0 and -1 return false here.
        if (index < 1)
            return false;
        --index;
        return true;
    }
    // All comparisons look at the indices alone, never at which container an iterator belongs to.
    virtual bool Equals(const CommonIterator& other) const { return index == other.index; }
    virtual bool NotEquals(const CommonIterator& other) const { return index != other.index; }
    virtual bool Greater(const CommonIterator& other) const { return index > other.index; }
    virtual bool Less(const CommonIterator& other) const { return index < other.index; }
    virtual bool GreaterOrEqual(const CommonIterator& other) const { return index >= other.index; }
    virtual bool LessOrEqual(const CommonIterator& other) const { return index <= other.index; }
    virtual bool IsFirst() const { return index == 0; }
    virtual bool IsLast() const { return index == container->LastIndex(); }
    virtual int Index() const { return index; }

private:
    // Only the empty case and negative indices are corrected. An index past the end stays as it
    // is, and At then returns null for it.
    void Normalize() {
        if (container->Count() == 0)
            index = -1;
        else if (index < 0)
            index = 0;
    }

    int index;
    CommonContainer<T>* container;
};

} // namespace WordhallLink
