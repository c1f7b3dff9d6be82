// Synchronisation and merge of document lists by id, and the storage-time pruning on save.
#include "accounts.h"
#include "archivebuilder.h"
#include "dataspacetesting.h"
#include "localarchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <unordered_set>

using namespace Xovdataspace;
using namespace dataspacetesting;

namespace {
// The ids in list order, for comparing with expected vectors.
std::vector<uint32_t> Ids(const TOffersList& List) {
    std::vector<uint32_t> ids;
    for (const TOffer* offer : List)
        ids.push_back(offer->Id);
    return ids;
}

// Each offer is dated day 25571 and marked read, so a later date and a cleared read mark reveal an
// update.
void Fill(TOffersList& List, std::initializer_list<uint32_t> Ids) {
    for (uint32_t id : Ids) {
        TOffer* offer = List.AddNewItem();
        offer->SetId(id);
        offer->AddedOn = 25571.0; // 1970-01-03
        offer->IsRead = true;
    }
}

class DocumentsListTest : public ::testing::Test {
protected:
    // Releases what synchronisations and removals retired, so each case's retired count starts at
    // zero.
    void TearDown() override { ReleaseRetiredObjects(); }
};
} // namespace

// A full synchronisation keeps only the answer's ids, known ones in their earlier order and new
// ones after them. A merge only adds and counts each new id once. A non-array answer changes
// neither.
TEST_F(DocumentsListTest, SynchronisationAndMergeTable) {
    struct Case {
        const char* Name;
        bool Full;
        std::initializer_list<uint32_t> Before;
        const char* Answer;
        std::vector<uint32_t> After;
        int Added; // merge only
    };
    const Case cases[] = {
        {"full: null keeps all", true, {3, 5}, "null", {3, 5}, 0},
        {"full: not an array keeps all", true, {3, 5}, R"({"id": 1})", {3, 5}, 0},
        {"full: empty takes all out", true, {3, 5}, "[]", {}, 0},
        {"full: 5,7 on 3,5,9", true, {3, 5, 9}, R"([{"id": 5}, {"id": 7}])", {5, 7}, 0},
        {"full: keeps the earlier order", true, {9, 5}, R"([{"id": 5}, {"id": 9}, {"id": 1}])", {9, 5, 1}, 0},
        {"merge: 5,7 on 3,5", false, {3, 5}, R"([{"id": 5}, {"id": 7}])", {3, 5, 7}, 1},
        {"merge: duplicate id adds once", false, {}, R"([{"id": 7}, {"id": 7, "added_on": 999999}])", {7}, 1},
        {"merge: null", false, {3}, "null", {3}, 0},
        {"merge: a string", false, {3}, "\"x\"", {3}, 0},
    };
    for (const Case& c : cases) {
        TSearchProfile profile;
        Fill(*profile.Offers, c.Before);
        const auto answer = Json(c.Answer);
        // Only merges have their count of added documents checked.
        if (c.Full)
            profile.Offers->SyncFromJson(answer.get());
        else
            EXPECT_EQ(profile.Offers->MergeFromJson(answer.get()), c.Added) << c.Name;
        EXPECT_EQ(Ids(*profile.Offers), c.After) << c.Name;
    }
}

// 259200 seconds is day 25572, later than the stored 25571, so id 5's date moves and its read mark
// clears while the subject stays "old". Id 6's equal date leaves it read.
TEST_F(DocumentsListTest, KnownDocumentsAreOnlyUpdated) {
    TSearchProfile profile;
    Fill(*profile.Offers, {5, 6});
    profile.Offers->GetItem(0)->Subject = QStringLiteral("old");
    const auto answer = Json(R"([{"id": 5, "added_on": 259200, "subject": "new"}, {"id": 6, "added_on": 172800}])");
    profile.Offers->SyncFromJson(answer.get());
    TOffer* newer = profile.Offers->GetItem(0);
    TOffer* same = profile.Offers->GetItem(1);
    EXPECT_EQ(newer->AddedOn, 25572.0);
    EXPECT_FALSE(newer->IsRead);
    EXPECT_EQ(newer->Subject, QStringLiteral("old"));
    EXPECT_TRUE(same->IsRead);
}

// Id 1, absent from the answer, is retired rather than freed, so the pointer stays readable until
// TearDown.
TEST_F(DocumentsListTest, DocumentsTakenOutBySynchronisationStayAlive) {
    TSearchProfile profile;
    Fill(*profile.Offers, {1, 2});
    TOffer* shown = profile.Offers->GetItem(0);
    profile.Offers->SyncFromJson(Json(R"([{"id": 2}])").get());
    EXPECT_EQ(shown->Id, 1u);
    EXPECT_EQ(RetiredObjectCount(), 1u);
}

