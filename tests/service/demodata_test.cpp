// The demo data, read as the program reads it: every document complete and valid, dated in the days before
// the service's time, the clipboard pointing at real documents, and the same data for the same time.
#include "postclient.h"
#include "standinservice.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr int64_t Now = 1797000000 + 9 * 3600; // 09:00 UTC
constexpr int64_t Day = 86400;

const std::set<std::string> OfferKeys = {"id",
                                         "category",
                                         "subject",
                                         "submission_deadline",
                                         "region",
                                         "added_on",
                                         "url",
                                         "category_fullname",
                                         "scope_name",
                                         "city",
                                         "organiser",
                                         "phone",
                                         "email",
                                         "www",
                                         "deposit_say",
                                         "cpv_code",
                                         "document_no",
                                         "opening",
                                         "origin",
                                         "subject_description",
                                         "specification",
                                         "place_and_deadline",
                                         "implementation",
                                         "requirements",
                                         "comments",
                                         "contact",
                                         "country",
                                         "poviat",
                                         "street",
                                         "source",
                                         "original_content_url",
                                         "locations",
                                         "branches",
                                         "attachments"};
// Every full result from get_results_details must have exactly these member names, compared as a
// whole set like OfferKeys.
const std::set<std::string> ResultKeys = {"id",       "subject",   "region",    "added_on",
                                          "url",      "address",   "organiser", "cpv_code",
                                          "value",    "result",    "poviat",    "original_content_url",
                                          "offer_id", "offer_url", "branches",  "attachments"};
const std::set<std::string> Regions = {"dolnośląskie",   "kujawsko-pomorskie",  "lubelskie",     "lubuskie",
                                       "łódzkie",        "małopolskie",         "mazowieckie",   "opolskie",
                                       "podkarpackie",   "podlaskie",           "pomorskie",     "śląskie",
                                       "świętokrzyskie", "warmińsko-mazurskie", "wielkopolskie", "zachodnio-pomorskie"};

// Collects an object's member names into a sorted set, so member order does not matter when the
// sets are compared. The const_cast is there only because json_object_foreach takes a non-const
// object.
std::set<std::string> Keys(const json_t* Object) {
    std::set<std::string> Out;
    const char* Key;
    json_t* Value;
    json_object_foreach(const_cast<json_t*>(Object), Key, Value) Out.insert(Key);
    return Out;
}

class DemoDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        StandinService::Options Opts;
        Opts.Now = Now;
        Opts.DemoData = true;
        Service = std::make_unique<StandinService>(Opts);
        // Start must succeed before any Post. LastError tells why it did not.
        ASSERT_TRUE(Service->Start()) << Service->LastError();
        Token = SignIn(*Service, "demo", "demo");
        ASSERT_FALSE(Token.empty());
    }

    // Wraps the members in one JSON object and appends the token. Members must not be empty, as a
    // comma always goes before the token.
    PostAnswer Call(const std::string& Path, const std::string& Members) {
        return Post(*Service, "/api/1.0/" + Path, "{" + Members + R"(, "token": ")" + Token + R"("})");
    }

    std::unique_ptr<StandinService> Service;
    std::string Token;
};

TEST_F(DemoDataTest, EveryProfileListsCompleteDocumentsOfTheLastDays) {
    // get_profiles takes only the token, so it is posted directly instead of through Call, which
    // needs members.
    PostAnswer Profiles = Post(*Service, "/api/1.0/get_profiles", R"({"token": ")" + Token + R"("})");
    ASSERT_GE(json_array_size(Profiles.Data()), 3u);
    size_t Index;
    const json_t* Profile;
    json_array_foreach(Profiles.Data(), Index, Profile) {
        const int64_t Id = json_integer_value(json_object_get(Profile, "id"));
        SCOPED_TRACE(JsonString(Profile, "name"));
        EXPECT_FALSE(JsonString(Profile, "pk").empty());
        // The profile's details must carry a non-empty criteria text.
        EXPECT_FALSE(
            JsonString(Call("get_profile_details", "\"id\": " + std::to_string(Id)).Data(), "criteria").empty());
        // A timestamp of 0 asks for every document of the profile.
        PostAnswer Documents = Call("get_documents", "\"profile_id\": " + std::to_string(Id) + ", \"timestamp\": 0");
        int Today = 0;
        for (const char* Kind : {"offers", "results"}) {
            const bool IsOffer = std::string(Kind) == "offers";
            const json_t* Headers = json_object_get(Documents.Data(), Kind);
            ASSERT_GT(json_array_size(Headers), 0u) << Kind;
            std::string Ids;
            size_t I;
            const json_t* Header;
            json_array_foreach(Headers, I, Header) {
                // Builds the comma-separated id list for the details request. The first id gets no
                // leading comma, for example "11, 12, 13".
                Ids += (I ? ", " : "") + std::to_string(json_integer_value(json_object_get(Header, "id")));
                const int64_t Added = json_integer_value(json_object_get(Header, "added_on"));
                EXPECT_LE(Added, Now);
                // Each document was added no later than Now and less than eight days before it.
                EXPECT_GT(Added, Now - 8 * Day);
                // Now - Now % Day is midnight UTC of Now's day. The comparison yields true or
                // false, which adds 1 or 0.
                Today += Added >= Now - Now % Day;
                EXPECT_TRUE(Regions.count(JsonString(Header, "region"))) << JsonString(Header, "region");
                if (IsOffer) {
                    const int64_t Category = json_integer_value(json_object_get(Header, "category"));
                    // Offer categories range from 1 to 9, and 6 never occurs.
                    EXPECT_TRUE(Category >= 1 && Category <= 9 && Category != 6) << Category;
                    // An offer's submission deadline always comes after the time it was added.
                    EXPECT_GT(json_integer_value(json_object_get(Header, "submission_deadline")), Added);
                }
            }
            PostAnswer Details = Call(IsOffer ? "get_offers_details" : "get_results_details", "\"ids\": [" + Ids + "]");
            // Details come back for every header, so no listed id is unknown to the details
            // operation.
            ASSERT_EQ(json_array_size(Details.Data()), json_array_size(Headers));
            const json_t* Full;
            json_array_foreach(Details.Data(), I, Full) {
                // JsonText prints the whole document when its key set differs.
                EXPECT_EQ(Keys(Full), IsOffer ? OfferKeys : ResultKeys) << JsonText(Full);
                // rfind with position 0 only matches at the start, so this is a starts-with test
                // on the URL.
                EXPECT_EQ(JsonString(Full, "url").rfind("https://", 0), 0u);
            }
        }
        EXPECT_GT(Today, 0);
    }
}

