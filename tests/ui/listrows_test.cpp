// The offers list without widgets: which documents become rows, the filters, the cell texts, the
// order of the rows in Polish, the control rules and the id sets a refresh compares.
#include "listcontrolstates.h"
#include "listfixture.h"
#include "listrows.h"
#include "listsort.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace Xovdataspace;
using namespace Offerslist;

namespace {

// Reads each row's id through RowId in row order, so the tests can compare both which rows were
// built and in what order as plain id vectors.
std::vector<uint32_t> IdsOf(const TRows& Rows) {
    std::vector<uint32_t> ids;
    for (const TBasicDataObject* row : Rows)
        ids.push_back(RowId(row));
    return ids;
}

// The rows are built at ListDay + 0.7. The expected ids are 1 and 3: header 2 (half a day earlier)
// and full documents 4 and 5 are left out, and full document 1 shares its id with header 1, so
// only the header stands for it.
TEST(ListRows, HeadersOfTheDayThenAssociatedFullDocumentsWithoutTheirDuplicates) {
    TListData data;
    TOffer* header = data.Header(1, QStringLiteral("Budowa drogi"));
    data.Header(2, QStringLiteral("Wczoraj"), ListDay - 0.5);
    TOffer* duplicate = data.Full(1, QStringLiteral("Budowa drogi"));
    TOffer* alone = data.Full(3, QStringLiteral("Tylko pełny dokument"));
    data.Full(4, QStringLiteral("Innego profilu"), ListDay + 0.5, false);
    data.Full(5, QStringLiteral("Innego dnia"), ListDay + 1.2);

    TRows rows;
    // An empty TListFilters lets every row through, so only the view kind, the sources and the
    // moment decide what is listed.
    BuildRows(rows, vkOffers, data.Profile, data.Account->Clipboard, ListDay + 0.7, TListFilters{});

    // The header comes before the full document, and the test checks the exact pointers, so the
    // header object itself is listed, not the full copy.
    EXPECT_EQ(IdsOf(rows), (std::vector<uint32_t>{1, 3}));
    EXPECT_EQ(rows[0], header);
    EXPECT_EQ(rows[1], alone);
    // BuildRows sets IsRead on the rows it lists, so listing a row has that side effect. The
    // duplicate it skips keeps false, which shows that skipped objects are left untouched.
    EXPECT_TRUE(header->IsRead) << "the header of a stored full document counts as read";
    EXPECT_TRUE(alone->IsRead);
    EXPECT_FALSE(duplicate->IsRead) << "the duplicate is not listed, and not touched";
}

// A profile result and an account result associated with the profile are both listed, in id order
// 11 then 12, by the same rules as offers.
TEST(ListRows, ResultsFollowTheSameRules) {
    TListData data;
    TListData::Add(data.Profile->Results, 11, QStringLiteral("Wynik"));
    auto* full = TListData::Add(data.Account->Results, 12, QStringLiteral("Pełny wynik"));
    full->ProfileAssociations->Associate(data.Profile->Id);
    TRows rows;
    // The clipboard list is null here; the results view does not read it.
    BuildRows(rows, vkResults, data.Profile, nullptr, ListDay, TListFilters{});
    EXPECT_EQ(IdsOf(rows), (std::vector<uint32_t>{11, 12}));
    EXPECT_EQ(CellText(rows[0], vkResults, 1), QStringLiteral("Wynik"));
    // CellText checks the row's type against the view kind: a result asked for an offers cell
    // gives an empty string rather than a wrong field.
    EXPECT_EQ(CellText(rows[0], vkOffers, 1), QString()) << "a row of another type fills nothing";
}

// Entries are Entry(id, document type, note). Entry 9 has no stored document, and entry 5 has type
// 0 and is never expected in the output.
TEST(ListRows, TheClipboardListsEveryDayAndMissingDocumentsWhateverTheFilters) {
    TListData data;
    data.Full(1, QStringLiteral("Remont szkoły"), ListDay - 20);
    data.Full(2, QStringLiteral("Dostawa energii"), ListDay - 3);
    data.Entry(1, 1, QStringLiteral("pilne"));
    data.Entry(2, 1);
    data.Entry(9, 1);
    data.Entry(5, 0);

    TListFilters phrase;
    phrase.PhraseFilter = true;
    // "SZKO" matches "szkoły" regardless of case. Document 1 is twenty days before ListDay and
    // still listed, because the clipboard view ignores the day.
    phrase.Phrase = QStringLiteral("SZKO");
    TRows rows;
    BuildRows(rows, vkClipboard, nullptr, data.Account->Clipboard, ListDay, phrase);
    EXPECT_EQ(IdsOf(rows), (std::vector<uint32_t>{1, 9}));
    EXPECT_EQ(CellText(rows[1], vkClipboard, 1), QStringLiteral("???"));
    EXPECT_EQ(CellText(rows[1], vkClipboard, 2), QStringLiteral("???"));
    EXPECT_EQ(CellText(rows[0], vkClipboard, 1), QStringLiteral("Remont szkoły"));
    EXPECT_EQ(CellText(rows[0], vkClipboard, 3), QStringLiteral("pilne"));

    TListFilters empty;
    empty.PhraseFilter = true;
    // The same rows vector is reused: BuildRows replaces its contents, so the earlier two rows do
    // not remain.
    BuildRows(rows, vkClipboard, nullptr, data.Account->Clipboard, ListDay, empty);
    // With an empty phrase and the phrase filter on, entry 1 drops out and only the entry without
    // a document is left.
    EXPECT_EQ(IdsOf(rows), (std::vector<uint32_t>{9})) << "an empty phrase matches no subject";
}

// The vector is seeded with the profile pointer, so emptiness afterwards proves BuildRows clears
// the output before giving up. The three cases are offers without a profile, the clipboard without
// a clipboard list, and vkNone.
TEST(ListRows, NoSourceNoRows) {
    TListData data;
    data.Header(1, QStringLiteral("x"));
    TRows rows{data.Profile};
    BuildRows(rows, vkOffers, nullptr, data.Account->Clipboard, ListDay, {});
    EXPECT_TRUE(rows.empty());
    BuildRows(rows, vkClipboard, data.Profile, nullptr, ListDay, {});
    EXPECT_TRUE(rows.empty());
    BuildRows(rows, vkNone, data.Profile, data.Account->Clipboard, ListDay, {});
    EXPECT_TRUE(rows.empty());
}

// The offer has a mixed-case subject with Polish capitals, category 3, a region given as text, and
// is read. Each case changes one filter field from its default and checks whether the offer
// passes.
TEST(ListFilters, EachFilterAlone) {
    TOffer offer;
    offer.Subject = QStringLiteral("Budowa ŁĄCZNIKA drogowego");
    offer.Category = 3;
    offer.Region = QStringLiteral("Mazowieckie");
    offer.IsRead = true;
    struct Case {
        const char* Name;
        TListFilters Filters;
        bool Passes;
    };
    // Builds default filters and applies one change, so each case differs from "none" in that
    // field alone.
    const auto with = [](auto Change) {
        TListFilters filters;
        Change(filters);
        return filters;
    };
    // The phrase matches regardless of case across Polish capitals. Region filters compare
    // RegionAlias with the offer's Region text regardless of case, not the number. Status 1
    // rejects this read offer, status 2 accepts it, and an unknown status 9 filters nothing.
    const Case cases[] = {
        {"none", {}, true},
        {"phrase in other case", with([](TListFilters& f) { f.PhraseFilter = true, f.Phrase = "łącznika"; }), true},
        {"phrase absent", with([](TListFilters& f) { f.PhraseFilter = true, f.Phrase = "most"; }), false},
        {"phrase off ignores text", with([](TListFilters& f) { f.Phrase = "most"; }), true},
        {"category equal", with([](TListFilters& f) { f.Category = 3; }), true},
        {"category other", with([](TListFilters& f) { f.Category = 4; }), false},
        {"region alias", with([](TListFilters& f) { f.Region = 7, f.RegionAlias = "mazowieckie"; }), true},
        {"region other", with([](TListFilters& f) { f.Region = 8, f.RegionAlias = "śląskie"; }), false},
        {"unread only", with([](TListFilters& f) { f.Status = 1; }), false},
        {"read only", with([](TListFilters& f) { f.Status = 2; }), true},
        {"unknown status", with([](TListFilters& f) { f.Status = 9; }), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OfferPassesFilters(&offer, c.Filters), c.Passes) << c.Name;

    // A result with a category filter set still passes, because ResultPassesFilters does not look
    // at Category.
    TResult result;
    result.Subject = offer.Subject;
    EXPECT_TRUE(ResultPassesFilters(&result, with([](TListFilters& f) { f.Category = 4; })))
        << "results have no category";
}

// 100 characters stay as they are. 101 are cut to 100 with "..." appended. Each of CRLF, LF and CR
// becomes one blank, so "a\r\nb" gives "a b" and not two blanks.
TEST(ListCells, NoteTextIsCutAtOneHundredAndLineBreaksBecomeBlanks) {
    EXPECT_EQ(NoteCellText(QString(100, QLatin1Char('a'))), QString(100, QLatin1Char('a')));
    EXPECT_EQ(NoteCellText(QString(101, QLatin1Char('a'))), QString(100, QLatin1Char('a')) + "...");
    EXPECT_EQ(NoteCellText(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("a b c d"));
}

// Id 4294967295 must print as unsigned, not as -1. A SubmissionDeadline equal to ZeroDate gives an
// empty column 4, while the date Header sets in column 3 is still printed.
TEST(ListCells, ZeroDatesAreEmpty) {
    TListData data;
    TOffer* offer = data.Header(4294967295u, QStringLiteral("x"));
    offer->SubmissionDeadline = ZeroDate;
    EXPECT_EQ(CellText(offer, vkOffers, 0), QStringLiteral("4294967295"));
    EXPECT_EQ(CellText(offer, vkOffers, 4), QString());
    EXPECT_FALSE(CellText(offer, vkOffers, 3).isEmpty());
}

// The sorter collates with the Polish locale. Subjects casts every row to TOffer, so it is only
// used on offer rows.
class ListSort : public ::testing::Test {
protected:
    TListData Data;
    TRowSorter Sorter{QLocale(QLocale::Polish, QLocale::Poland)};

    std::vector<QString> Subjects(const TRows& Rows) {
        std::vector<QString> subjects;
        for (TBasicDataObject* row : Rows)
            subjects.push_back(static_cast<TOffer*>(row)->Subject);
        return subjects;
    }
};

// Polish letters sort after their base letters: a before ą, l before ł, and z before ź before ż.
// For otherwise equal texts, lower case comes first ("ab" before "Ab", "lis" before "Lis"). The
// descending sort must give the exact reverse.
TEST_F(ListSort, PolishLettersFollowTheirBaseLettersAndLowerCaseComesFirst) {
    const std::vector<QString> expected = {"ab", "Ab", "ąb", "b", "lis", "Lis", "łódź", "zamek", "źródło", "żaba"};
    TRows rows;
    uint32_t id = 1;
    for (const char* subject : {"żaba", "łódź", "b", "Lis", "ąb", "zamek", "Ab", "lis", "źródło", "ab"})
        rows.push_back(Data.Header(id++, QString::fromUtf8(subject)));
    Sorter.Sort(rows, vkOffers, 1, true);
    EXPECT_EQ(Subjects(rows), expected);
    Sorter.Sort(rows, vkOffers, 1, false);
    EXPECT_EQ(Subjects(rows), std::vector<QString>(expected.rbegin(), expected.rend()));
}

// CompareRows returns exactly -1, 0 or 1. Read as int32, 0x90000000 is -1879048192, so 1 minus it
// is 1879048193, which is positive. Only an unsigned three-way comparison puts id 1 first.
TEST_F(ListSort, IdsCompareThreeWayAcrossTheWholeRange) {
    TOffer* low = Data.Header(1, "a");
    TOffer* high = Data.Header(0x90000000u, "b");
    TOffer* max = Data.Header(0xFFFFFFFFu, "c");
    EXPECT_EQ(Sorter.CompareRows(low, high, vkOffers, 0), -1) << "a signed difference would say 1";
    EXPECT_EQ(Sorter.CompareRows(max, low, vkOffers, 0), 1);
    EXPECT_EQ(Sorter.CompareRows(low, low, vkOffers, 0), 0);
    TRows rows{high, max, low};
    Sorter.Sort(rows, vkOffers, 0, true);
    EXPECT_EQ(IdsOf(rows), (std::vector<uint32_t>{1, 0x90000000u, 0xFFFFFFFFu}));
}

TEST_F(ListSort, EqualKeysGiveOneOrderWhateverTheStartingOrder) {
    // Many rows share a subject and a date: the comparison must stay a strict weak order, and the
    // result must not depend on where the rows started.
    TRows rows;
    // 300 rows all have the same date. Ids not divisible by 3 (200 rows) share one subject and the
    // other 100 share another, so most comparisons are ties that must still give one fixed order.
    for (uint32_t id = 1; id <= 300; ++id)
        rows.push_back(Data.Header(id, id % 3 ? QStringLiteral("Ta sama") : QStringLiteral("Inna"), ListDay + 0.25));
    for (int column : {1, 3}) {
        TRows first = rows, second = rows;
        // Seeding the shuffle with the column number makes a failure repeat on the next run.
        std::shuffle(second.begin(), second.end(), std::mt19937(column));
        Sorter.Sort(first, vkOffers, column, false);
        Sorter.Sort(second, vkOffers, column, false);
        EXPECT_EQ(first, second) << "column " << column;
        // In descending order, each earlier row must compare greater than or equal to the next.
        for (size_t i = 1; i < first.size(); ++i)
            EXPECT_GE(Sorter.CompareRows(first[i - 1], first[i], vkOffers, column), 0);
    }
}

// Column 3 follows the date given to Full (early 0.1 before late 0.9), so ascending gives 1, 2.
// Column 4 follows SubmissionDeadline (late's +3 before early's +9), so it gives 2, 1.
TEST_F(ListSort, DatesAndTheClipboardColumns) {
    TOffer* early = Data.Full(1, "z", ListDay + 0.1);
    TOffer* late = Data.Full(2, "a", ListDay + 0.9);
    early->SubmissionDeadline = ListDay + 9;
    late->SubmissionDeadline = ListDay + 3;
    TRows rows{early, late};
    Sorter.Sort(rows, vkOffers, 3, true);
    EXPECT_EQ(IdsOf(rows), (std::vector<uint32_t>{1, 2}));
    Sorter.Sort(rows, vkOffers, 4, true);
    EXPECT_EQ(IdsOf(rows), (std::vector<uint32_t>{2, 1}));

    // In the clipboard view, columns 1 and 2 read the linked documents. The subjects "a" before
    // "z" and the later document first in descending order both put entry 2 first. In the notes,
    // "lato" comes before "łata" because l sorts before ł.
    TClipboardItem* a = Data.Entry(1, 1, QStringLiteral("łata"));
    TClipboardItem* b = Data.Entry(2, 1, QStringLiteral("lato"));
    TRows entries{a, b};
    Sorter.Sort(entries, vkClipboard, 1, true); // subjects of the documents: "z" and "a"
    EXPECT_EQ(IdsOf(entries), (std::vector<uint32_t>{2, 1}));
    Sorter.Sort(entries, vkClipboard, 3, true); // notes
    EXPECT_EQ(IdsOf(entries), (std::vector<uint32_t>{2, 1}));
    Sorter.Sort(entries, vkClipboard, 2, false); // dates added of the documents
    EXPECT_EQ(IdsOf(entries), (std::vector<uint32_t>{2, 1}));
}

// After a's subject changes from "b" to "d", the next sort must use the new text. A key cached for
// the old text would keep the order 1, 2.
TEST_F(ListSort, AChangedTextGetsANewKeyAndTheCacheStaysInProportion) {
    TOffer* a = Data.Header(1, "b");
    TOffer* b = Data.Header(2, "c");
    TRows rows{a, b};
    Sorter.Sort(rows, vkOffers, 1, true);
    EXPECT_EQ(IdsOf(rows), (std::vector<uint32_t>{1, 2}));
    a->Subject = QStringLiteral("d");
    Sorter.Sort(rows, vkOffers, 1, true);
    EXPECT_EQ(IdsOf(rows), (std::vector<uint32_t>{2, 1}));

    // Five rounds of 1000 rows with ids unique to each round are sorted. Afterwards, the cache may
    // hold at most 2 × 1000 + 1024 = 3024 keys, not one key per row ever sorted.
    for (int round = 0; round < 5; ++round) {
        TRows fresh;
        for (uint32_t id = 0; id < 1000; ++id)
            fresh.push_back(Data.Header(100000 * (round + 1) + id, QString::number(id)));
        Sorter.Sort(fresh, vkOffers, 1, true);
    }
    EXPECT_LE(Sorter.CachedKeyCount(), 2 * 1000 + 1024u);
}

TEST_F(ListSort, TextsAddedLaterTakeTheirPlaceAmongTheKeptOnes) {
    // The first sort ranks every subject; the later ones add a few new subjects and change a few (a
    // refresh), some equal to kept ones, and must order exactly as collating every pair would.
    const char* words[] = {"łąka", "Łódź", "lato", "ala", "Ala", "ćma", "cma", "zebra", "żuk", "źle", "most", "Most"};
    TRows rows;
    uint32_t id = 1;
    // 200 rows take one of 12 words plus the suffix i % 7, so every subject appears many times.
    for (int i = 0; i < 200; ++i)
        rows.push_back(Data.Header(id++, QString::fromUtf8(words[i % 12]) + QString::number(i % 7)));
    Sorter.Sort(rows, vkOffers, 1, true);
    std::mt19937 random(3);
    for (int round = 0; round < 20; ++round) {
        // New rows use suffixes 0 to 8, so some texts (suffix 7 or 8) were never ranked by the
        // first sort.
        for (int i = 0; i < 3; ++i)
            rows.push_back(Data.Header(id++, QString::fromUtf8(words[random() % 12]) + QString::number(random() % 9)));
        // And a few listed subjects change (a refreshed document), each to a word it may share with others.
        for (int i = 0; i < 2; ++i) {
            auto* offer = static_cast<TOffer*>(rows[random() % rows.size()]);
            offer->Subject = QString::fromUtf8(words[random() % 12]) + QString::number(random() % 9);
        }
        // Every third round shuffles, so the sort cannot rely on starting from its previous order.
        if (round % 3 == 0)
            std::shuffle(rows.begin(), rows.end(), random);
        // Odd rounds sort ascending and even rounds descending; round % 2 converts to the bool.
        Sorter.Sort(rows, vkOffers, 1, round % 2);
        for (size_t i = 1; i < rows.size(); ++i) {
            const int order = Sorter.CompareRows(rows[i - 1], rows[i], vkOffers, 1);
            ASSERT_TRUE(round % 2 ? order <= 0 : order >= 0) << "round " << round << " at " << i;
            if (order == 0) {
                // Ties on the subject are broken by id in the sort's direction: the smaller id
                // first when ascending, the larger first when descending.
                ASSERT_TRUE(round % 2 ? RowId(rows[i - 1]) < RowId(rows[i]) : RowId(rows[i - 1]) > RowId(rows[i]))
                    << "equal subjects go by id";
            }
        }
    }
}

// The order does not matter, but how often each id occurs does: {1, 1, 2} and {1, 2, 2} differ.
// The extreme values 0 and 0xFFFFFFFF are compared too.
TEST(ListIds, SameIdsComparesAsSets) {
    struct Case {
        std::vector<uint32_t> A, B;
        bool Same;
    };
    const Case cases[] = {
        {{}, {}, true},
        {{1, 2, 3}, {3, 1, 2}, true},
        {{1, 2}, {1, 2, 3}, false},
        {{1, 1, 2}, {1, 2, 2}, false},
        {{0xFFFFFFFFu, 0}, {0, 0xFFFFFFFFu}, true},
    };
    for (Case c : cases)
        EXPECT_EQ(SameIds(c.A, c.B), c.Same);
}

// The 99 already in the vector is gone afterwards, so the output is replaced, not appended to. The
// offer forty days before ListDay is still collected, so no day limit applies. A null profile
// yields an empty vector.
TEST(ListIds, CollectedOffersFirstThenResultsAndNothingWithoutAProfile) {
    TListData data;
    data.Header(5, "x", ListDay - 40);
    TListData::Add(data.Profile->Results, 6, "y");
    std::vector<uint32_t> ids{99};
    CollectDocumentIds(data.Profile, ids);
    EXPECT_EQ(ids, (std::vector<uint32_t>{5, 6}));
    CollectDocumentIds(nullptr, ids);
    EXPECT_TRUE(ids.empty());
}

TEST(ListControls, RuleTable) {
    struct Case {
        const char* Name;
        TControlInputs In;
        TControlStates Out;
    };
    // Sets the six inputs that vary between cases; every other input keeps its default.
    const auto in = [](TViewKind Kind, bool Profile, bool Clipboard, bool Signed, bool Selection, bool InClipboard) {
        TControlInputs i;
        i.Kind = Kind, i.HasProfile = Profile, i.HasClipboard = Clipboard, i.SignedIn = Signed;
        i.HasSelection = Selection, i.SelectedInClipboard = InClipboard;
        return i;
    };
    // Sets only the named fields to true; all other fields keep the TControlStates defaults.
    const auto out = [](std::initializer_list<bool TControlStates::*> On) {
        TControlStates s;
        for (bool TControlStates::*field : On)
            s.*field = true;
        return s;
    };
    using S = TControlStates;
    // Every case in the table uses the default layout, whose dual-view button and preview are
    // shown, so with adds both fields to each expected state.
    const auto layout2 = {&S::DualViewVisible, &S::PreviewVisible};
    const auto with = [&](std::initializer_list<bool TControlStates::*> On) {
        TControlStates s = out(On);
        for (bool TControlStates::*field : layout2)
            s.*field = true;
        return s;
    };
    // AddVisible and DeleteVisible depend on whether the selection is in the clipboard, or on the
    // clipboard view, not on signing in. Add, Delete and Refresh are enabled only when signed in.
    // NoteEnabled follows the selection being in the clipboard, even when signed out.
    // ProfileDetailsEnabled needs a profile.
    const Case cases[] = {
        {"nothing", in(vkOffers, false, false, false, false, false), with({&S::AddVisible})},
        {"offers, signed out", in(vkOffers, true, true, false, false, false),
         with({&S::PhraseEditEnabled, &S::AddVisible, &S::ProfileDetailsEnabled, &S::CounterEnabled})},
        {"offers, selected, not in clipboard", in(vkOffers, true, true, true, true, false),
         with({&S::PhraseEditEnabled, &S::DetailsEnabled, &S::AddEnabled, &S::AddVisible, &S::ProfileDetailsEnabled,
               &S::RefreshEnabled, &S::CounterEnabled})},
        {"results, selected, in clipboard", in(vkResults, true, true, true, true, true),
         with({&S::PhraseEditEnabled, &S::DetailsEnabled, &S::DeleteEnabled, &S::DeleteVisible, &S::NoteEnabled,
               &S::ProfileDetailsEnabled, &S::RefreshEnabled, &S::CounterEnabled})},
        {"offers, in clipboard, signed out", in(vkOffers, true, true, false, true, true),
         with({&S::PhraseEditEnabled, &S::DetailsEnabled, &S::DeleteVisible, &S::NoteEnabled, &S::ProfileDetailsEnabled,
               &S::CounterEnabled})},
        {"clipboard without profile", in(vkClipboard, false, true, true, true, true),
         with({&S::PhraseEditEnabled, &S::DetailsEnabled, &S::DeleteEnabled, &S::DeleteVisible, &S::NoteEnabled,
               &S::RefreshEnabled, &S::CounterEnabled})},
        {"clipboard, nothing selected", in(vkClipboard, true, true, true, false, false),
         with({&S::PhraseEditEnabled, &S::DeleteVisible, &S::ProfileDetailsEnabled, &S::RefreshEnabled,
               &S::CounterEnabled})},
        {"offers view without profile", in(vkOffers, false, true, true, false, false),
         with({&S::AddVisible, &S::RefreshEnabled})},
    };
    // operator== compares the whole state, so one wrong field fails the case named in the message.
    for (const Case& c : cases)
        EXPECT_TRUE(ComputeControlStates(c.In) == c.Out) << c.Name;

    // A non-empty phrase with the filter on enables both the filter and unfilter buttons. The
    // list-only layout replaces the dual-view button with the triple-view one and hides the
    // preview.
    TControlInputs phrase = in(vkOffers, true, false, false, false, false);
    phrase.PhraseEmpty = false;
    phrase.PhraseFilter = true;
    phrase.Layout = lyListOnly;
    const TControlStates s = ComputeControlStates(phrase);
    EXPECT_TRUE(s.FilterEnabled && s.UnfilterEnabled && s.TripleViewVisible);
    EXPECT_FALSE(s.DualViewVisible || s.PreviewVisible);
}

} // namespace
