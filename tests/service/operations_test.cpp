// The service's operations over the wire: profiles, documents since a time, details, clipboard, update
// notice, sign-up and dictionaries, and the test hooks that change the data behind them.
#include "postclient.h"
#include "standinservice.h"

#include <gtest/gtest.h>

namespace {

constexpr int64_t Now = 1797000000;

// Account jan has profile 7 with offers 11 (added 1000) and 12 (added 2000) and result 21 (added
// 1500), and profile 8 with offer 13 (added 3000). All of it is put before Start.
class OperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StandinService::Options Opts;
        Opts.Now = Now;
        Service = std::make_unique<StandinService>(Opts);
        Service->AddAccount("jan", "jan");
        ASSERT_TRUE(Service->PutProfile("jan", R"({"id": 7, "name": "Drogi", "pk": "pk7", "fields": ["a"],)"
                                               R"( "criteria": "<p>Opis</p>"})"));
        ASSERT_TRUE(Service->PutProfile("jan", R"({"id": 8, "name": "Inne", "pk": "pk8", "fields": []})"));
        ASSERT_TRUE(Service->PutOffer("jan", 7, Offer(11, 1000)));
        ASSERT_TRUE(Service->PutOffer("jan", 7, Offer(12, 2000)));
        ASSERT_TRUE(Service->PutOffer("jan", 8, Offer(13, 3000)));
        ASSERT_TRUE(Service->PutResult("jan", 7,
                                       R"({"id": 21, "subject": "Wynik", "region": "opolskie",)"
                                       R"( "added_on": 1500, "url": "u", "value": 5, "result": "<p/>"})"));
        ASSERT_TRUE(Service->Start()) << Service->LastError();
        Token = SignIn(*Service, "jan", "jan");
        ASSERT_FALSE(Token.empty());
    }

    // A minimal offer with a fixed deadline of 9000 and a URL built from its id. Its organiser,
    // locations and attachments appear only in full details, not in headers.
    static std::string Offer(int Id, int64_t AddedOn) {
        return R"({"id": )" + std::to_string(Id) + R"(, "category": 1, "subject": "Oferta )" + std::to_string(Id) +
               R"(", "submission_deadline": 9000, "region": "mazowieckie", "added_on": )" + std::to_string(AddedOn) +
               R"(, "url": "https://x.example/)" + std::to_string(Id) +
               R"(", "organiser": "Gmina", "locations": [], "attachments": []})";
    }

    // Posts with the token added as the client adds it.
    PostAnswer Call(const std::string& Path, const std::string& Members = "") {
        // With no members the body holds only the token. The comma goes in only when there are
        // members before it.
        return Post(*Service, "/api/1.0/" + Path,
                    "{" + Members + (Members.empty() ? "" : ", ") + R"("token": ")" + Token + R"("})");
    }

    // The "id" of each array element, in array order.
    static std::vector<int64_t> Ids(const json_t* Array) {
        std::vector<int64_t> Out;
        size_t Index;
        const json_t* Element;
        json_array_foreach(Array, Index, Element) Out.push_back(json_integer_value(json_object_get(Element, "id")));
        return Out;
    }

    std::unique_ptr<StandinService> Service;
    std::string Token;
};

TEST_F(OperationsTest, ProfilesComeWithoutDescriptionAndTheirDetailsWithIt) {
    PostAnswer List = Call("get_profiles");
    // The profile list leaves out criteria but keeps the other members, in the order the profiles
    // were put.
    EXPECT_EQ(JsonText(List.Data()), R"([{"id":7,"name":"Drogi","pk":"pk7","fields":["a"]},)"
                                     R"({"id":8,"name":"Inne","pk":"pk8","fields":[]}])");
    EXPECT_EQ(JsonString(Call("get_profile_details", R"("id": 7)").Data(), "criteria"), "<p>Opis</p>");
    EXPECT_EQ(Call("get_profile_details", R"("id": 9)").ErrorCode(), "invalid_profile");
    // An id sent as a string is a malformed request, not an unknown profile.
    EXPECT_EQ(Call("get_profile_details", R"("id": "7")").ErrorCode(), "bad_request");

    ASSERT_TRUE(Service->RemoveProfile("jan", 8));
    EXPECT_EQ(Ids(Call("get_profiles").Data()), std::vector<int64_t>{7});
}

