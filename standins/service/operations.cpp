// What the stand-in service does on each path. The checks are those a real service would make of its
// clients: required members with their types, a valid token, known profiles and documents.
#include "operations.h"

#include "dictionaries.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace {

// Built afresh by RunOperation for each request; Account stays null for operations whose table
// entry needs no token.
struct Context {
    ServiceData& Data;
    json_t* Request;
    int64_t Now;
    ServiceAccount* Account; // the token's account on paths that need one
};
using Handler = OperationAnswer (*)(Context&);

// The members get_documents sends for each listed offer or result; Header leaves out any that the
// stored document lacks.
constexpr const char* OfferHeaderKeys[] = {"id",     "category", "subject", "submission_deadline",
                                           "region", "added_on", "url"};
constexpr const char* ResultHeaderKeys[] = {"id", "subject", "region", "added_on", "url"};

// Also given for a member of the wrong type, so a string "timestamp" is reported as missing.
OperationAnswer Missing(const char* Member) {
    return OperationAnswer::Error(ErrorCode::BadRequest,
                                  std::string("Nieprawidłowe zapytanie: brak pola \"") + Member + "\".");
}

OperationAnswer UnknownProfile() {
    return OperationAnswer::Error(ErrorCode::InvalidProfile, "Nie znaleziono profilu wyszukiwania.");
}

// The array of integer ids in Member; false when it is missing or holds anything else.
bool ReadIds(const json_t* Request, const char* Member, std::vector<uint32_t>& Ids) {
    // On failure Ids may already hold the elements read before the bad one; every caller returns
    // at once then.
    const json_t* Array = json_object_get(Request, Member);
    if (!json_is_array(Array))
        return false;
    size_t Index;
    const json_t* Element;
    json_array_foreach(Array, Index, Element) {
        if (!json_is_integer(Element))
            return false;
        // An integer outside the uint32_t range is taken modulo 2^32, so -1 reads as 4294967295.
        Ids.push_back(static_cast<uint32_t>(json_integer_value(Element)));
    }
    return true;
}

// The document's header: the members a search profile keeps of it.
json_t* Header(DocumentKind Kind, const json_t* Document) {
    json_t* Out = json_object();
    auto Copy = [&](const char* Key) {
        // json_object_set adds a reference, so the header shares its members with the stored
        // document instead of copying them.
        if (json_t* Member = json_object_get(Document, Key))
            json_object_set(Out, Key, Member);
    };
    if (Kind == DocumentKind::Offer)
        std::for_each(std::begin(OfferHeaderKeys), std::end(OfferHeaderKeys), Copy);
    else
        std::for_each(std::begin(ResultHeaderKeys), std::end(ResultHeaderKeys), Copy);
    return Out;
}

// Numeric comparison of dotted version texts ("1.2.0.21310" < "1.10"); missing parts count as 0.
int CompareVersions(const std::string& A, const std::string& B) {
    // Splits both texts at dots and compares them part by part: for "1.2" and "1.10" the first
    // parts tie at 1, then 2 < 10 gives -1. A part that does not start with digits counts as 0, so
    // "1.beta" equals "1.0".
    std::istringstream Left(A), Right(B);
    while (Left || Right) {
        std::string L, R;
        std::getline(Left, L, '.');
        std::getline(Right, R, '.');
        long long X = L.empty() ? 0 : std::atoll(L.c_str());
        long long Y = R.empty() ? 0 : std::atoll(R.c_str());
        if (X != Y)
            return X < Y ? -1 : 1;
    }
    return 0;
}

OperationAnswer Register(Context& C) {
    for (const char* Member : {"first_name", "last_name", "company", "phone", "email"})
        if (!json_is_string(json_object_get(C.Request, Member)))
            return Missing(Member);
    if (JsonString(C.Request, "email").find('@') == std::string::npos)
        return OperationAnswer::Error(ErrorCode::BadRequest, "Podaj poprawny adres e-mail.");
    // The whole request text is recorded; no account is added, so a sign-up cannot be used to sign
    // in.
    C.Data.SignUps.push_back(JsonText(C.Request));
    return OperationAnswer::Success();
}

