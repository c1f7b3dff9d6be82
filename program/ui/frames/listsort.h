// The order of the offers list's rows: three-way comparison by the sort column of the view kind, and a
// sort that compares texts through their ranks in the collation order, kept between rebuilds, so that
// sorting 200,000 rows by subject does not collate texts pairwise again and again.
#pragma once

#include "listrows.h"

#include <QCollator>
#include <QLocale>

#include <unordered_map>

namespace Offerslist {

// Three-way comparison of two unsigned values: the signed difference of two ids wraps for ids more
// than 2^31 apart and would give a comparison that is no order.
template <class T> int CompareValues(T A, T B) {
    return A < B ? -1 : (A > B ? 1 : 0);
}

class TRowSorter {
public:
    // Texts compare case-sensitively in the locale's order (Polish: "ą" after "a", "ł" after "l").
    explicit TRowSorter(const QLocale& Locale = QLocale());

    // Rows of the view kind (all of its type, as BuildRows makes them) in the column's order, descending
    // unless Ascending. Rows that compare equal
    // are ordered by id, then by address, so the comparison stays a strict weak order and the result
    // does not depend on the rows' previous order. A column the view does not have leaves Rows alone.
    void Sort(TRows& Rows, int Kind, int Column, bool Ascending);

    // The comparison the sort applies, ascending, before ties are broken: -1, 0 or 1.
    int CompareRows(const Xovdataspace::TBasicDataObject* A, const Xovdataspace::TBasicDataObject* B, int Kind,
                    int Column) const;

    // Whether the column of the view kind compares texts.
    static bool IsTextColumn(int Kind, int Column);
    // Whether the view kind has the column.
    static bool HasColumn(int Kind, int Column);

    // Kept ranks of texts; forgetting them costs only time.
    std::size_t CachedKeyCount() const;
    void ForgetKeys();

private:
    // What a row's text ranks as. Only the rank is kept: a collation key costs hundreds of bytes a row,
    // so keys are made only to rank many texts at once and dropped afterwards, and a few texts new to
    // the cache are collated against the ranked ones directly.
    struct TCachedKey {
        QString Text; // the text the rank was found for; a changed text is ranked anew
        // Position in the collation order of every kept text; equal texts share it. Comparing two ranks
        // is what the sort does, so a rebuild collates only the texts it has not seen before.
        uint64_t Rank = 0;
        const void* Row = nullptr;
    };
    // Keys by the row's address for one text field, and the same keys in collation order.
    struct TKeyCache {
        std::unordered_map<const void*, TCachedKey> Keys;
        std::vector<TCachedKey*> Ordered;
        bool NeedsRanking = false;
        // The rows of the last sort in the order it was given them, with their keys: a rebuild gives
        // the rows in the same order again, so most keys are found by position, without a hash lookup.
        std::vector<const void*> LastRows;
        std::vector<TCachedKey*> LastKeys;
        // Where each of those texts' characters lay, and its rank: a row whose text still lies there
        // (the kept key shares it, so it cannot have been freed and replaced) takes its rank from here,
        // without a visit to its key. Valid while no full ranking renumbered the keys.
        std::vector<const QChar*> LastData;
        std::vector<qsizetype> LastSizes;
        std::vector<uint64_t> LastRanks;
        uint64_t Generation = 0; // counts full rankings
        uint64_t LastGeneration = 0;
    };

    TCachedKey& KeyOf(TKeyCache& Cache, const void* Row, const QString& Text, std::vector<TCachedKey*>& Added);
    // Takes the row's text into its kept key; a changed text leaves the order and is ranked anew (Added).
    void Refresh(TKeyCache& Cache, TCachedKey& Key, const QString& Text, std::vector<TCachedKey*>& Added);
    // Ranks new keys among the ranked ones, or ranks every key again when that is cheaper or no gap is left.
    void Rank(TKeyCache& Cache, std::vector<TCachedKey*>& Added);
    void RankAll(TKeyCache& Cache);
    void Prune(TKeyCache& Cache, const TRows& Rows);

    QCollator FCollator;
    // Subject, region, clipboard subject, note.
    TKeyCache FKeys[4];
};

// The text a text column compares (empty for other columns).
QString SortText(const Xovdataspace::TBasicDataObject* Row, int Kind, int Column);

} // namespace Offerslist