TEST_F(OperationsTest, DocumentsAreHeadersChangedAtOrAfterTheTimestamp) {
    // With timestamp 1500, offer 11 (1000) drops out while offer 12 (2000) stays. Result 21, added
    // at exactly 1500, stays too, so the bound is inclusive.
    PostAnswer Answer = Call("get_documents", R"("profile_id": 7, "timestamp": 1500)");
    ASSERT_EQ(Answer.Result(), "ok") << Answer.Body;
    EXPECT_EQ(Ids(json_object_get(Answer.Data(), "offers")), std::vector<int64_t>{12});
    EXPECT_EQ(Ids(json_object_get(Answer.Data(), "results")), std::vector<int64_t>{21});
    // A header keeps only id, category, subject, submission_deadline, region, added_on and url.
    // Organiser, locations and attachments are dropped.
    EXPECT_EQ(JsonText(json_array_get(json_object_get(Answer.Data(), "offers"), 0)),
              R"({"id":12,"category":1,"subject":"Oferta 12","submission_deadline":9000,"region":"mazowieckie",)"
              R"("added_on":2000,"url":"https://x.example/12"})");
    // A result header drops value and result.
    EXPECT_EQ(JsonText(json_array_get(json_object_get(Answer.Data(), "results"), 0)),
              R"({"id":21,"subject":"Wynik","region":"opolskie","added_on":1500,"url":"u"})");

    // A change moves a document into the window; a removal takes it out of every profile.
    ASSERT_TRUE(Service->TouchOffer(11, 2500));
    // Offer 11 was touched to 2500 and so re-enters the window. Offer 14 has no date and gets
    // 1797000000, which is also past 1500.
    ASSERT_TRUE(Service->RemoveOffer(12));
    ASSERT_TRUE(Service->PutOffer("jan", 7, R"({"id": 14, "subject": "Bez daty"})"));
    Answer = Call("get_documents", R"("profile_id": 7, "timestamp": 1500)");
    EXPECT_EQ(Ids(json_object_get(Answer.Data(), "offers")), (std::vector<int64_t>{11, 14}));
    EXPECT_NE(Service->OfferJson(14).find("\"added_on\":1797000000"), std::string::npos);
    EXPECT_EQ(Service->ProfileOfferIds("jan", 7), (std::vector<uint32_t>{11, 14}));
    // A removed offer is gone from the service's store as well as from the profile's list.
    EXPECT_TRUE(Service->OfferJson(12).empty());

    // A request without a timestamp is still accepted, and it returns profile 8's offer.
    EXPECT_EQ(Ids(json_object_get(Call("get_documents", R"("profile_id": 8)").Data(), "offers")),
              std::vector<int64_t>{13});
    EXPECT_EQ(Call("get_documents", R"("profile_id": 99, "timestamp": 0)").ErrorCode(), "invalid_profile");
    EXPECT_EQ(Call("get_documents", R"("timestamp": 0)").ErrorCode(), "bad_request");
}

TEST_F(OperationsTest, DetailsAreFullDocumentsOncePerKnownIdInRequestOrder) {
    // The unknown id 999 is skipped, and the repeated 13 comes back once. The order follows the
    // first mention in the request.
    PostAnswer Answer = Call("get_offers_details", R"("ids": [13, 999, 11, 13])");
    EXPECT_EQ(Ids(Answer.Data()), (std::vector<int64_t>{13, 11}));
    EXPECT_EQ(JsonString(json_array_get(Answer.Data(), 1), "organiser"), "Gmina");
    // Result details skip an id that belongs to an offer.
    EXPECT_EQ(Ids(Call("get_results_details", R"("ids": [21, 11])").Data()), std::vector<int64_t>{21});
    EXPECT_EQ(json_array_size(Call("get_offers_details", R"("ids": [])").Data()), 0u);
    // A string id, a non-array ids value and a missing ids member (the empty case sends only the
    // token) are all refused.
    for (const char* Bad : {R"("ids": ["11"])", R"("ids": 11)", ""})
        EXPECT_EQ(Call("get_offers_details", Bad).ErrorCode(), "bad_request") << Bad;
}

TEST_F(OperationsTest, ClipboardSavesNotesByIdAndDeletes) {
    using Entry = StandinService::ClipboardEntry;
    // The type comes from which kind of document the id names. A missing note is stored as empty.
    EXPECT_EQ(Call("save_clipboard_items", R"("items": [{"id": 11, "note": "x = y + z, ł"}, {"id": 21}])").Result(),
              "ok");
    EXPECT_EQ(Service->Clipboard("jan"), (std::vector<Entry>{{11, "offer", "x = y + z, ł"}, {21, "result", ""}}));
    EXPECT_EQ(Call("save_clipboard_items", R"("items": [{"id": 21, "note": "nowa"}])").Result(), "ok");
    // Saving an id that is already present replaces its note in place, so entry 21 keeps position
    // 1.
    EXPECT_EQ(Service->Clipboard("jan")[1], (Entry{21, "result", "nowa"}));

    // An unknown document refuses the whole request.
    EXPECT_EQ(Call("save_clipboard_items", R"("items": [{"id": 12, "note": ""}, {"id": 404, "note": ""}])").ErrorCode(),
              "bad_request");
    // Offer 12 exists, yet it is not saved either, because id 404 failed the request.
    EXPECT_EQ(Service->Clipboard("jan").size(), 2u);
    EXPECT_EQ(Call("save_clipboard_items", R"("items": [])").Result(), "ok");

    EXPECT_EQ(JsonText(Call("get_clipboard_items").Data()),
              R"([{"id":11,"type":"offer","note":"x = y + z, ł"},{"id":21,"type":"result","note":"nowa"}])");
    // Unknown ids in a delete are ignored, and the answer is still ok.
    EXPECT_EQ(Call("delete_clipboard_items", R"("ids": [11, 404])").Result(), "ok");
    EXPECT_EQ(Service->Clipboard("jan"), (std::vector<Entry>{{21, "result", "nowa"}}));

    // SetClipboard replaces the whole clipboard behind the operations.
    Service->SetClipboard("jan", {{13, "offer", "z testu"}});
    EXPECT_EQ(Ids(Call("get_clipboard_items").Data()), std::vector<int64_t>{13});
}

TEST_F(OperationsTest, UpdateNoticeComparesVersionsUnlessTold) {
    // An empty Available makes the service compare versions itself.
    Service->SetUpdateInfo({"", "1.3.0.22004", "NV130", "https://x.example/setup.exe", "https://x.example/setup.md5"});
    struct Case {
        const char* ClientVersion;
        const char* Forced;
        const char* Available;
    } Cases[] = {
        {"1.2.0.21310", "", "yes"}, {"1.3.0.22004", "", "no"},     {"1.10", "", "no"},
        {"1.3", "", "yes"},         {"1.3.0.22004", "YES", "YES"},
    };
    for (const Case& C : Cases) {
        // Only Available changes from case to case. The other update fields stay as set above.
        StandinService::UpdateInfo Info = Service->GetUpdateInfo();
        Info.Available = C.Forced;
        Service->SetUpdateInfo(Info);
        PostAnswer Answer =
            Post(*Service, "/api/1.0/get_win32_update_info",
                 std::string(R"({"client_version": ")") + C.ClientVersion + R"(", "client_signature": "NV120VOX21"})");
        EXPECT_EQ(JsonString(Answer.Data(), "available"), C.Available) << C.ClientVersion;
        EXPECT_EQ(JsonString(Answer.Data(), "md5_url"), "https://x.example/setup.md5");
        // The md5 URL and the current signature come back whether or not an update is available.
        EXPECT_EQ(JsonString(Answer.Data(), "current_signature"), "NV130");
    }
    // An empty client signature is refused with its own error code.
    EXPECT_EQ(Post(*Service, "/api/1.0/get_win32_update_info", R"({"client_version": "1.2", "client_signature": ""})")
                  .ErrorCode(),
              "invalid_signature");
}

TEST_F(OperationsTest, SignUpNeedsEveryMemberAndAnAddress) {
    const std::string Members = R"("first_name": "Jan", "last_name": "Nowak", "company": "", "phone": "")";
    // An email without "@" and a missing email are both refused, and no sign-up is recorded.
    EXPECT_EQ(Post(*Service, "/api/1.0/register", "{" + Members + R"(, "email": "jan"})").ErrorCode(), "bad_request");
    EXPECT_EQ(Post(*Service, "/api/1.0/register", "{" + Members + "}").ErrorCode(), "bad_request");
    EXPECT_TRUE(Service->SignUps().empty());
}

TEST_F(OperationsTest, DictionariesAnswerAllOrTheNamedOne) {
    // Dictionaries need no token. An empty request lists both dictionaries.
    PostAnswer All = Post(*Service, "/api/1.0/dictionaries", "{}");
    EXPECT_EQ(json_array_size(json_object_get(All.Data(), "dictionaries")), 2u);
    PostAnswer Regions = Post(*Service, "/api/1.0/dictionaries", R"({"name": "regions"})");
    const json_t* Only = json_array_get(json_object_get(Regions.Data(), "dictionaries"), 0);
    EXPECT_EQ(JsonString(Only, "dictionary_name"), "regions");
    EXPECT_EQ(json_object_size(json_object_get(Only, "dictionary")), 16u);
    // Region entries are keyed by number strings, and key "5" is the region checked here.
    EXPECT_EQ(JsonString(json_object_get(Only, "dictionary"), "5"), "łódzkie");
    // An unknown dictionary name is a malformed request, not an empty answer.
    EXPECT_EQ(Post(*Service, "/api/1.0/dictionaries", R"({"name": "countries"})").ErrorCode(), "bad_request");
}

} // namespace
