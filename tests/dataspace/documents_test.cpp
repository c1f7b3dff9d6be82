// Offers, results and clipboard items.
#include "accounts.h"
#include "dataspacetesting.h"
#include "versionsigns.h"

#include <gtest/gtest.h>

using namespace Xovdataspace;
using namespace dataspacetesting;

namespace {
const char* const FullOffer = R"({
    "id": 101, "category": 300, "subject": "Dostawa &amp; monta\u017c", "submission_deadline": 86400,
    "region": "mazowieckie", "added_on": 172800, "url": "https://example.test/o/101",
    "category_fullname": "przetarg", "organiser": "Gmina &lt;X&gt;", "opening": "a &amp; b",
    "original_content_url": "https://example.test/src", "branches": "budownictwo",
    "locations": [{"region": "pomorskie", "poviat": "gda\u0144ski"}],
    "attachments": [{"url": "https://example.test/a.pdf", "name": "SIWZ"}]})";

const char* const FullResult = R"({
    "id": 5, "subject": "Wynik", "region": "\u015bl\u0105skie", "added_on": 172800, "url": "u",
    "address": "ul. Długa 1", "value": -5, "result": "a &amp; b", "offer_id": 101, "offer_url": "o",
    "branches": "IT", "attachments": [{"url": "x", "name": "y"}]})";
} // namespace

// In a profile's list an offer is a header: entities decode and dates convert, but organiser and
// locations stay empty. The same JSON in an account's list loads the details too.
TEST(Offer, HeaderOnlyListKeepsOnlyTheHeader) {
    const auto json = Json(FullOffer);
    TSearchProfile profile;
    TOffer* header = profile.Offers->AddNewItem();
    header->LoadFromJson(json.get());
    EXPECT_TRUE(header->IsHeadersOnly());
    EXPECT_EQ(header->Id, 101u);
    EXPECT_EQ(header->Category, 44); // 300 truncated to a byte
    EXPECT_EQ(header->Subject, QStringLiteral("Dostawa & montaż"));
    // 86400 seconds is one day after the Unix epoch. Since 172800 gives 25571, the epoch is day
    // 25569 in this count, so the deadline is 25570.0.
    EXPECT_EQ(header->SubmissionDeadline, 25570.0);
    EXPECT_EQ(header->AddedOn, 25571.0);
    EXPECT_EQ(header->Url, QStringLiteral("https://example.test/o/101"));
    EXPECT_EQ(header->Organiser, QString());
    EXPECT_EQ(header->Locations->Count(), 0);

    TUserAccount account;
    TOffer* full = account.Offers->AddNewItem();
    full->LoadFromJson(json.get());
    EXPECT_FALSE(full->IsHeadersOnly());
    EXPECT_EQ(full->Organiser, QStringLiteral("Gmina <X>"));
    EXPECT_EQ(full->Opening, QStringLiteral("a &amp; b")); // kept as sent
    EXPECT_EQ(full->Branches, QStringLiteral("budownictwo"));
    ASSERT_EQ(full->Locations->Count(), 1);
    EXPECT_EQ(full->Locations->GetItem(0)->Poviat, QStringLiteral("gdański"));
    ASSERT_EQ(full->Attachments->Count(), 1);
    EXPECT_EQ(full->Attachments->GetItem(0)->Name, QStringLiteral("SIWZ"));
}

// A reload without lists keeps the lists and IsRead but empties any text not sent. An empty
// locations array does clear the list, and a null value changes nothing, not even the id.
TEST(Offer, ListMembersReplaceOnlyWhenPresent) {
    TUserAccount account;
    TOffer* offer = account.Offers->AddNewItem();
    offer->LoadFromJson(Json(FullOffer).get());
    offer->IsRead = true;
    offer->LoadFromJson(Json(R"({"id": 101, "subject": "Nowy"})").get());
    EXPECT_EQ(offer->Locations->Count(), 1);
    EXPECT_EQ(offer->Organiser, QString()); // a missing text empties its field
    EXPECT_TRUE(offer->IsRead);
    offer->LoadFromJson(Json(R"({"id": 101, "locations": []})").get());
    EXPECT_EQ(offer->Locations->Count(), 0);
    offer->LoadFromJson(nullptr);
    EXPECT_EQ(offer->Id, 101u);
    // Released by hand here, since this case has no fixture TearDown to do it.
    ReleaseRetiredObjects();
}