// A merged new document is loaded from the answer, unread, and found by its id.
TEST_F(DocumentsListTest, NewDocumentsAreNotRead) {
    TSearchProfile profile;
    EXPECT_EQ(profile.Offers->MergeFromJson(Json(R"([{"id": 1, "subject": "a"}])").get()), 1);
    EXPECT_FALSE(profile.Offers->GetItem(0)->IsRead);
    EXPECT_EQ(profile.Offers->GetItem(0)->Subject, QStringLiteral("a"));
    EXPECT_EQ(profile.Offers->FindById(1), profile.Offers->GetItem(0));
    EXPECT_EQ(profile.Offers->FindById(2), nullptr);
}

// An empty list or zero dates give ZeroDate; otherwise the newest non-zero date wins, here
// 45000.5.
TEST_F(DocumentsListTest, NewestAddedOnSkipsZeroDates) {
    TOffersList list;
    EXPECT_EQ(list.GetNewestAddedOn(), ZeroDate);
    list.AddNewItem()->AddedOn = ZeroDate;
    EXPECT_EQ(list.GetNewestAddedOn(), ZeroDate);
    list.AddNewItem()->AddedOn = 45000.5;
    list.AddNewItem()->AddedOn = 45000.25;
    EXPECT_EQ(list.GetNewestAddedOn(), 45000.5);
}

namespace {
// The ids of the offers the account's offer list writes with the cut-off.
std::vector<uint32_t> SavedOfferIds(const TOffersList& List, std::optional<TDateTime> Cutoff) {
    // The cut-off rides on the writer, so the list decides while saving what to leave out; reading
    // back into a list of the same header kind shows what was written.
    TArchiveWriter writer;
    writer.StorageCutoff = Cutoff;
    List.SaveToStream(writer);
    const QByteArray bytes = writer.TakeBytes();
    TArchiveReader reader(bytes);
    TOffersList loaded;
    loaded.HeadersOnly = List.HeadersOnly;
    loaded.LoadFromStream(reader, "NV120VOX21");
    return Ids(loaded);
}
} // namespace

