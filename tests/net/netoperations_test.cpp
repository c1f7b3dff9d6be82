// The operations: the members each one sends, and what each answer does to the data space.
#include "netfixture.h"

#include "appcommons.h"
#include "dataspace.h"
#include "fakewindows.h"
#include "settings.h"

#include <functional>

using namespace Xovnetclient;
using namespace Xovdataspace;

namespace {

// With no data the reply has no data member at all; otherwise Data is spliced in as raw JSON text
// and must be a valid value.
StandinService::Fault OkAnswer(const std::string& Data = {}) {
    return RawAnswer(Data.empty() ? R"({"result": "ok", "timestamp": 1})"
                                  : R"({"result": "ok", "timestamp": 1, "data": )" + Data + "}");
}

// Answers every message box with Answer and keeps the texts shown.
struct MessageBoxes {
    // The presenter is installed for the object's lifetime and removed in the destructor; the
    // lambda captures this, so the object must stay where it was built.
    explicit MessageBoxes(int Answer = IDYES) {
        SetMessageBoxPresenter([this, Answer](const QString&, const QString& Text, int Flags) {
            Shown.push_back(Text);
            this->Flags.push_back(Flags);
            return Answer;
        });
    }
    ~MessageBoxes() { SetMessageBoxPresenter({}); }
    QStringList Shown;
    std::vector<int> Flags;
};

// Members is compared as a vector, so order counts; each list is written in alphabetical order.
struct MembersCase {
    const char* Name;
    const char* Path;
    std::vector<std::string> Members; // besides "token"
    bool Token;
    std::function<void(TNetClient&, TUserAccount&)> Run;
};

void PrintTo(const MembersCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// The token is dropped here because its presence is checked separately through Has.
std::vector<std::string> MemberNames(const StandinService::Request& Request) {
    std::vector<std::string> names;
    for (const auto& [name, value] : Request.Members) {
        if (name != "token")
            names.push_back(name);
    }
    return names;
}

TSearchProfile* AddProfile(TUserAccount& Account, uint32_t Id) {
    TSearchProfile* profile = Account.Profiles->AddNewItem();
    profile->Id = Id;
    return profile;
}

TOffer* AddOffer(TOffersList* List, uint32_t Id) {
    TOffer* offer = List->AddNewItem();
    offer->SetId(Id);
    return offer;
}

TClipboardItem* AddClip(TUserAccount& Account, uint32_t Id, uint8_t Type, const QString& Note = {}) {
    TClipboardItem* item = Account.Clipboard->AddNewItem();
    item->Id = Id;
    item->DocumentType = Type;
    item->Note = Note;
    return item;
}

std::vector<MembersCase> MembersCases() {
    return {
        {"Register",
         "/api/1.0/register",
         {"company", "email", "first_name", "last_name", "phone"},
         false,
         [](TNetClient& c, TUserAccount&) {
             // Register needs a registration window; the fake one is alive for the call and
             // supplies the entered data.
             FakeRegisterWindow window;
             c.Register();
         }},
        {"Deauthenticate",
         "/api/1.0/deauthenticate",
         {},
         true,
         [](TNetClient& c, TUserAccount&) {
             // Deauthenticate asks first; answering yes lets the request go out.
             MessageBoxes boxes(IDYES);
             c.Deauthenticate();
         }},
        {"GetProfiles",
         "/api/1.0/get_profiles",
         {},
         true,
         [](TNetClient& c, TUserAccount& a) { c.GetProfiles(a.Profiles); }},
        {"GetProfileDetails",
         "/api/1.0/get_profile_details",
         {"id"},
         true,
         [](TNetClient& c, TUserAccount& a) { c.GetProfileDetails(AddProfile(a, 7)); }},
        {"GetDocuments",
         "/api/1.0/get_documents",
         {"profile_id", "timestamp"},
         true,
         [](TNetClient& c, TUserAccount& a) { c.GetDocuments(AddProfile(a, 7), 45000.5); }},
        {"GetOfferDetails",
         "/api/1.0/get_offers_details",
         {"ids"},
         true,
         [](TNetClient& c, TUserAccount& a) { c.GetOfferDetails(AddOffer(a.Offers, 12)); }},
        {"GetResultDetails",
         "/api/1.0/get_results_details",
         {"ids"},
         true,
         [](TNetClient& c, TUserAccount& a) {
             TResult* result = a.Results->AddNewItem();
             result->SetId(12);
             c.GetResultDetails(result);
         }},
        {"GetClipboardItems",
         "/api/1.0/get_clipboard_items",
         {},
         true,
         [](TNetClient& c, TUserAccount& a) { c.GetClipboardItems(a.Clipboard); }},
        {"SaveClipboardItem",
         "/api/1.0/save_clipboard_items",
         {"items"},
         true,
         [](TNetClient& c, TUserAccount& a) { c.SaveClipboardItem(AddClip(a, 12, 1, QStringLiteral("n"))); }},
        {"DeleteClipboardItem",
         "/api/1.0/delete_clipboard_items",
         {"ids"},
         true,
         [](TNetClient& c, TUserAccount& a) { c.DeleteClipboardItem(AddClip(a, 12, 1)); }},
        {"GetWin32UpdateInfo",
         "/api/1.0/get_win32_update_info",
         {"client_signature", "client_version"},
         false,
         [](TNetClient& c, TUserAccount&) {
             TWin32UpdateInfo info;
             c.GetWin32UpdateInfo(info);
         }},
        {"GetDictionariesOne",
         "/api/1.0/dictionaries",
         {"name"},
         false,
         [](TNetClient& c, TUserAccount&) {
             // A dictionary of kind 1 sends its name; a null dictionary sends no name member, as
             // the next row shows.
             TDictionary dictionary(1);
             c.GetDictionaries(&dictionary);
         }},
        {"GetDictionariesAll",
         "/api/1.0/dictionaries",
         {},
         false,
         [](TNetClient& c, TUserAccount&) { c.GetDictionaries(nullptr); }},
    };
}

class MembersTest : public NetTest, public ::testing::WithParamInterface<MembersCase> {};

TEST_P(MembersTest, SendsItsMembersAndTheTokenWhereDue) {
    FService->SetFault("", OkAnswer());
    FClient->FToken = QStringLiteral("tok");
    TUserAccount account;
    GetParam().Run(*FClient, account);
    const auto requests = FService->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Path, GetParam().Path);
    EXPECT_EQ(MemberNames(requests[0]), GetParam().Members);
    // Rows without the token must send none even though FToken is set.
    EXPECT_EQ(requests[0].Has("token"), GetParam().Token);
    if (GetParam().Token) {
        EXPECT_EQ(requests[0].String("token"), "tok");
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, MembersTest, ::testing::ValuesIn(MembersCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace

TEST_F(NetTest, MemberValuesAreTypedAsTheServiceExpects) {
    FService->SetFault("", OkAnswer());
    FClient->FToken = QStringLiteral("tok");
    TUserAccount account;
    TSearchProfile* profile = AddProfile(account, 7);
    // 2023-11-14 22:13:20.4 counts as 1700000000 (nearest second, as UTC).
    FClient->GetDocuments(profile, 25569.0 + (1700000000.4 / 86400.0));
    // The items go as one member holding a JSON array of id and note; a missing note is an empty
    // string and the document type is not sent.
    FClient->SaveClipboardItems({AddClip(account, 12, 1, QStringLiteral("Uwaga: ł")), AddClip(account, 13, 2)});
    FClient->DeleteClipboardItems({AddClip(account, 12, 1), AddClip(account, 13, 2)});
    // An empty list still posts, with items "[]".
    FClient->SaveClipboardItems({});
    TDictionary dictionary(1);
    FClient->GetDictionaries(&dictionary);
    TWin32UpdateInfo info;
    FClient->GetWin32UpdateInfo(info);

    const auto requests = FService->Requests();
    ASSERT_EQ(requests.size(), 6u);
    // Numbers travel as decimal text: the profile id and the whole seconds of the timestamp.
    EXPECT_EQ(requests[0].Members.at("profile_id"), "7");
    EXPECT_EQ(requests[0].Members.at("timestamp"), "1700000000");
    EXPECT_EQ(requests[1].Members.at("items"), "[{\"id\":12,\"note\":\"Uwaga: \xc5\x82\"},{\"id\":13,\"note\":\"\"}]");
    EXPECT_EQ(requests[2].Members.at("ids"), "[12,13]");
    EXPECT_EQ(requests[3].Members.at("items"), "[]");
    // The dictionary name sent is the one DictionaryNameFromKind gives for the kind.
    EXPECT_EQ(requests[4].String("name"), DictionaryNameFromKind(1).toStdString());
    EXPECT_EQ(requests[5].String("client_version"), MyApp()->GetFileVersion().toStdString());
    EXPECT_EQ(requests[5].String("client_signature"), "NV120VOX21");
}

// Profiles 1 and 2, absent from the answer, are dropped; 3 stays the same object, moved to the
// answer's position with its refresh time and offers; 4 is added.
TEST_F(NetTest, GetProfilesMergesByIdKeepingPlacesAndRefreshTimes) {
    const std::string token = SignUpJan();
    FService->PutProfile("jan", R"({"id": 3, "name": "Trzy", "pk": "k3", "fields": ["a"], "criteria": "c3"})");
    FService->PutProfile("jan", R"({"id": 4, "name": "Cztery", "pk": "k4", "fields": [], "criteria": "c4"})");
    FClient->FToken = QString::fromStdString(token);
    TUserAccount account;
    // Refresh times 45001 to 45003 make each profile recognisable after the merge.
    for (uint32_t id : {1u, 2u, 3u})
        AddProfile(account, id)->LastRefreshTime = 45000.0 + id;
    TSearchProfile* three = account.Profiles->GetItem(2);
    AddOffer(three->Offers, 99);

    FClient->GetProfiles(account.Profiles);

    ASSERT_EQ(account.Profiles->Count(), 2);
    EXPECT_EQ(account.Profiles->GetItem(0), three);
    EXPECT_EQ(three->Name, QStringLiteral("Trzy"));
    EXPECT_EQ(three->LastRefreshTime, 45003.0);
    EXPECT_EQ(three->Offers->Count(), 1);
    EXPECT_EQ(account.Profiles->GetItem(1)->Id, 4u);
    EXPECT_EQ(account.Profiles->GetItem(1)->Name, QStringLiteral("Cztery"));
}

TEST_F(NetTest, GetProfilesWithoutDataEmptiesTheList) {
    // An ok answer without data empties the list rather than leaving it as it was.
    FService->SetFault("", OkAnswer());
    TUserAccount account;
    AddProfile(account, 1);
    FClient->GetProfiles(account.Profiles);
    EXPECT_EQ(account.Profiles->Count(), 0);
}

TEST_F(NetTest, GetProfileDetailsLoadsTheDescription) {
    FService->SetFault("", OkAnswer(R"({"id": 7, "name": "N", "pk": "p", "criteria": "Opis \u0142"})"));
    TUserAccount account;
    TSearchProfile* profile = AddProfile(account, 7);
    FClient->GetProfileDetails(profile);
    EXPECT_EQ(profile->Criteria, QStringLiteral("Opis ł"));
}

TEST_F(NetTest, GetDocumentsRebuildsTheHeadersAndKeepsReadMarks) {
    // Offers are rebuilt from the answer: 3 disappears, 1 keeps its read mark, 2 arrives unread,
    // and added_on 100 goes through UnixToDateTime.
    FService->SetFault("", OkAnswer(R"({"offers": [{"id": 1, "added_on": 100}, {"id": 2}], "results": [{"id": 5}]})"));
    TUserAccount account;
    TSearchProfile* profile = AddProfile(account, 7);
    AddOffer(profile->Offers, 1)->IsRead = true;
    AddOffer(profile->Offers, 3)->IsRead = true;
    FClient->GetDocuments(profile, 45000.0);
    ASSERT_EQ(profile->Offers->Count(), 2);
    EXPECT_TRUE(profile->Offers->FindById(1)->IsRead);
    EXPECT_FALSE(profile->Offers->FindById(2)->IsRead);
    EXPECT_EQ(profile->Offers->FindById(1)->AddedOn, UnixToDateTime(100));
    ASSERT_EQ(profile->Results->Count(), 1);
}

TEST_F(NetTest, OffersDetailsLoadEveryOfferWithTheElementsId) {
    // Each answer element updates the offer with its id; 8 matches none and 7 gets no element, so
    // its subject stays, and DetailsTime stays ZeroDate.
    FService->SetFault("", OkAnswer(R"([{"id": 5, "subject": "Most"}, {"id": 8, "subject": "Inne"}])"));
    TUserAccount account;
    TOffer* five = AddOffer(account.Offers, 5);
    TOffer* seven = AddOffer(account.Offers, 7);
    seven->Subject = QStringLiteral("bez zmian");
    FClient->GetOffersDetails({five, five, seven});
    EXPECT_EQ(five->Subject, QStringLiteral("Most"));
    EXPECT_EQ(seven->Subject, QStringLiteral("bez zmian"));
    EXPECT_EQ(five->DetailsTime, ZeroDate);
    // The ids go out as given, duplicates included.
    EXPECT_EQ(FService->Requests()[0].Members.at("ids"), "[5,5,7]");
}

TEST_F(NetTest, ClipboardItemsReloadKeepsReadMarksOfEntriesThatComeBack) {
    // The list is replaced by the answer; a read mark carries over only to an entry that comes
    // back, so 1 keeps its mark, 2 leaves with its mark and 3 arrives unread.
    FService->SetFault("", OkAnswer(R"([{"id": 1, "type": "offer", "note": "a"}, {"id": 3, "type": "result"}])"));
    TUserAccount account;
    AddClip(account, 1, 1)->IsRead = true;
    AddClip(account, 2, 1)->IsRead = true;
    FClient->GetClipboardItems(account.Clipboard);
    ASSERT_EQ(account.Clipboard->Count(), 2);
    EXPECT_TRUE(account.Clipboard->GetItem(0)->IsRead);
    EXPECT_EQ(account.Clipboard->GetItem(0)->Note, QStringLiteral("a"));
    EXPECT_FALSE(account.Clipboard->GetItem(1)->IsRead);
}

TEST_F(NetTest, ClipboardDocumentsBecomeTheAccountsFullDocuments) {
    // Type 1 entries bring offer details and type 2 result details into the account's lists, and
    // the type 0 entry adds nothing; an offer already listed is updated in place.
    const std::string token = SignUpJan();
    FService->PutProfile("jan", R"({"id": 1, "name": "P"})");
    FService->PutOffer("jan", 1, R"({"id": 5, "subject": "Oferta", "city": "Gdańsk", "added_on": 1000})");
    FService->PutResult("jan", 1, R"({"id": 6, "subject": "Wynik", "organiser": "Gmina", "added_on": 1000})");
    FClient->FToken = QString::fromStdString(token);
    TUserAccount account;
    TOffer* old = AddOffer(account.Offers, 5);
    AddClip(account, 5, 1);
    AddClip(account, 6, 2);
    AddClip(account, 9, 0);
    FClient->GetClipboardDocuments(account.Clipboard);
    ASSERT_EQ(account.Offers->Count(), 1);
    EXPECT_EQ(account.Offers->GetItem(0), old);
    EXPECT_EQ(old->City, QStringLiteral("Gdańsk"));
    ASSERT_EQ(account.Results->Count(), 1);
    EXPECT_EQ(account.Results->GetItem(0)->Organiser, QStringLiteral("Gmina"));
}

TEST_F(NetTest, UpdateInfoTable) {
    struct {
        const char* Data;
        bool Available;
        const char* Version;
    } const cases[] = {
        {R"({"available": "YES", "current_version": "1.3", "installer_url": "https://x/i"})", true, "1.3"},
        {R"({"available": "no", "current_version": "1.4"})", false, "1.4"},
        {"", false, "kept"},
    };
    for (const auto& c : cases) {
        FService->SetFault("", OkAnswer(c.Data));
        TWin32UpdateInfo info;
        // The record starts available with a marker version, so each row shows what the answer
        // overwrote; an answer without data clears available but keeps the version.
        info.available = true;
        info.current_version = QStringLiteral("kept");
        EXPECT_EQ(FClient->GetWin32UpdateInfo(info), c.Available) << c.Data;
        EXPECT_EQ(info.available, c.Available);
        EXPECT_EQ(info.current_version, QString::fromLatin1(c.Version));
    }
}

TEST_F(NetTest, DeauthenticateAsksAndClearsTheToken) {
    const std::string token = SignUpJan();
    FClient->FToken = QString::fromStdString(token);
    FClient->FLogin = QStringLiteral("jan");
    Settings()->FAuthenticationToken = FClient->FToken;
    {
        MessageBoxes no(IDNO);
        // Answering no sends nothing and returns false; the question text is checked exactly.
        EXPECT_FALSE(FClient->Deauthenticate());
        ASSERT_EQ(no.Shown.size(), 1);
        EXPECT_EQ(no.Shown[0], QStringLiteral("Na pewno chcesz się wylogować?"));
    }
    EXPECT_TRUE(FService->Requests().empty());
    MessageBoxes yes(IDYES);
    EXPECT_TRUE(FClient->Deauthenticate());
    EXPECT_FALSE(FClient->IsAuthenticated());
    // Signing out clears the token in memory and in the settings but keeps the login.
    EXPECT_EQ(FClient->FLogin, QStringLiteral("jan"));
    EXPECT_TRUE(Settings()->FAuthenticationToken.isEmpty());
    // A second call, no longer signed in, returns true without asking, since the count of shown
    // boxes stays at one.
    EXPECT_TRUE(FClient->Deauthenticate());
    EXPECT_EQ(yes.Shown.size(), 1);
}

TEST_F(NetTest, RegisterShowsServiceErrorsAndAsksAgain) {
    FakeRegisterWindow window;
    // The window is confirmed twice: the first attempt meets the one-time bad_request and shows
    // its message, the second succeeds.
    window.Confirmations = 2;
    FService->SetFault("/api/1.0/register", ErrorAnswer("bad_request", "Brak danych", 1));
    MessageBoxes boxes;
    EXPECT_TRUE(FClient->Register());
    EXPECT_EQ(window.Shown, 2);
    EXPECT_EQ(boxes.Shown, QStringList{QStringLiteral("Brak danych")});
    ASSERT_EQ(FService->SignUps().size(), 1u);
    const auto requests = FService->Requests("/api/1.0/register");
    // The company from the fake window arrives intact, its non-ASCII letter and '&' included,
    // which the form encoding must escape.
    EXPECT_EQ(requests.back().String("company"), "\xc5\xbburaw & Syn");
}

TEST_F(NetTest, UpdateInfoThatFailsKeepsTheRecord) {
    FService->SetFault("", ErrorAnswer("fatal_error", "Awaria"));
    TWin32UpdateInfo info;
    info.available = true;
    info.current_version = QStringLiteral("kept");
    // A failing answer throws and leaves the record untouched, unlike an ok answer without data,
    // which clears available.
    EXPECT_THROW(FClient->GetWin32UpdateInfo(info), EProtocolError);
    EXPECT_TRUE(info.available);
    EXPECT_EQ(info.current_version, QStringLiteral("kept"));
}

TEST_F(NetTest, DictionariesAnswerFillsTheRegister) {
    const int kind = DictionaryKindFromName(QStringLiteral("regions"));
    ASSERT_NE(kind, 0);
    TDictionary asked(kind);
    FClient->GetDictionaries(&asked);
    const TDictionary* loaded = DictionariesRegister()->FindByKind(kind, false);
    ASSERT_NE(loaded, nullptr);
    EXPECT_GT(loaded->Count(), 0);
    EXPECT_EQ(asked.Count(), 0); // the answer goes to the register, whichever dictionary was asked for
}

TEST_F(NetTest, ClipboardDocumentsKeepTheOffersWhenTheResultsRequestFails) {
    const std::string token = SignUpJan();
    FService->PutProfile("jan", R"({"id": 1, "name": "P"})");
    FService->PutOffer("jan", 1, R"({"id": 5, "subject": "Oferta", "added_on": 1000})");
    // Only the results request fails; the offers were fetched and stored before it.
    FService->SetFault("/api/1.0/get_results_details", ErrorAnswer("fatal_error", "Awaria"));
    FClient->FToken = QString::fromStdString(token);
    TUserAccount account;
    AddClip(account, 5, 1);
    AddClip(account, 6, 2);
    EXPECT_THROW(FClient->GetClipboardDocuments(account.Clipboard), EProtocolError);
    ASSERT_EQ(account.Offers->Count(), 1);
    EXPECT_EQ(account.Offers->GetItem(0)->Subject, QStringLiteral("Oferta"));
    EXPECT_EQ(account.Results->Count(), 0);
}

TEST_F(NetTest, ClipboardReadMarksFollowTheDocumentTypeAsWellAsTheId) {
    // An offer and a result with the same number: the mark stays with the entry that had it.
    FService->SetFault("", OkAnswer(R"([{"id": 5, "type": "offer"}, {"id": 5, "type": "result"}])"));
    TUserAccount account;
    AddClip(account, 5, 1);
    AddClip(account, 5, 2)->IsRead = true;
    FClient->GetClipboardItems(account.Clipboard);
    ASSERT_EQ(account.Clipboard->Count(), 2);
    // The order follows the answer, and the read mark went to the result entry, matched by both id
    // and type.
    EXPECT_EQ(account.Clipboard->GetItem(0)->DocumentType, 1);
    EXPECT_FALSE(account.Clipboard->GetItem(0)->IsRead);
    EXPECT_TRUE(account.Clipboard->GetItem(1)->IsRead);
}