// Value keeps its sign, the result text keeps its entity, and the escaped region decodes. A
// profile's header result leaves address and attachments empty.
TEST(Result, LoadsNumbersAndTexts) {
    TUserAccount account;
    TResult* result = account.Results->AddNewItem();
    result->LoadFromJson(Json(FullResult).get());
    EXPECT_EQ(result->Value, -5);
    EXPECT_EQ(result->OfferId, 101u);
    EXPECT_EQ(result->Result, QStringLiteral("a &amp; b"));
    EXPECT_EQ(result->Region, QStringLiteral("śląskie"));
    EXPECT_EQ(result->Attachments->Count(), 1);
    TSearchProfile profile;
    TResult* header = profile.Results->AddNewItem();
    header->LoadFromJson(Json(FullResult).get());
    EXPECT_EQ(header->Address, QString());
    EXPECT_EQ(header->Attachments->Count(), 0);
}

TEST(Offer, UpdateTakesOnlyALaterDateAndClearsTheReadMark) {
    struct Case {
        const char* Json;
        TDateTime Before;
        TDateTime AddedOn;
        bool IsRead;
    };
    // An added_on of 0, an equal date and an absent one change nothing. 172801 is one second later
    // (25571 + 1/86400), so it is taken and the read mark clears. 25571 - 1e-9 days is about 86
    // microseconds early and counts as the same date, so nothing changes.
    const Case cases[] = {
        {R"({"added_on": 0, "subject": "x"})", 25571.0, 25571.0, true},
        {R"({"added_on": 172800})", 25571.0, 25571.0, true},
        {R"({})", 25571.0, 25571.0, true},
        {R"({"added_on": 172801, "subject": "new"})", 25571.0, 25571.0 + 1.0 / 86400, false},
        // Below a millisecond the two are the same date, whatever rounding the stored one went through.
        {R"({"added_on": 172800})", 25571.0 - 1e-9, 25571.0, true},
    };
    for (const Case& c : cases) {
        TOffer offer;
        offer.AddedOn = c.Before;
        offer.Subject = QStringLiteral("old");
        offer.IsRead = true;
        offer.UpdateFromJson(Json(c.Json).get());
        // CompareDateTime is used rather than ==, so the stored 25571 - 1e-9 of the last case
        // still compares equal to 25571.
        EXPECT_EQ(CompareDateTime(offer.AddedOn, c.AddedOn), 0) << c.Json;
        EXPECT_EQ(offer.IsRead, c.IsRead) << c.Json;
        // UpdateFromJson never takes the subject, even from the case that sends "new".
        EXPECT_EQ(offer.Subject, QStringLiteral("old"));
    }
}

// Into an account's offer, Assign copies details, read mark, details time and profile
// associations. Into a profile's header it copies only header fields. From a result it copies
// nothing.
TEST(Offer, AssignCopiesDetailsOnlyIntoAFullDocument) {
    TUserAccount account;
    TOffer* source = account.Offers->AddNewItem();
    source->LoadFromJson(Json(FullOffer).get());
    source->IsRead = true;
    source->DetailsTime = 45000.25;
    source->ProfileAssociations->Associate(3);

    TOffer* full = account.Offers->AddNewItem();
    full->Assign(source);
    EXPECT_EQ(full->Subject, source->Subject);
    EXPECT_EQ(full->Organiser, source->Organiser);
    EXPECT_EQ(full->Locations->Count(), 1);
    EXPECT_TRUE(full->IsRead);
    EXPECT_EQ(full->DetailsTime, 45000.25);
    EXPECT_TRUE(full->ProfileAssociations->Contains(3));

    TSearchProfile profile;
    TOffer* header = profile.Offers->AddNewItem();
    header->Assign(source);
    EXPECT_EQ(header->Subject, source->Subject);
    EXPECT_EQ(header->Organiser, QString());
    EXPECT_EQ(header->Locations->Count(), 0);

    TResult other;
    other.Subject = QStringLiteral("result");
    full->Assign(&other);
    EXPECT_EQ(full->Subject, source->Subject);
}