// With today at 31 May 2026 in UTC and 30 days kept, the cut-off is midnight of 1 May. With false
// as the first argument, StorageCutoff gives no value.
TEST_F(DocumentsListTest, StoragePruningAtTheCutOffDay) {
    SetTimeZone("UTC");
    const FixedClock clock(QDateTime(QDate(2026, 5, 31), QTime(15, 0)));
    const auto cutoff = StorageCutoff(true, 30, Clock::Now());
    ASSERT_TRUE(cutoff);
    EXPECT_EQ(*cutoff, Date(2026, 5, 1));
    EXPECT_FALSE(StorageCutoff(false, 30, Clock::Now()));

    TUserAccount account;
    const struct {
        uint32_t Id;
        TDateTime AddedOn;
    } documents[] = {
        {1, Date(2026, 5, 1)},          // exactly at the cut-off: dropped
        {2, Date(2026, 5, 1, 0, 0, 1)}, // a second later: kept
        {3, Date(2020, 1, 1)},          // old, but a result of that number is in the clipboard: dropped
        {4, Date(2020, 1, 1)},          // old, in the clipboard as an offer: kept
        {5, ZeroDate},                  // no date: kept
        {6, Date(2026, 4, 30)},         // dropped
    };
    for (const auto& d : documents) {
        TOffer* offer = account.Offers->AddNewItem();
        offer->SetId(d.Id);
        offer->AddedOn = d.AddedOn;
    }
    TClipboardItem* resultEntry = account.Clipboard->AddNewItem();
    resultEntry->Id = 3;
    resultEntry->DocumentType = 2;
    TClipboardItem* offerEntry = account.Clipboard->AddNewItem();
    offerEntry->Id = 4;
    offerEntry->DocumentType = 1;

    // Kept are 2 (one second after the cut-off), 4 (an offer entry names it) and 5 (no date).
    // Dropped are 1 at the cut-off, 6 before it, and 3, whose clipboard entry is a result.
    EXPECT_EQ(SavedOfferIds(*account.Offers, cutoff), (std::vector<uint32_t>{2, 4, 5}));
    EXPECT_EQ(SavedOfferIds(*account.Offers, std::nullopt), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(account.Offers->Count(), 6); // memory is untouched

    // A profile's header list never consults the clipboard.
    TSearchProfile* profile = account.Profiles->AddNewItem();
    for (const auto& d : documents) {
        TOffer* offer = profile->Offers->AddNewItem();
        offer->SetId(d.Id);
        offer->AddedOn = d.AddedOn;
    }
    // The profile list ignores the clipboard, so 4 goes with the other old documents.
    EXPECT_EQ(SavedOfferIds(*profile->Offers, cutoff), (std::vector<uint32_t>{2, 5}));
}

TEST_F(DocumentsListTest, TheCutOffIsLocalMidnightAsAWireDate) {
    SetTimeZone("Europe/Warsaw");
    // At 00:30 local time UTC is still 30 May, yet the 30 days count back from the local date.
    const FixedClock clock(QDateTime(QDate(2026, 5, 31), QTime(0, 30)));
    // Local midnight of 1 May in Warsaw is 22:00 UTC on 30 April.
    EXPECT_EQ(CompareDateTime(*StorageCutoff(true, 30, Clock::Now()), Date(2026, 4, 30, 22, 0)), 0);
}

namespace {
// The list as a plain sequence, searched from the front: what the index must always agree with.
struct ReferenceDocument {
    uint32_t Id;
    double AddedOn;
};

// Builds an answer array whose added_on values are 1700000000 plus each offset; for example, {5,
// 3} gives {"id": 5, "added_on": 1700000003}.
QByteArray AnswerOf(const std::vector<std::pair<uint32_t, int>>& Elements) {
    QByteArray text = "[";
    for (const auto& [id, addedOn] : Elements)
        text += (text.size() > 1 ? "," : "") + QByteArray(R"({"id": )") + QByteArray::number(id) + R"(, "added_on": )" +
                QByteArray::number(1700000000 + addedOn) + "}";
    return text + "]";
}
} // namespace

// Merges, full synchronisations, removals one by one and in a batch and appends, with duplicate ids in
// the list and in one answer: after each step every
// look-up finds what a scan from the front finds, and a merge leaves what a merge by scan leaves.
TEST_F(DocumentsListTest, LookUpsThroughTheIndexFindWhatAScanFinds) {
    // The fixed seed makes every run draw the same 40 rounds of 30 steps.
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        TSearchProfile profile;
        TOffersList& list = *profile.Offers;
        std::vector<ReferenceDocument> reference;
        auto scan = [&](uint32_t Id) -> const TOffer* {
            for (const TOffer* offer : list) {
                if (offer->Id == Id)
                    return offer;
            }
            return nullptr;
        };
        // Ids are drawn from 0 to 29, so repeats in the list and in one answer are frequent.
        auto randomId = [&] { return uint32_t(random() % 30); };
        for (int step = 0; step < 30; ++step) {
            // Kinds 0 and 1 are a merge and a full synchronisation, 2 a delete by index, 3 a batch
            // removal, 4 a remove by pointer and 5 an append. Kinds 2 and 4 on an empty list fall
            // through to the append.
            const int kind = int(random() % 6);
            if (kind <= 1) {
                // A merge (or a full synchronisation) of an answer that may repeat ids.
                std::vector<std::pair<uint32_t, int>> elements;
                for (int n = int(random() % 8); n > 0; --n)
                    elements.emplace_back(randomId(), int(random() % 1000));
                const auto answer = Json(AnswerOf(elements).constData());
                std::vector<ReferenceDocument> expected = reference;
                // A full synchronisation first keeps only the reference documents whose id the
                // answer names, in their order.
                if (kind == 1) {
                    std::vector<ReferenceDocument> kept;
                    for (const ReferenceDocument& document : expected) {
                        if (std::any_of(elements.begin(), elements.end(),
                                        [&](const auto& element) { return element.first == document.Id; }))
                            kept.push_back(document);
                    }
                    expected = kept;
                }
                int added = 0;
                // Each element, in answer order, appends a new document or raises the first
                // match's date when later. A repeated id in one answer is therefore added once.
                for (const auto& [id, addedOn] : elements) {
                    const double date = UnixToDateTime(1700000000 + addedOn);
                    auto found = std::find_if(expected.begin(), expected.end(),
                                              [&](const ReferenceDocument& d) { return d.Id == id; });
                    if (found == expected.end()) {
                        expected.push_back({id, date});
                        ++added;
                    } else if (date > found->AddedOn) {
                        found->AddedOn = date;
                    }
                }
                if (kind == 1)
                    list.SyncFromJson(answer.get());
                else
                    EXPECT_EQ(list.MergeFromJson(answer.get()), added);
                reference = expected;
            } else if (kind == 2 && list.Count() > 0) {
                const int at = int(random() % unsigned(list.Count()));
                list.Delete(unsigned(at));
                reference.erase(reference.begin() + at);
            } else if (kind == 3) {
                // A batch removal, as the comparison with full copies makes it.
                std::unordered_set<const TOffer*> chosen;
                std::vector<ReferenceDocument> kept;
                // Each document is chosen with a chance of one in three; the rest stay in the
                // reference in their order.
                for (int i = 0; i < list.Count(); ++i) {
                    if (random() % 3 == 0)
                        chosen.insert(list.GetItem(i));
                    else
                        kept.push_back(reference[size_t(i)]);
                }
                list.RemoveDocuments(chosen);
                reference = kept;
            } else if (kind == 4 && list.Count() > 0) {
                const int at = int(random() % unsigned(list.Count()));
                EXPECT_TRUE(list.Remove(list.GetItem(at)));
                reference.erase(reference.begin() + at);
            } else {
                // Appended directly, with the id set after the append.
                TOffer* offer = list.AddNewItem();
                offer->SetId(randomId());
                offer->AddedOn = UnixToDateTime(1700000000);
                reference.push_back({offer->Id, offer->AddedOn});
            }
            // ASSERT ends the test when the counts differ, since the index-by-index checks below
            // would run past the reference.
            ASSERT_EQ(list.Count(), int(reference.size())) << "round " << round << " step " << step;
            for (int i = 0; i < list.Count(); ++i) {
                EXPECT_EQ(list.GetItem(i)->Id, reference[size_t(i)].Id);
                EXPECT_EQ(list.GetItem(i)->AddedOn, reference[size_t(i)].AddedOn);
            }
            bool duplicates = false;
            // For every id that can occur, FindById must return the first document a front-to-back
            // scan finds, and HasDuplicateIds must agree with the reference.
            for (uint32_t id = 0; id < 30; ++id) {
                EXPECT_EQ(list.FindById(id), scan(id)) << "id " << id << " round " << round << " step " << step;
                duplicates |= std::count_if(reference.begin(), reference.end(),
                                            [&](const ReferenceDocument& d) { return d.Id == id; }) > 1;
            }
            EXPECT_EQ(list.HasDuplicateIds(), duplicates);
        }
    }
}