OperationAnswer Authenticate(Context& C) {
    for (const char* Member : {"login", "password"})
        if (!json_is_string(json_object_get(C.Request, Member)))
            return Missing(Member);
    ServiceAccount* Account = C.Data.FindAccount(JsonString(C.Request, "login"));
    // FindAccount ignores the case of the login; the password must match exactly. Both failures
    // give the same answer.
    if (!Account || Account->Password != JsonString(C.Request, "password"))
        return OperationAnswer::Error(ErrorCode::InvalidCredentials, "Nieprawidłowy login lub hasło.");
    // Each sign-in adds a new token to the account; tokens issued before stay valid.
    return OperationAnswer::Success(JsonPtr(json_pack("{s:s}", "token", C.Data.IssueToken(*Account).c_str())));
}

OperationAnswer Deauthenticate(Context& C) {
    // RunOperation has already matched this token to the account; only it is removed, so other
    // sessions of the same account keep working.
    std::erase(C.Account->Tokens, JsonString(C.Request, "token"));
    return OperationAnswer::Success();
}

OperationAnswer GetProfiles(Context& C) {
    // The list carries no description; that comes with a profile's details.
    JsonPtr List(json_array());
    for (const ServiceProfile& Profile : C.Account->Profiles) {
        // A deep copy, so deleting "criteria" leaves the stored profile whole.
        json_t* Brief = json_deep_copy(Profile.Json.get());
        json_object_del(Brief, "criteria");
        json_array_append_new(List.get(), Brief);
    }
    return OperationAnswer::Success(std::move(List));
}

OperationAnswer GetProfileDetails(Context& C) {
    const json_t* Id = json_object_get(C.Request, "id");
    if (!json_is_integer(Id))
        return Missing("id");
    ServiceProfile* Profile = C.Account->FindProfile(static_cast<uint32_t>(json_integer_value(Id)));
    if (!Profile)
        return UnknownProfile();
    return OperationAnswer::Success(JsonPtr(json_deep_copy(Profile->Json.get())));
}

OperationAnswer GetDocuments(Context& C) {
    const json_t* Id = json_object_get(C.Request, "profile_id");
    if (!json_is_integer(Id))
        return Missing("profile_id");
    const json_t* Timestamp = json_object_get(C.Request, "timestamp");
    // The timestamp is optional; when it is absent json_integer_value gives 0, so every listed
    // document is sent.
    if (Timestamp && !json_is_integer(Timestamp))
        return Missing("timestamp");
    ServiceProfile* Profile = C.Account->FindProfile(static_cast<uint32_t>(json_integer_value(Id)));
    if (!Profile)
        return UnknownProfile();
    // Everything published or changed at or after the time: the client sends the newest date it holds, and
    // a document changed within that same second must not be missed.
    const json_int_t Since = json_integer_value(Timestamp);
    JsonPtr Answer(json_object());
    for (DocumentKind Kind : {DocumentKind::Offer, DocumentKind::Result}) {
        json_t* List = json_array();
        for (uint32_t DocumentId : Profile->Documents(Kind)) {
            const json_t* Document = C.Data.FindDocument(Kind, DocumentId);
            // A listed id with no stored document is skipped; a document without an integer
            // "added_on" counts as 0 and is sent only when the timestamp is 0 or less.
            if (Document && json_integer_value(json_object_get(Document, "added_on")) >= Since)
                json_array_append_new(List, Header(Kind, Document));
        }
        // Both "offers" and "results" are always present, empty when nothing matches.
        json_object_set_new(Answer.get(), Kind == DocumentKind::Offer ? "offers" : "results", List);
    }
    return OperationAnswer::Success(std::move(Answer));
}

// Keeps the order of the request, drops unknown ids without an error and sends a repeated id once:
// ids [5, 3, 5, 99] with 99 unknown give the documents 5 and 3.
OperationAnswer GetDetails(Context& C, DocumentKind Kind) {
    std::vector<uint32_t> Ids;
    if (!ReadIds(C.Request, "ids", Ids))
        return Missing("ids");
    JsonPtr List(json_array());
    std::vector<uint32_t> Sent;
    for (uint32_t Id : Ids) {
        const json_t* Document = C.Data.FindDocument(Kind, Id);
        if (Document && std::find(Sent.begin(), Sent.end(), Id) == Sent.end()) {
            json_array_append_new(List.get(), json_deep_copy(Document));
            Sent.push_back(Id);
        }
    }
    return OperationAnswer::Success(std::move(List));
}