// Letter case is ignored for Polish letters too (Ł against ł); an empty search text gives false.
TEST(Offer, SubjectContainsIgnoresLetterCase) {
    TOffer offer;
    offer.Subject = QStringLiteral("Budowa drogi gminnej w Łodzi");
    EXPECT_TRUE(offer.SubjectContains(QStringLiteral("DROGI")));
    EXPECT_TRUE(offer.SubjectContains(QStringLiteral("łODZI")));
    EXPECT_FALSE(offer.SubjectContains(QString()));
    EXPECT_FALSE(offer.SubjectContains(QStringLiteral("most")));
}

// AddedOn is UTC while DetailsTime is local. In Warsaw summer time (UTC+2), 11:30 local is 09:30
// UTC, before the 10:00 addition, so the details are outdated. 12:30 is 10:30 UTC, after it. A
// zero details time counts as outdated.
TEST(Offer, DetailsTimeIsComparedAsALocalTime) {
    SetTimeZone("Europe/Warsaw");
    TOffer offer;
    offer.AddedOn = Date(2026, 5, 10, 10, 0);      // 10:00 UTC
    offer.DetailsTime = Date(2026, 5, 10, 11, 30); // 09:30 UTC in Warsaw (summer time)
    EXPECT_TRUE(offer.DetailsOutdated());
    offer.DetailsTime = Date(2026, 5, 10, 12, 30); // 10:30 UTC
    EXPECT_FALSE(offer.DetailsOutdated());
    offer.DetailsTime = ZeroDate;
    EXPECT_TRUE(offer.DetailsOutdated());
}

// The entry's type narrows the search. Typed as a result, id 7 finds neither a result nor the
// offer, so subject and date are empty. Typed as an offer, with the word in any case, it finds
// offer 7 and shows its subject and date.
TEST(ClipboardItem, FindsItsDocumentByTypeAndId) {
    TUserAccount account;
    account.Offers->AddNewItem()->SetId(7);
    account.Offers->GetItem(0)->Subject = QStringLiteral("offer seven");
    account.Offers->GetItem(0)->AddedOn = 25571.0;
    TClipboardItem* asResult = account.Clipboard->AddNewItem();
    asResult->LoadFromJson(Json(R"({"id": 7, "type": "result", "note": "n &amp; m"})").get());
    EXPECT_EQ(asResult->DocumentType, 2);
    // Entities in the note are decoded, unlike in an offer's opening.
    EXPECT_EQ(asResult->Note, QStringLiteral("n & m"));
    EXPECT_EQ(asResult->FindResult(), nullptr);
    EXPECT_EQ(asResult->FindOffer(), nullptr);
    EXPECT_EQ(asResult->GetSubject(), QString());
    EXPECT_EQ(asResult->GetAddedOn(), ZeroDate);

    TClipboardItem* asOffer = account.Clipboard->AddNewItem();
    asOffer->LoadFromJson(Json(R"({"id": 7, "type": "OFFER"})").get());
    EXPECT_EQ(asOffer->FindOffer(), account.Offers->GetItem(0));
    EXPECT_EQ(asOffer->GetSubject(), QStringLiteral("offer seven"));
    EXPECT_EQ(asOffer->GetAddedOn(), 25571.0);

    // By id alone the first entry wins; with the type the right one is found.
    EXPECT_EQ(account.Clipboard->FindById(7), asResult);
    EXPECT_EQ(account.Clipboard->FindDocument(TOffer::DocumentTypeCode, 7), asOffer);
    EXPECT_EQ(account.Clipboard->FindDocument(TResult::DocumentTypeCode, 7), asResult);

    // An entry in no list has no account, so it cannot find the offer its id and type name.
    TClipboardItem loose;
    loose.Id = 7;
    loose.DocumentType = 1;
    EXPECT_EQ(loose.GetAccount(), nullptr);
    EXPECT_EQ(loose.FindOffer(), nullptr);
}

