// Sorting the offers list's rows.
#include "listsort.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

using namespace Xovdataspace;

namespace Offerslist {

namespace {

// Dates compare at the millisecond, as CompareDateTime does; one integer per row keeps the comparison
// transitive.
int64_t DateKey(TDateTime Value) {
    return std::llround(Value * 86400000.0);
}

// The date a date column compares, or 0 for other columns.
int64_t SortNumber(const TBasicDataObject* Row, int Kind, int Column) {
    auto* row = const_cast<TBasicDataObject*>(Row);
    if (const TOffer* offer = AsOffer(row, Kind))
        return Column == 3 ? DateKey(offer->AddedOn) : Column == 4 ? DateKey(offer->SubmissionDeadline) : 0;
    if (const TResult* result = AsResult(row, Kind))
        return Column == 3 ? DateKey(result->AddedOn) : 0;
    if (const TClipboardItem* item = AsClipboardItem(row, Kind))
        return Column == 2 ? DateKey(item->GetAddedOn()) : 0;
    return 0;
}

// Which cache a text column uses.
int TextField(int Kind, int Column) {
    if (Kind == vkClipboard)
        return Column == 1 ? 2 : 3;
    return Column == 1 ? 0 : 1;
}

struct TSortEntry {
    int64_t Number; // the date, or the text's rank
    uint32_t Id;
    TBasicDataObject* Row;
};

// The rows of a view are of its type (the rows are built for it), so the id needs no type test.
uint32_t TypedRowId(const TBasicDataObject* Row, int Kind) {
    switch (Kind) {
    case vkOffers:
        return static_cast<const TOffer*>(Row)->Id;
    case vkResults:
        return static_cast<const TResult*>(Row)->Id;
    case vkClipboard:
        return static_cast<const TClipboardItem*>(Row)->Id;
    default:
        return RowId(Row);
    }
}

// The text a column of offers or results compares, without a copy; null for the clipboard's texts,
// which are made for the comparison.
const QString* DirectText(const TBasicDataObject* Row, int Kind, int Column) {
    if (Kind == vkOffers) {
        const auto* offer = static_cast<const TOffer*>(Row);
        return Column == 1 ? &offer->Subject : &offer->Region;
    }
    if (Kind == vkResults) {
        const auto* result = static_cast<const TResult*>(Row);
        return Column == 1 ? &result->Subject : &result->Region;
    }
    return nullptr;
}

} // namespace

QString SortText(const TBasicDataObject* Row, int Kind, int Column) {
    auto* row = const_cast<TBasicDataObject*>(Row);
    if (const TOffer* offer = AsOffer(row, Kind))
        return Column == 1 ? offer->Subject : Column == 2 ? offer->Region : QString();
    if (const TResult* result = AsResult(row, Kind))
        return Column == 1 ? result->Subject : Column == 2 ? result->Region : QString();
    if (const TClipboardItem* item = AsClipboardItem(row, Kind))
        return Column == 1 ? item->GetSubject() : Column == 3 ? item->Note : QString();
    return {};
}

TRowSorter::TRowSorter(const QLocale& Locale) : FCollator(Locale) {
    FCollator.setCaseSensitivity(Qt::CaseSensitive);
    FCollator.setNumericMode(false);
}

bool TRowSorter::HasColumn(int Kind, int Column) {
    switch (Kind) {
    case vkOffers:
        return Column >= 0 && Column <= 4;
    case vkResults:
    case vkClipboard:
        return Column >= 0 && Column <= 3;
    default:
        return false;
    }
}

bool TRowSorter::IsTextColumn(int Kind, int Column) {
    if (Kind == vkClipboard)
        return Column == 1 || Column == 3;
    return (Kind == vkOffers || Kind == vkResults) && (Column == 1 || Column == 2);
}

int TRowSorter::CompareRows(const TBasicDataObject* A, const TBasicDataObject* B, int Kind, int Column) const {
    if (!HasColumn(Kind, Column))
        return 0;
    if (Column == 0)
        return CompareValues(RowId(A), RowId(B));
    if (IsTextColumn(Kind, Column)) {
        const int result = FCollator.compare(SortText(A, Kind, Column), SortText(B, Kind, Column));
        return result < 0 ? -1 : (result > 0 ? 1 : 0);
    }
    return CompareValues(SortNumber(A, Kind, Column), SortNumber(B, Kind, Column));
}

TRowSorter::TCachedKey& TRowSorter::KeyOf(TKeyCache& Cache, const void* Row, const QString& Text,
                                          std::vector<TCachedKey*>& Added) {
    auto found = Cache.Keys.find(Row);
    if (found == Cache.Keys.end()) {
        TCachedKey& key = Cache.Keys.emplace(Row, TCachedKey{Text, 0, Row}).first->second;
        Added.push_back(&key);
        return key;
    }
    Refresh(Cache, found->second, Text, Added);
    return found->second;
}

void TRowSorter::Refresh(TKeyCache& Cache, TCachedKey& Key, const QString& Text, std::vector<TCachedKey*>& Added) {
    // The address may belong to another object than the one the key was made for; the text decides. A
    // text the object still shares with the key is the same without a look at its characters.
    if (Key.Text.constData() == Text.constData() && Key.Text.size() == Text.size())
        return;
    const bool same = Key.Text == Text;
    // Shared from now on either way, so the characters the sort remembers by address stay alive.
    Key.Text = Text;
    if (same)
        return;
    // Out of the order by its old rank (equal texts share one, so among those by address), then ranked
    // as a new one.
    auto& ordered = Cache.Ordered;
    const auto byRank = [](const TCachedKey* A, uint64_t Rank) { return A->Rank < Rank; };
    auto at = std::lower_bound(ordered.begin(), ordered.end(), Key.Rank, byRank);
    while (at != ordered.end() && (*at)->Rank == Key.Rank && *at != &Key)
        ++at;
    if (at != ordered.end() && *at == &Key)
        ordered.erase(at);
    else
        Cache.NeedsRanking = true;
    Added.push_back(&Key);
}

namespace {
// Room between neighbouring ranks, so that keys added later fit between them.
constexpr uint64_t RankGap = uint64_t(1) << 32;
} // namespace

void TRowSorter::RankAll(TKeyCache& Cache) {
    ++Cache.Generation;
    // Every text's collation key at once, for the one sort that ranks them; dropped right after.
    std::vector<std::pair<QCollatorSortKey, TCachedKey*>> sorted;
    sorted.reserve(Cache.Keys.size());
    for (auto& [row, key] : Cache.Keys)
        sorted.emplace_back(FCollator.sortKey(key.Text), &key);
    std::sort(sorted.begin(), sorted.end(), [](const auto& A, const auto& B) { return A.first.compare(B.first) < 0; });
    Cache.Ordered.clear();
    Cache.Ordered.reserve(sorted.size());
    uint64_t rank = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i == 0 || sorted[i - 1].first.compare(sorted[i].first) != 0)
            rank += RankGap;
        sorted[i].second->Rank = rank;
        Cache.Ordered.push_back(sorted[i].second);
    }
    Cache.NeedsRanking = false;
}

