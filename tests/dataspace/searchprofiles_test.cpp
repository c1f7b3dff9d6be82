// Search profiles and accounts.
#include "accounts.h"
#include "dataspacetesting.h"

#include <gtest/gtest.h>

using namespace Xovdataspace;
using namespace dataspacetesting;

// Tests the account model: a profile's newest added-on mark taken over both its Offers and Results
// lists, and an account's taken over all its profiles. They also check the back-links from
// profiles and the profiles list to the owning account. The remaining tests cover which fields
// LoadFromJson and Assign replace or keep, lookups in the profiles list by id and by name, and
// association lists that hold each id once.
TEST(SearchProfile, NewestAddedOnOverBothLists) {
    TUserAccount account;
    TSearchProfile* profile = account.Profiles->AddNewItem();
    // With no documents anywhere, both the profile and the account report ZeroDate, so ZeroDate is
    // the "nothing yet" answer rather than an error.
    EXPECT_EQ(profile->GetNewestAddedOn(), ZeroDate);
    EXPECT_EQ(account.GetNewestAddedOn(), ZeroDate);
    profile->Offers->AddNewItem()->AddedOn = Date(2026, 5, 10);
    EXPECT_EQ(profile->GetNewestAddedOn(), Date(2026, 5, 10));
    // A result newer than the offer replaces it as the answer, so the maximum is taken over both
    // lists, not just Offers.
    profile->Results->AddNewItem()->AddedOn = Date(2026, 5, 12);
    EXPECT_EQ(profile->GetNewestAddedOn(), Date(2026, 5, 12));
    // A second profile gets an offer dated between the first profile's two items; the account
    // still reports the maximum over all profiles, the first profile's result.
    account.Profiles->AddNewItem()->Offers->AddNewItem()->AddedOn = Date(2026, 5, 11);
    EXPECT_EQ(account.GetNewestAddedOn(), Date(2026, 5, 12));
    // A profile created through account.Profiles->AddNewItem points back to that account, and so
    // does the list itself.
    EXPECT_EQ(profile->GetAccount(), &account);
    EXPECT_EQ(account.Profiles->GetAccount(), &account);
}

TEST(SearchProfile, LoadFromJsonReplacesTheServiceFields) {
    TSearchProfile profile;
    profile.Criteria = QStringLiteral("old");
    profile.Fields->Add(QStringLiteral("old"));
    profile.LastRefreshTime = 45000.0;
    profile.Offers->AddNewItem()->SetId(1);
    profile.LoadFromJson(Json(R"({"id": 12, "name": "Drogi &amp; mosty", "pk": "k1"})").get());
    EXPECT_EQ(profile.Id, 12u);
    // Name keeps the entity "&amp;" exactly as received.
    EXPECT_EQ(profile.Name, QStringLiteral("Drogi &amp; mosty")); // not filtered
    EXPECT_EQ(profile.Pk, QStringLiteral("k1"));
    // Criteria and Fields are emptied although the JSON carries neither, while LastRefreshTime and
    // the existing offer survive and the offer list is flagged as headers only.
    EXPECT_EQ(profile.Criteria, QString());
    EXPECT_EQ(profile.Fields->Count(), 0);
    EXPECT_EQ(profile.LastRefreshTime, 45000.0);
    EXPECT_EQ(profile.Offers->Count(), 1);
    EXPECT_TRUE(profile.Offers->HeadersOnly);
    EXPECT_EQ(profile.GetAccount(), nullptr);
}

TEST(SearchProfile, AssignLeavesTheDocumentListsAlone) {
    TSearchProfile source, target;
    source.Id = 4;
    source.Name = QStringLiteral("Budowy");
    source.Fields->Add(QStringLiteral("title"));
    source.LastRefreshTime = 45001.0;
    source.Offers->AddNewItem()->SetId(9);
    target.Results->AddNewItem()->SetId(8);
    // Assign copies the id, name, fields and refresh time but no documents: the target gets none
    // of the source's offers and keeps its own result.
    target.Assign(&source);
    EXPECT_EQ(target.Id, 4u);
    EXPECT_EQ(target.Name, QStringLiteral("Budowy"));
    EXPECT_EQ(target.Fields->Count(), 1);
    EXPECT_EQ(target.LastRefreshTime, 45001.0);
    EXPECT_EQ(target.Offers->Count(), 0);
    EXPECT_EQ(target.Results->Count(), 1);
}

TEST(SearchProfilesList, FindsByIdAndByNameIgnoringCase) {
    TSearchProfilesList list;
    TSearchProfile* first = list.AddNewItem();
    first->Id = 1;
    first->Name = QStringLiteral("Żwirownie Łódź");
    TSearchProfile* second = list.AddNewItem();
    second->Id = 2;
    second->Name = QStringLiteral("Drogi");
    EXPECT_EQ(list.FindById(2), second);
    EXPECT_EQ(list.FindById(3), nullptr);
    // FindByName ignores case even for Polish letters with diacritics, but matches whole names
    // only, so the prefix "drog" finds nothing.
    EXPECT_EQ(list.FindByName(QStringLiteral("żWIROWNIE łÓDŹ")), first);
    EXPECT_EQ(list.FindByName(QStringLiteral("drogi")), second);
    EXPECT_EQ(list.FindByName(QStringLiteral("drog")), nullptr);
    EXPECT_EQ(list.GetAccount(), nullptr);
}

TEST(ProfileAssociations, AssociateAddsNoDuplicates) {
    TProfileAssociationsList associations;
    // The repeated id 5 is stored once, so three calls leave two entries.
    associations.Associate(5);
    associations.Associate(5);
    associations.Associate(6);
    EXPECT_EQ(associations.Count(), 2);
    EXPECT_TRUE(associations.Contains(6));
    EXPECT_FALSE(associations.Contains(7));
}
