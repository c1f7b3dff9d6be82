// Owning lists and the rule that nothing a view may still point at is freed under it.
#include "accounts.h"
#include "dataspacetesting.h"
#include "localarchive.h"

#include <gtest/gtest.h>

using namespace Xovdataspace;
using namespace dataspacetesting;

namespace {
class ListTest : public ::testing::Test {
protected:
    // Frees the retired objects after each case, so a retired count checked in one case starts
    // from zero in the next.
    void TearDown() override { ReleaseRetiredObjects(); }
};

// The ids in list order, so a list's contents compare as one vector.
std::vector<uint32_t> Ids(const TClipboardItemsList& List) {
    std::vector<uint32_t> ids;
    for (const TClipboardItem* item : List)
        ids.push_back(item->Id);
    return ids;
}
} // namespace

// Index 1 is past the single item and -1 is below zero: GetObject and GetItem give null and Delete
// gives false. An item the list never held is neither removed nor found (-1).
TEST_F(ListTest, IndexAccessAnswersOutOfRangeWithNullOrFalse) {
    TClipboardItemsList list;
    TClipboardItem* first = list.AddNewItem();
    EXPECT_EQ(first->Owner, &list);
    EXPECT_EQ(list.GetObject(0), first);
    EXPECT_EQ(list.GetObject(1), nullptr);
    EXPECT_EQ(list.GetItem(1), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
    EXPECT_FALSE(list.Delete(1));
    TClipboardItem stranger;
    EXPECT_FALSE(list.Remove(&stranger));
    EXPECT_EQ(list.IndexOf(&stranger), -1);
}

// Add makes the list the item's owner. A second Add of the same pointer neither repeats it nor
// resets the Owner set by hand. The owner is put back to the list before both lists go.
TEST_F(ListTest, AddOfAnItemAlreadyThereChangesNothing) {
    TClipboardItemsList list, other;
    auto* item = new TClipboardItem(&other);
    list.Add(item);
    EXPECT_EQ(item->Owner, &list);
    item->Owner = &other;
    list.Add(item);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(item->Owner, &other);
    item->Owner = &list;
}

TEST_F(ListTest, JsonArrayRebuildsAndAnythingElseChangesNothing) {
    TClipboardItemsList list;
    list.AddNewItem()->Id = 9;
    // Null, an object, a string and a number are not arrays: the list keeps its one entry, 9, each
    // time, and it does so for a null pointer too.
    for (const char* text : {"null", "{\"a\": 1}", "\"x\"", "5"}) {
        const auto value = Json(text);
        list.LoadFromJson(value.get());
        EXPECT_EQ(Ids(list), std::vector<uint32_t>{9}) << text;
    }
    list.LoadFromJson(nullptr);
    EXPECT_EQ(Ids(list), std::vector<uint32_t>{9});
    // An array replaces the entries: 9 goes, and 1 and 2 come in answer order.
    const auto rebuilt = Json(R"([{"id": 1, "type": "offer"}, {"id": 2, "type": "result"}])");
    list.LoadFromJson(rebuilt.get());
    EXPECT_EQ(Ids(list), (std::vector<uint32_t>{1, 2}));
}

TEST_F(ListTest, ARebuiltClipboardLeavesOldEntriesAliveUntilReleased) {
    TUserAccount account;
    TClipboardItem* shown = account.Clipboard->AddNewItem();
    shown->Id = 42;
    shown->Note = QStringLiteral("kept for the view");
    const auto answer = Json(R"([{"id": 7, "type": "offer", "note": ""}])");
    // The load replaces the entry, but the old one is retired rather than freed, so its fields and
    // its account stay readable until the release.
    account.Clipboard->LoadFromJson(answer.get());

    // A list row or the details window may still hold the old entry.
    EXPECT_EQ(shown->Id, 42u);
    EXPECT_EQ(shown->Note, QStringLiteral("kept for the view"));
    EXPECT_EQ(shown->GetAccount(), &account);
    EXPECT_EQ(RetiredObjectCount(), 1u);
    ReleaseRetiredObjects();
    EXPECT_EQ(RetiredObjectCount(), 0u);
}

TEST_F(ListTest, SigningInWithAnotherLoginKeepsTheOldAccountAlive) {
    TLocalArchive archive;
    TUserAccount* old = archive.Accounts->AddNewItem();
    old->Login = QStringLiteral("jan");
    TOffer* offer = old->Offers->AddNewItem();
    offer->Subject = QStringLiteral("Dostawa");
    // Clear retires the account. Its offer keeps its data and its owning list, and it still loads
    // as a full document, not a header.
    archive.Accounts->Clear();
    archive.Accounts->AddNewItem()->Login = QStringLiteral("anna");

    EXPECT_EQ(offer->Subject, QStringLiteral("Dostawa"));
    EXPECT_EQ(offer->Owner, old->Offers);
    EXPECT_FALSE(offer->IsHeadersOnly());
    EXPECT_EQ(RetiredObjectCount(), 1u);
}

// Remove retires the item. Adding it back takes it off the retired set, so the release afterwards
// leaves it alive in the list.
TEST_F(ListTest, RemovedItemsSurviveAndComeBackWhenAddedAgain) {
    TClipboardItemsList list;
    TClipboardItem* item = list.AddNewItem();
    EXPECT_TRUE(list.Remove(item));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(RetiredObjectCount(), 1u);
    list.Add(item);
    EXPECT_EQ(RetiredObjectCount(), 0u);
    ReleaseRetiredObjects();
    EXPECT_EQ(list.GetItem(0), item); // still alive and owned by the list
}

// Delete retires the item. Deleting it by hand drops it from the retired set, so TearDown's
// release does not free it a second time.
TEST_F(ListTest, AnItemDestroyedElsewhereIsNotFreedAgain) {
    TClipboardItemsList list;
    TClipboardItem* item = list.AddNewItem();
    list.Delete(0);
    delete item;
    EXPECT_EQ(RetiredObjectCount(), 0u);
}

// Assign makes new items that copy the source's values (so the pointers differ) and replaces the
// target's old location. Given a list of another class, it leaves the target as it was.
TEST_F(ListTest, AssignCopiesTheItemsOfAListOfTheSameClass) {
    TOffer source, target;
    source.Locations->AddNewItem()->Region = QStringLiteral("mazowieckie");
    target.Locations->AddNewItem()->Region = QStringLiteral("old");
    target.Locations->Assign(source.Locations);
    ASSERT_EQ(target.Locations->Count(), 1);
    EXPECT_EQ(target.Locations->GetItem(0)->Region, QStringLiteral("mazowieckie"));
    EXPECT_NE(target.Locations->GetItem(0), source.Locations->GetItem(0));
    target.Locations->Assign(source.Attachments); // another class: nothing
    EXPECT_EQ(target.Locations->Count(), 1);
}