void TRowSorter::Rank(TKeyCache& Cache, std::vector<TCachedKey*>& Added) {
    // Inserting one text costs a binary search of collations and a move of the ordered pointers; past a
    // sixteenth of the kept texts one ranking of them all is cheaper.
    if (Cache.NeedsRanking || Added.size() * 16 > Cache.Ordered.size()) {
        RankAll(Cache);
        return;
    }
    for (TCachedKey* key : Added) {
        const auto at = std::lower_bound(
            Cache.Ordered.begin(), Cache.Ordered.end(), key,
            [this](const TCachedKey* A, const TCachedKey* B) { return FCollator.compare(A->Text, B->Text) < 0; });
        if (at != Cache.Ordered.end() && FCollator.compare((*at)->Text, key->Text) == 0) {
            key->Rank = (*at)->Rank;
        } else {
            const uint64_t low = at == Cache.Ordered.begin() ? 0 : (*std::prev(at))->Rank;
            const uint64_t high = at == Cache.Ordered.end() ? low + 2 * RankGap : (*at)->Rank;
            if (high - low < 2) {
                Cache.Ordered.insert(at, key);
                RankAll(Cache);
                return;
            }
            key->Rank = low + (high - low) / 2;
        }
        Cache.Ordered.insert(at, key);
    }
}

void TRowSorter::Prune(TKeyCache& Cache, const TRows& Rows) {
    // Keys of rows no longer listed go once they outnumber the listed ones, so the cache stays in
    // proportion to the list however many refreshes replace its documents.
    if (Cache.Keys.size() <= 2 * Rows.size() + 1024)
        return;
    const std::unordered_set<const void*> listed(Rows.begin(), Rows.end());
    std::erase_if(Cache.Ordered, [&listed](const TCachedKey* Key) { return !listed.count(Key->Row); });
    std::erase_if(Cache.Keys, [&listed](const auto& Entry) { return !listed.count(Entry.first); });
}