OperationAnswer GetOffersDetails(Context& C) {
    return GetDetails(C, DocumentKind::Offer);
}
OperationAnswer GetResultsDetails(Context& C) {
    return GetDetails(C, DocumentKind::Result);
}

OperationAnswer GetClipboardItems(Context& C) {
    JsonPtr List(json_array());
    // In the clipboard's stored order, with the type the service found when the item was saved.
    for (const StandinService::ClipboardEntry& Entry : C.Account->Clipboard)
        json_array_append_new(List.get(), json_pack("{s:I, s:s, s:s}", "id", static_cast<json_int_t>(Entry.Id), "type",
                                                    Entry.Type.c_str(), "note", Entry.Note.c_str()));
    return OperationAnswer::Success(std::move(List));
}

OperationAnswer SaveClipboardItems(Context& C) {
    const json_t* Items = json_object_get(C.Request, "items");
    if (!json_is_array(Items))
        return Missing("items");
    // Checked whole before anything changes, so that a bad entry leaves the clipboard as it was. The
    // client sends no type: the service knows it from the id.
    std::vector<StandinService::ClipboardEntry> Entries;
    size_t Index;
    const json_t* Item;
    json_array_foreach(Items, Index, Item) {
        uint32_t Id = JsonId(Item);
        // An item without a positive integer id rejects the whole request.
        if (!Id)
            return Missing("id");
        // An id present in both stores is taken as an offer.
        const char* Type = C.Data.FindDocument(DocumentKind::Offer, Id)    ? "offer"
                           : C.Data.FindDocument(DocumentKind::Result, Id) ? "result"
                                                                           : nullptr;
        if (!Type)
            return OperationAnswer::Error(ErrorCode::BadRequest,
                                          "Nie znaleziono ogłoszenia nr " + std::to_string(Id) + ".");
        Entries.push_back({Id, Type, JsonString(Item, "note")});
    }
    // An id already on the clipboard keeps its place and type and only takes the new note; a new
    // id is appended. An id given twice in one request is added by its first item and re-noted by
    // the second, so the last note wins.
    for (StandinService::ClipboardEntry& Entry : Entries) {
        auto Same = std::find_if(C.Account->Clipboard.begin(), C.Account->Clipboard.end(),
                                 [&](const StandinService::ClipboardEntry& E) { return E.Id == Entry.Id; });
        if (Same != C.Account->Clipboard.end())
            Same->Note = Entry.Note;
        else
            C.Account->Clipboard.push_back(std::move(Entry));
    }
    return OperationAnswer::Success();
}

OperationAnswer DeleteClipboardItems(Context& C) {
    std::vector<uint32_t> Ids;
    if (!ReadIds(C.Request, "ids", Ids))
        return Missing("ids");
    // Ids not on the clipboard are ignored, and an empty array succeeds without any change.
    std::erase_if(C.Account->Clipboard, [&](const StandinService::ClipboardEntry& E) {
        return std::find(Ids.begin(), Ids.end(), E.Id) != Ids.end();
    });
    return OperationAnswer::Success();
}

OperationAnswer GetUpdateInfo(Context& C) {
    if (!json_is_string(json_object_get(C.Request, "client_version")))
        return Missing("client_version");
    // Any non-empty signature is accepted.
    if (JsonString(C.Request, "client_signature").empty())
        return OperationAnswer::Error(ErrorCode::InvalidSignature, "Nieprawidłowa sygnatura programu.");
    const StandinService::UpdateInfo& Info = C.Data.Update;
    std::string Available = Info.Available;
    // A set Available is answered as it stands; when it is empty it is worked out, so client "1.2"
    // against current "1.10" answers "yes".
    if (Available.empty())
        Available = CompareVersions(JsonString(C.Request, "client_version"), Info.CurrentVersion) < 0 ? "yes" : "no";
    return OperationAnswer::Success(
        JsonPtr(json_pack("{s:s, s:s, s:s, s:s, s:s}", "available", Available.c_str(), "current_version",
                          Info.CurrentVersion.c_str(), "current_signature", Info.CurrentSignature.c_str(),
                          "installer_url", Info.InstallerUrl.c_str(), "md5_url", Info.Md5Url.c_str())));
}