// An unknown type word gives 0, and the load leaves IsRead as it was.
TEST(ClipboardItem, OtherTypeWordsGiveZero) {
    TClipboardItem item;
    item.IsRead = true;
    item.LoadFromJson(Json(R"({"id": 3, "type": "tender"})").get());
    EXPECT_EQ(item.DocumentType, 0);
    EXPECT_TRUE(item.IsRead);
}

TEST(Records, AValueThatIsNoObjectChangesNothing) {
    // An answer whose "data" is null (or anything but an object) must not wipe the record it is given to.
    TUserAccount account;
    TOffer* offer = account.Offers->AddNewItem();
    offer->LoadFromJson(Json(FullOffer).get());
    TResult* result = account.Results->AddNewItem();
    result->LoadFromJson(Json(FullResult).get());
    TClipboardItem* item = account.Clipboard->AddNewItem();
    item->LoadFromJson(Json(R"({"id": 7, "type": "offer", "note": "n"})").get());
    TSearchProfile* profile = account.Profiles->AddNewItem();
    profile->LoadFromJson(Json(R"({"id": 12, "name": "Drogi", "pk": "k", "fields": ["a"], "criteria": "c"})").get());
    TLocation* location = offer->Locations->GetItem(0);
    TAttachment* attachment = offer->Attachments->GetItem(0);

    // Scalars, an empty array and an array of objects are all non-objects. Each record type
    // receives each of them, and everything, nested lists included, must stay as loaded.
    for (const char* text : {"null", "5", "\"x\"", "[]", "[{\"id\": 1}]"}) {
        const auto value = Json(text);
        for (TBasicDataObject* record :
             std::initializer_list<TBasicDataObject*>{offer, result, item, profile, location, attachment})
            record->LoadFromJson(value.get());
        EXPECT_EQ(offer->Id, 101u) << text;
        EXPECT_EQ(offer->Organiser, QStringLiteral("Gmina <X>")) << text;
        EXPECT_EQ(offer->Locations->Count(), 1) << text;
        EXPECT_EQ(result->Id, 5u) << text;
        EXPECT_EQ(result->Address, QStringLiteral("ul. Długa 1")) << text;
        EXPECT_EQ(item->Id, 7u) << text;
        EXPECT_EQ(item->DocumentType, 1) << text;
        EXPECT_EQ(profile->Id, 12u) << text;
        EXPECT_EQ(profile->Name, QStringLiteral("Drogi")) << text;
        EXPECT_EQ(profile->Fields->Count(), 1) << text;
        EXPECT_EQ(location->Region, QStringLiteral("pomorskie")) << text;
        EXPECT_EQ(attachment->Name, QStringLiteral("SIWZ")) << text;
    }
}

// A region many documents hold alike is kept once, from JSON and from the archive; each document
// still owns its value, so changing one leaves the others as they were.
TEST(Offer, EqualRegionsShareOneCopy) {
    TOffer first, second, fromArchive;
    first.LoadFromJson(Json(R"({"id": 1, "region": "podkarpackie", "subject": "Most"})").get());
    second.LoadFromJson(Json(R"({"id": 2, "region": "podkarpackie", "subject": "Most"})").get());
    // The same data pointer shows that both offers share one buffer for the region.
    EXPECT_EQ(first.Region.constData(), second.Region.constData());
    // Unique texts are not looked up.
    EXPECT_NE(first.Subject.constData(), second.Subject.constData());

    TArchiveWriter writer;
    first.SaveToStream(writer);
    const QByteArray bytes = writer.TakeBytes();
    TArchiveReader reader(bytes);
    // The archive load looks the region up as well and lands on the same buffer.
    fromArchive.LoadFromStream(reader, DocumentTrailerSign);
    EXPECT_EQ(fromArchive.Region.constData(), first.Region.constData());

    // Assigning a new text gives the second offer its own buffer; the first offer and the archive
    // copy keep the old value.
    second.Region = QStringLiteral("lubelskie");
    EXPECT_EQ(first.Region, QStringLiteral("podkarpackie"));
    EXPECT_EQ(fromArchive.Region, QStringLiteral("podkarpackie"));
}