void TRowSorter::Sort(TRows& Rows, int Kind, int Column, bool Ascending) {
    if (Rows.size() < 2 || !HasColumn(Kind, Column))
        return;
    const bool text = IsTextColumn(Kind, Column);
    TKeyCache* cache = text ? &FKeys[TextField(Kind, Column)] : nullptr;
    std::vector<TSortEntry> entries;
    entries.reserve(Rows.size());
    std::vector<TCachedKey*> keys, added;
    std::vector<const void*> order;
    std::vector<const QChar*> data;
    std::vector<qsizetype> sizes;
    std::vector<uint64_t> ranks;
    std::vector<bool> known;
    if (text) {
        keys.reserve(Rows.size());
        order.assign(Rows.begin(), Rows.end());
        data.reserve(Rows.size());
        sizes.reserve(Rows.size());
        ranks.assign(Rows.size(), 0);
        known.assign(Rows.size(), false);
        cache->Keys.reserve(Rows.size());
    }
    const bool ranksValid = text && cache->LastGeneration == cache->Generation;
    QString holder;
    for (size_t i = 0; i < Rows.size(); ++i) {
        TBasicDataObject* row = Rows[i];
        entries.push_back(TSortEntry{0, TypedRowId(row, Kind), row});
        if (text) {
            const QString* rowText = DirectText(row, Kind, Column);
            if (!rowText) {
                holder = SortText(row, Kind, Column);
                rowText = &holder;
            }
            data.push_back(rowText->constData());
            sizes.push_back(rowText->size());
            if (i < cache->LastRows.size() && cache->LastRows[i] == row) {
                if (ranksValid && cache->LastData[i] == data.back() && cache->LastSizes[i] == sizes.back()) {
                    ranks[i] = cache->LastRanks[i];
                    known[i] = true;
                } else {
                    Refresh(*cache, *cache->LastKeys[i], *rowText, added);
                }
                keys.push_back(cache->LastKeys[i]);
            } else {
                keys.push_back(&KeyOf(*cache, row, *rowText, added));
            }
            // A text made for the comparison alone lives in the key it now shares.
            if (rowText == &holder)
                data.back() = keys.back()->Text.constData();
        } else if (Column != 0) {
            entries.back().Number = SortNumber(row, Kind, Column);
        }
    }
    if (text) {
        const uint64_t generation = cache->Generation;
        Rank(*cache, added);
        const bool renumbered = cache->Generation != generation;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (renumbered || !known[i] || cache->NeedsRanking)
                ranks[i] = keys[i]->Rank;
            entries[i].Number = int64_t(ranks[i]);
        }
    }
    const auto threeWay = [](const TSortEntry& A, const TSortEntry& B) {
        int result = CompareValues(A.Number, B.Number);
        if (result == 0)
            result = CompareValues(A.Id, B.Id);
        if (result == 0)
            result = std::less<const void*>()(A.Row, B.Row) ? -1 : (A.Row == B.Row ? 0 : 1);
        return result;
    };
    if (Ascending)
        std::sort(entries.begin(), entries.end(),
                  [&threeWay](const TSortEntry& A, const TSortEntry& B) { return threeWay(A, B) < 0; });
    else
        std::sort(entries.begin(), entries.end(),
                  [&threeWay](const TSortEntry& A, const TSortEntry& B) { return threeWay(A, B) > 0; });
    for (std::size_t i = 0; i < entries.size(); ++i)
        Rows[i] = entries[i].Row;
    if (cache) {
        // Pruning keeps the keys of the rows just sorted, so the remembered ones stay valid.
        Prune(*cache, Rows);
        cache->LastRows = std::move(order);
        cache->LastKeys = std::move(keys);
        cache->LastData = std::move(data);
        cache->LastSizes = std::move(sizes);
        cache->LastRanks = std::move(ranks);
        cache->LastGeneration = cache->Generation;
    }
}

std::size_t TRowSorter::CachedKeyCount() const {
    std::size_t count = 0;
    for (const TKeyCache& cache : FKeys)
        count += cache.Keys.size();
    return count;
}

void TRowSorter::ForgetKeys() {
    for (TKeyCache& cache : FKeys) {
        cache.Keys.clear();
        cache.Ordered.clear();
        cache.LastRows.clear();
        cache.LastKeys.clear();
        cache.LastData.clear();
        cache.LastSizes.clear();
        cache.LastRanks.clear();
    }
}

} // namespace Offerslist