OperationAnswer GetDictionaries(Context& C) {
    const json_t* Name = json_object_get(C.Request, "name");
    // The name is optional but must be a string when present; a null answer from DictionariesData
    // means an unknown dictionary.
    if (Name && !json_is_string(Name))
        return Missing("name");
    JsonPtr Answer = DictionariesData(JsonString(C.Request, "name"));
    if (!Answer)
        return OperationAnswer::Error(ErrorCode::BadRequest, "Nieznany słownik.");
    return OperationAnswer::Success(std::move(Answer));
}

// NeedsToken makes RunOperation require a known "token" member before it calls Run.
struct Operation {
    Handler Run;
    bool NeedsToken;
};

const std::map<std::string, Operation>& Operations() {
    // A function-local static, built once on first use; C++ makes that first initialisation
    // thread-safe.
    static const std::map<std::string, Operation> Table = {
        {"register", {Register, false}},
        {"authenticate", {Authenticate, false}},
        {"deauthenticate", {Deauthenticate, true}},
        {"get_profiles", {GetProfiles, true}},
        {"get_profile_details", {GetProfileDetails, true}},
        {"get_documents", {GetDocuments, true}},
        {"get_offers_details", {GetOffersDetails, true}},
        {"get_results_details", {GetResultsDetails, true}},
        {"get_clipboard_items", {GetClipboardItems, true}},
        {"save_clipboard_items", {SaveClipboardItems, true}},
        {"delete_clipboard_items", {DeleteClipboardItems, true}},
        {"get_win32_update_info", {GetUpdateInfo, false}},
        {"dictionaries", {GetDictionaries, false}},
    };
    return Table;
}

} // namespace

OperationAnswer OperationAnswer::Success(JsonPtr Data) {
    OperationAnswer Answer;
    Answer.Data = std::move(Data);
    return Answer;
}

// Status defaults to 200, so errors normally travel in an ordinary answer with "result": "error";
// only an unknown operation uses 404.
OperationAnswer OperationAnswer::Error(const char* Code, std::string Message, int Status) {
    OperationAnswer Answer;
    Answer.Ok = false;
    Answer.Code = Code;
    Answer.Message = std::move(Message);
    Answer.Status = Status;
    return Answer;
}

OperationAnswer RunOperation(ServiceData& Data, const std::string& Name, json_t* Request, int64_t Now) {
    auto Found = Operations().find(Name);
    // Handle passes an empty name for a path outside "/api/1.0/", which lands here as well.
    if (Found == Operations().end())
        return OperationAnswer::Error(ErrorCode::BadRequest, "Nieznana operacja.", 404);
    Context C{Data, Request, Now, nullptr};
    if (Found->second.NeedsToken) {
        // The token comes from the request body; no matching account, which includes an empty
        // token, gives invalid_token before the operation runs.
        C.Account = Data.FindByToken(JsonString(Request, "token"));
        if (!C.Account)
            return OperationAnswer::Error(ErrorCode::InvalidToken, "Sesja wygasła. Zaloguj się ponownie.");
    }
    return Found->second.Run(C);
}

std::string EnvelopeText(const OperationAnswer& Answer, int64_t Now) {
    JsonPtr Envelope(json_object());
    json_object_set_new(Envelope.get(), "result", json_string(Answer.Ok ? "ok" : "error"));
    // Handle passes the same time it gave RunOperation.
    json_object_set_new(Envelope.get(), "timestamp", json_integer(Now));
    if (Answer.Ok) {
        // json_object_set adds a reference to Data rather than copying it; a Success without data
        // leaves "data" out.
        if (Answer.Data)
            json_object_set(Envelope.get(), "data", Answer.Data.get());
    } else {
        json_object_set_new(Envelope.get(), "code", json_string(Answer.Code.c_str()));
        json_object_set_new(Envelope.get(), "message", json_string(Answer.Message.c_str()));
    }
    return JsonText(Envelope.get());
}

OperationAnswer UnreadableRequest(bool IsJson) {
    // IsJson is true for a body that parsed to something other than an object, such as an array,
    // which gives bad_request; a body that did not parse gives parse_error.
    if (IsJson)
        return OperationAnswer::Error(ErrorCode::BadRequest, "Nieprawidłowe zapytanie: oczekiwano obiektu JSON.");
    return OperationAnswer::Error(ErrorCode::Parse, "Nie można odczytać zapytania.");
}
