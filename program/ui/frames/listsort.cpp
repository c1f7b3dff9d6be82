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
    int64_t Number;
    const QCollatorSortKey* Key;
    uint32_t Id;
    TBasicDataObject* Row;
};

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

const QCollatorSortKey& TRowSorter::KeyOf(TKeyCache& Cache, const void* Row, const QString& Text) {
    auto found = Cache.find(Row);
    if (found == Cache.end())
        return Cache.emplace(Row, TCachedKey{Text, FCollator.sortKey(Text)}).first->second.Key;
    // The address may belong to another object than the one the key was made for; the text decides.
    if (found->second.Text != Text) {
        found->second.Text = Text;
        found->second.Key = FCollator.sortKey(Text);
    }
    return found->second.Key;
}

void TRowSorter::Prune(TKeyCache& Cache, const TRows& Rows) {
    // Keys of rows no longer listed go once they outnumber the listed ones, so the cache stays in
    // proportion to the list however many refreshes replace its documents.
    if (Cache.size() <= 2 * Rows.size() + 1024)
        return;
    const std::unordered_set<const void*> listed(Rows.begin(), Rows.end());
    for (auto it = Cache.begin(); it != Cache.end();)
        it = listed.count(it->first) ? std::next(it) : Cache.erase(it);
}

void TRowSorter::Sort(TRows& Rows, int Kind, int Column, bool Ascending) {
    if (Rows.size() < 2 || !HasColumn(Kind, Column))
        return;
    const bool text = IsTextColumn(Kind, Column);
    TKeyCache* cache = text ? &FKeys[TextField(Kind, Column)] : nullptr;
    std::vector<TSortEntry> entries;
    entries.reserve(Rows.size());
    for (TBasicDataObject* row : Rows) {
        TSortEntry entry{0, nullptr, RowId(row), row};
        if (text)
            entry.Key = &KeyOf(*cache, row, SortText(row, Kind, Column));
        else if (Column != 0)
            entry.Number = SortNumber(row, Kind, Column);
        entries.push_back(entry);
    }
    const auto threeWay = [text](const TSortEntry& A, const TSortEntry& B) {
        int result = text ? A.Key->compare(*B.Key) : CompareValues(A.Number, B.Number);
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
    if (cache)
        Prune(*cache, Rows);
}

std::size_t TRowSorter::CachedKeyCount() const {
    std::size_t count = 0;
    for (const TKeyCache& cache : FKeys)
        count += cache.size();
    return count;
}

void TRowSorter::ForgetKeys() {
    for (TKeyCache& cache : FKeys)
        cache.clear();
}

} // namespace Offerslist
