// The operations of the web-service client: which path, which members, and what the answer does to the
// data space.
#include "netclient.h"

#include "ansi.h"
#include "appcommons.h"
#include "clipboardmarks.h"
#include "commons.h"
#include "dataspace.h"
#include "jsonfields.h"
#include "netwindows.h"
#include "settings.h"
#include "systemexplorer.h"
#include "textmilllink.h"

#include <QSet>
#include <cmath>

namespace Xovnetclient {

using namespace Xovdataspace;

namespace {

// The returned pointer owns the one reference that json_object gives. SendRequest may add "token"
// to this object, and it is released when the caller's TJsonPtr goes.
TJsonPtr NewRequest() {
    return TJsonPtr(json_object());
}

// json_stringn gets the exact UTF-8 length, so the byte count of the converted text decides the
// string and no terminator is searched for. json_object_set_new takes over the new string's
// reference, so nothing is left to release here.
void SetString(json_t* Request, const char* Key, const QString& Value) {
    const QByteArray utf8 = UnicodeToUTF8_2(Value);
    json_object_set_new(Request, Key, json_stringn(utf8.constData(), size_t(utf8.size())));
}

void SetInteger(json_t* Request, const char* Key, json_int_t Value) {
    json_object_set_new(Request, Key, json_integer(Value));
}

// Gives one JSON integer per pointer, in vector order with duplicates kept; an empty vector gives
// an empty array. Callers attach it with json_object_set, which adds the request's own reference
// before this pointer releases its one.
template <typename T> TJsonPtr IdsOf(const std::vector<T*>& Items) {
    TJsonPtr ids(json_array());
    for (const T* item : Items)
        json_array_append_new(ids.get(), json_integer(json_int_t(item->Id)));
    return ids;
}

// Loads every element of the answer into each document of the vector that carries its id; a document
// may stand in the vector twice and an element may match none.
template <typename T> void LoadDetails(const std::vector<T*>& Documents, const json_t* Data) {
    // Data is null when the "ok" answer had no "data"; like any non-array, it leaves every
    // document as it was.
    if (!json_is_array(Data))
        return;
    size_t index;
    const json_t* element;
    json_array_foreach(Data, index, element) {
        // Every element is compared with every document, so the work grows with elements times
        // documents. The integer is cut to 32 bits to match Id.
        const auto id = uint32_t(JsonGetInteger(element, "id"));
        for (T* document : Documents) {
            if (document->Id == id)
                document->LoadFromJson(element);
        }
    }
}

// Collects the ids of items marked read, skipping null entries, so the marks can outlive a reload
// that replaces the items.
template <typename TList> QSet<uint32_t> ReadIds(TList* List) {
    QSet<uint32_t> ids;
    for (int i = 0; i < List->Count(); ++i) {
        const auto* item = List->GetItem(i);
        if (item && item->IsRead)
            ids.insert(item->Id);
    }
    return ids;
}

// Only sets marks, never clears them; an id with no item after the reload is dropped.
template <typename TList> void RestoreReadMarks(TList* List, const QSet<uint32_t>& Ids) {
    for (const uint32_t id : Ids) {
        if (auto* item = List->FindById(id))
            item->IsRead = true;
    }
}

// Copies the list's pointers only; the vector owns none of them.
template <typename T> std::vector<T*> ItemsOf(const TDataItemsList<T>* List) {
    std::vector<T*> items;
    for (T* item : *List)
        items.push_back(item);
    return items;
}

// The fetched temporaries become the account's full documents, in place of an older copy or as new ones.
template <typename TList> void TakeOverDocuments(TList* Temporary, TList* Account) {
    // For example, a fetched id 42 with no account document adds a new item, which Assign then
    // fills. An existing 42 is overwritten in place, so pointers to it stay valid.
    for (int i = 0; i < Temporary->Count(); ++i) {
        auto* fetched = Temporary->GetItem(i);
        auto* target = Account->FindById(fetched->Id);
        if (!target)
            target = Account->AddNewItem();
        target->Assign(fetched);
    }
}

// Each entry is handed to the array by json_array_append_new. json_object_set gives the request
// its own reference to the array, so it survives the release of items.
void ClipboardItemsRequest(json_t* Request, const std::vector<TClipboardItem*>& Items) {
    TJsonPtr items(json_array());
    for (const TClipboardItem* item : Items) {
        json_t* entry = json_object();
        json_object_set_new(entry, "id", json_integer(json_int_t(item->Id)));
        const QByteArray note = UnicodeToUTF8_2(item->Note);
        json_object_set_new(entry, "note", json_stringn(note.constData(), size_t(note.size())));
        json_array_append_new(items.get(), entry);
    }
    json_object_set(Request, "items", items.get());
}

} // namespace

// Closing or lacking the window gives false. A service error is shown and the window opens again;
// transport failures propagate. The request goes out without a token.
bool TNetClient::Register() {
    TRegisterWindow* window = RegisterWindow();
    for (;;) {
        if (!window || !window->ShowModal())
            return false;
        TJsonPtr request = NewRequest();
        SetString(request.get(), "first_name", window->GetFirstName());
        SetString(request.get(), "last_name", window->GetLastName());
        SetString(request.get(), "company", window->GetCompany());
        SetString(request.get(), "phone", window->GetPhone());
        SetString(request.get(), "email", window->GetEmail());
        TJsonPtr data;
        try {
            SendRequest(request.get(), "/api/1.0/register", data, true);
            return true;
        } catch (const EProtocolError& e) {
            ErrorMsg(ToAnsi(e.Message()));
        }
    }
}

// An existing token counts as signed in, and no window opens.
bool TNetClient::Authenticate() {
    if (IsAuthenticated())
        return true;
    TLoginWindow* window = LoginWindow();
    for (;;) {
        if (!window || !window->ShowModal())
            return false;
        const QString login = window->GetLogin();
        TJsonPtr request = NewRequest();
        {
            TSystemExplorer explorer;
            SetString(request.get(), "login", login);
            SetString(request.get(), "password", window->GetPassword());
            SetString(request.get(), "device_type", explorer.GetOSCaption());
            SetString(request.get(), "device_id", explorer.GetComputerUUID());
        }
        TJsonPtr data;
        try {
            SendRequest(request.get(), "/api/1.0/authenticate", data, true);
        } catch (const EProtocolError& e) {
            // Only error 2 (invalid_credentials in the client's table) reopens the window; every
            // other service error propagates to the caller.
            if (FLastError != 2)
                throw;
            ErrorMsg(ToAnsi(e.Message()));
            continue;
        }
        // An "ok" answer without data reopens the window instead of storing an empty token.
        if (!data)
            continue;
        FToken = JsonGetString(data.get(), "token");
        FLogin = login;
        // Without "remember me" an empty token is saved, so RestoreAuthenticationToken finds none
        // at the next start.
        Settings()->FAuthenticationToken = window->GetRememberMe() ? FToken : QString();
        SaveSettings(false);
        return true;
    }
}

bool TNetClient::Deauthenticate() {
    if (!IsAuthenticated())
        return true;
    // Declining keeps the session and returns false.
    if (!ConfirmMsg(ToAnsi(QStringLiteral("Na pewno chcesz się wylogować?"))))
        return false;
    TJsonPtr request = NewRequest();
    TJsonPtr data;
    // If the request throws, the token and the settings stay. They are cleared only after the
    // service accepted the sign-out.
    SendRequest(request.get(), "/api/1.0/deauthenticate", data);
    FToken.clear();
    Settings()->FAuthenticationToken.clear();
    SaveSettings(false);
    return true;
}

void TNetClient::GetProfiles(TSearchProfilesList* Profiles) {
    TJsonPtr request = NewRequest();
    TJsonPtr data;
    SendRequest(request.get(), "/api/1.0/get_profiles", data);
    // An answer without data empties the whole list.
    if (!data) {
        Profiles->Clear();
        return;
    }
    // Fetched profiles are merged into the existing ones: an existing profile keeps its own
    // LastRefreshTime across Assign, and unknown ids are appended.
    TSearchProfilesList fetched(nullptr);
    fetched.LoadFromJson(data.get());
    for (int i = 0; i < fetched.Count(); ++i) {
        TSearchProfile* source = fetched.GetItem(i);
        if (TSearchProfile* existing = Profiles->FindById(source->Id)) {
            const TDateTime lastRefresh = existing->LastRefreshTime;
            existing->Assign(source);
            existing->LastRefreshTime = lastRefresh;
        } else {
            Profiles->AddNewItem()->Assign(source);
        }
    }
    // Removes profiles the service no longer lists. The index advances only when the profile
    // stays, because a removal brings the next profile to index i.
    for (int i = 0; i < Profiles->Count();) {
        TSearchProfile* profile = Profiles->GetItem(i);
        if (!fetched.FindById(profile->Id))
            Profiles->Remove(profile);
        else
            ++i;
    }
}

void TNetClient::GetProfileDetails(TSearchProfile* Profile) {
    TJsonPtr request = NewRequest();
    SetInteger(request.get(), "id", json_int_t(Profile->Id));
    TJsonPtr data;
    SendRequest(request.get(), "/api/1.0/get_profile_details", data);
    // data stays null when the answer carried none, and LoadFromJson then receives null.
    Profile->LoadFromJson(data.get());
}

void TNetClient::GetDocuments(TSearchProfile* Profile, double Since) {
    TJsonPtr request = NewRequest();
    SetInteger(request.get(), "profile_id", json_int_t(Profile->Id));
    // Since is a TDateTime and is sent as Unix seconds.
    SetInteger(request.get(), "timestamp", json_int_t(DateTimeToUnix(Since)));
    TJsonPtr data;
    SendRequest(request.get(), "/api/1.0/get_documents", data);
    // The read marks are captured before either list is reloaded, because LoadFromJson replaces
    // the items that hold them.
    const QSet<uint32_t> readOffers = ReadIds(Profile->Offers);
    const QSet<uint32_t> readResults = ReadIds(Profile->Results);
    // json_object_get gives null for null data or a missing member, so a list is reloaded only
    // when its member came back.
    if (const json_t* offers = json_object_get(data.get(), "offers")) {
        Profile->Offers->LoadFromJson(offers);
        RestoreReadMarks(Profile->Offers, readOffers);
    }
    if (const json_t* results = json_object_get(data.get(), "results")) {
        Profile->Results->LoadFromJson(results);
        RestoreReadMarks(Profile->Results, readResults);
    }
}

void TNetClient::GetOffersDetails(const std::vector<TOffer*>& Offers) {
    TJsonPtr request = NewRequest();
    // The temporary array's reference is released at the end of the statement; the request keeps
    // its own.
    json_object_set(request.get(), "ids", IdsOf(Offers).get());
    TJsonPtr data;
    SendRequest(request.get(), "/api/1.0/get_offers_details", data);
    LoadDetails(Offers, data.get());
}

void TNetClient::GetOffersListDetails(TOffersList* Offers) {
    // Every offer of the list goes in one request; the list keeps ownership.
    GetOffersDetails(ItemsOf(Offers));
}

void TNetClient::GetOfferDetails(TOffer* Offer) {
    GetOffersDetails({Offer});
}

void TNetClient::GetResultsDetails(const std::vector<TResult*>& Results) {
    TJsonPtr request = NewRequest();
    json_object_set(request.get(), "ids", IdsOf(Results).get());
    TJsonPtr data;
    SendRequest(request.get(), "/api/1.0/get_results_details", data);
    LoadDetails(Results, data.get());
}

void TNetClient::GetResultsListDetails(TResultsList* Results) {
    GetResultsDetails(ItemsOf(Results));
}

void TNetClient::GetResultDetails(TResult* Result) {
    GetResultsDetails({Result});
}

void TNetClient::GetClipboardItems(TClipboardItemsList* Items) {
    TJsonPtr request = NewRequest();
    TJsonPtr data;
    SendRequest(request.get(), "/api/1.0/get_clipboard_items", data);
    if (!data)
        return;
    // As in GetDocuments, the marks are saved before the reload and restored after. An answer
    // without data leaves the list untouched.
    const QSet<TClipboardKey> read = ClipboardKeys(Items, true);
    Items->LoadFromJson(data.get());
    RestoreClipboardReadMarks(Items, read);
}

void TNetClient::GetClipboardDocuments(TClipboardItemsList* Items) {
    // Without an account there is nowhere to store documents, so nothing is requested.
    TUserAccount* account = Items->GetAccount();
    if (!account)
        return;
    TOffersList offers(nullptr);
    TResultsList results(nullptr);
    for (int i = 0; i < Items->Count(); ++i) {
        const TClipboardItem* item = Items->GetItem(i);
        // Type 1 items go to the offers request and type 2 to the results request; any other type
        // is not fetched.
        if (item->DocumentType == 1)
            offers.AddNewItem()->SetId(item->Id);
        else if (item->DocumentType == 2)
            results.AddNewItem()->SetId(item->Id);
    }
    // Offers are fetched and taken over before results are requested. A failure of the results
    // request leaves the offers already stored. An empty list still sends a request with an empty
    // "ids" array.
    GetOffersListDetails(&offers);
    TakeOverDocuments(&offers, account->Offers);
    GetResultsListDetails(&results);
    TakeOverDocuments(&results, account->Results);
}

void TNetClient::SaveClipboardItems(const std::vector<TClipboardItem*>& Items) {
    TJsonPtr request = NewRequest();
    ClipboardItemsRequest(request.get(), Items);
    TJsonPtr data;
    SendRequest(request.get(), "/api/1.0/save_clipboard_items", data);
}

void TNetClient::SaveClipboardItem(TClipboardItem* Item) {
    SaveClipboardItems({Item});
}

void TNetClient::DeleteClipboardItems(const std::vector<TClipboardItem*>& Items) {
    TJsonPtr request = NewRequest();
    json_object_set(request.get(), "ids", IdsOf(Items).get());
    TJsonPtr data;
    SendRequest(request.get(), "/api/1.0/delete_clipboard_items", data);
}

void TNetClient::DeleteClipboardItem(TClipboardItem* Item) {
    DeleteClipboardItems({Item});
}

// Sent without a token, so it works while signed out.
bool TNetClient::GetWin32UpdateInfo(TWin32UpdateInfo& Info) {
    TJsonPtr request = NewRequest();
    SetString(request.get(), "client_version", FromAnsi(MyApp()->GetFileVersion()));
    SetString(request.get(), "client_signature", FromAnsi(MyApp()->FVersionSign));
    TJsonPtr data;
    SendRequest(request.get(), "/api/1.0/get_win32_update_info", data, true);
    // available is reset first, but the text fields keep their earlier values when the answer has
    // no data.
    Info.available = false;
    if (data) {
        // Any case of "yes" counts; every other value means no update.
        Info.available = JsonGetString(data.get(), "available").toLower() == QLatin1String("yes");
        Info.current_version = JsonGetString(data.get(), "current_version");
        Info.current_signature = JsonGetString(data.get(), "current_signature");
        Info.installer_url = JsonGetString(data.get(), "installer_url");
        Info.md5_url = JsonGetString(data.get(), "md5_url");
    }
    return Info.available;
}

void TNetClient::GetDictionaries(TDictionary* Dictionary) {
    TJsonPtr request = NewRequest();
    // With no dictionary the request carries no "name".
    if (Dictionary)
        SetString(request.get(), "name", DictionaryNameFromKind(Dictionary->Kind));
    TJsonPtr data;
    SendRequest(request.get(), "/api/1.0/dictionaries", data, true);
    // The answer is loaded into the shared register, not into Dictionary.
    if (data)
        DictionariesRegister()->LoadFromJson(data.get());
}

} // namespace Xovnetclient