// Ids written after the list indexed its documents: every look-up afterwards agrees with a plain scan.
TEST_F(DocumentsListTest, LookUpsAfterIdsAreWrittenFindWhatAScanFinds) {
    struct Case {
        const char* Name;
        std::initializer_list<uint32_t> Before;
        std::function<void(TOffersList&)> Writes;
    };
    // Shorthand for GetItem by index.
    auto at = [](TOffersList& List, int Index) { return List.GetItem(Index); };
    const Case cases[] = {
        {"an id changed in place", {1, 2, 3}, [&](TOffersList& L) { at(L, 1)->SetId(7); }},
        {"an id changed to another document's, then that one removed",
         {1, 2, 3},
         [&](TOffersList& L) {
             // Document 3 takes id 1, a look-up runs, and then the first document with id 1 goes,
             // so id 1 must now find the renamed one.
             at(L, 2)->SetId(1);
             L.FindById(1);
             L.Remove(at(L, 0));
         }},
        {"an id changed to another's, then that one taken out in a batch",
         {1, 2, 3},
         [&](TOffersList& L) {
             // Document 2 takes id 3, and the batch then takes out the old 3, so id 3 must now
             // find the renamed one.
             at(L, 1)->SetId(3);
             L.RemoveDocuments({at(L, 2)});
         }},
        {"an id changed to a later document's", {1, 2, 3}, [&](TOffersList& L) { at(L, 0)->SetId(3); }},
        {"a repeated id changed away", {1, 2, 1}, [&](TOffersList& L) { at(L, 0)->SetId(9); }},
        {"an appended document's id written twice",
         {1, 2},
         [&](TOffersList& L) {
             // While the appended document holds 2, id 2 still finds the earlier document; after
             // the rename, 5 must find the appended one.
             TOffer* offer = L.AddNewItem();
             offer->SetId(2);
             L.FindById(2);
             offer->SetId(5);
         }},
        {"an id loaded from an answer into an indexed document",
         {1, 2},
         [&](TOffersList& L) { at(L, 1)->LoadFromJson(Json(R"({"id": 4})").get()); }},
        {"an id copied by Assign",
         {1, 2, 3},
         [&](TOffersList& L) {
             TOffer source;
             source.SetId(8);
             at(L, 0)->Assign(&source);
         }},
    };
    for (const Case& c : cases) {
        TSearchProfile profile;
        TOffersList& list = *profile.Offers;
        Fill(list, c.Before);
        list.FindById(0); // the index is made before the writes
        c.Writes(list);
        bool duplicates = false;
        // Ids 0 to 9 cover every id the cases write; the first match of a scan is the expected
        // answer.
        for (uint32_t id = 0; id < 10; ++id) {
            const TOffer* first = nullptr;
            int count = 0;
            for (const TOffer* offer : list) {
                if (offer->Id == id && !count++)
                    first = offer;
            }
            duplicates |= count > 1;
            EXPECT_EQ(list.FindById(id), first) << c.Name << ", id " << id;
        }
        EXPECT_EQ(list.HasDuplicateIds(), duplicates) << c.Name;
    }
}