TEST_F(DemoDataTest, ClipboardNotesPointAtStoredDocumentsAndAnUpdateIsOffered) {
    std::vector<StandinService::ClipboardEntry> Clipboard = Service->Clipboard("demo");
    ASSERT_GE(Clipboard.size(), 3u);
    bool HasNote = false;
    for (const StandinService::ClipboardEntry& Entry : Clipboard) {
        // Each clipboard entry must name a stored document of its own type. OfferJson and
        // ResultJson answer with an empty string for an unknown id.
        EXPECT_FALSE((Entry.Type == "offer" ? Service->OfferJson(Entry.Id) : Service->ResultJson(Entry.Id)).empty())
            << Entry.Id;
        HasNote = HasNote || !Entry.Note.empty();
    }
    EXPECT_TRUE(HasNote);

    // This request carries no token. The client version given here must be offered an update by
    // the demo data.
    PostAnswer Update = Post(*Service, "/api/1.0/get_win32_update_info",
                             R"({"client_version": "1.2.0.21310", "client_signature": "NV120VOX21"})");
    EXPECT_EQ(JsonString(Update.Data(), "available"), "yes");
    EXPECT_EQ(JsonString(Update.Data(), "installer_url").rfind("https://", 0), 0u);
    EXPECT_EQ(JsonString(Update.Data(), "md5_url").rfind("https://", 0), 0u);
    // The demo data also holds a second account, and its sign-in must give a token.
    EXPECT_FALSE(SignIn(*Service, "nowak", "nowak123").empty());
}

TEST_F(DemoDataTest, APublishedOfferIsNewSinceNowWithFullDetails) {
    // Moving the clock ten minutes ahead gives the published offers an added_on of Now + 600, the
    // timestamp asked for below.
    Service->SetNow(Now + 600);
    const uint32_t First = Service->PublishDemoOffer();
    const uint32_t Second = Service->PublishDemoOffer();
    ASSERT_NE(First, 0u);
    ASSERT_NE(First, Second);
    int Found = 0;
    // Across the four demo profiles, a query from Now + 600 must return only the two published
    // offers, two appearances in total, and no results.
    for (uint32_t Profile : {101u, 102u, 103u, 104u}) {
        PostAnswer Fresh = Call("get_documents", "\"profile_id\": " + std::to_string(Profile) +
                                                     ", \"timestamp\": " + std::to_string(Now + 600));
        for (size_t I = 0; I < json_array_size(json_object_get(Fresh.Data(), "offers")); ++I) {
            const json_t* Header = json_array_get(json_object_get(Fresh.Data(), "offers"), I);
            const int64_t Id = json_integer_value(json_object_get(Header, "id"));
            EXPECT_TRUE(Id == First || Id == Second) << Id;
            ++Found;
        }
        EXPECT_EQ(json_array_size(json_object_get(Fresh.Data(), "results")), 0u);
    }
    EXPECT_EQ(Found, 2);
    // A published offer has the same full member set as the stored ones.
    JsonPtr Full = JsonParse(Service->OfferJson(First));
    EXPECT_EQ(Keys(Full.get()), OfferKeys);
    EXPECT_EQ(json_integer_value(json_object_get(Full.get(), "added_on")), Now + 600);
}

// A second service is built from the same options and is never started, then compared through its
// accessors. The same ids and byte-equal JSON show the demo data depends only on the options.
TEST_F(DemoDataTest, TheSameTimeGivesTheSameData) {
    StandinService::Options Opts;
    Opts.Now = Now;
    Opts.DemoData = true;
    StandinService Again(Opts);
    for (uint32_t Profile : {101u, 102u, 103u, 104u}) {
        std::vector<uint32_t> Offers = Service->ProfileOfferIds("demo", Profile);
        EXPECT_EQ(Offers, Again.ProfileOfferIds("demo", Profile));
        for (uint32_t Id : Offers)
            EXPECT_EQ(Service->OfferJson(Id), Again.OfferJson(Id));
        for (uint32_t Id : Service->ProfileResultIds("demo", Profile))
            EXPECT_EQ(Service->ResultJson(Id), Again.ResultJson(Id));
    }
}

} // namespace
