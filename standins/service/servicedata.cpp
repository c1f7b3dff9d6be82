// The stand-in service's data in memory.
#include "servicedata.h"

#include <algorithm>
#include <random>
#include <strings.h>

// "id": 7 gives 7; "id": 0, -3, 4294967296 or "7" all give 0, which callers treat as having no id.
uint32_t JsonId(const json_t* Object) {
    const json_t* Id = json_object_get(Object, "id");
    if (!json_is_integer(Id))
        return 0;
    json_int_t Value = json_integer_value(Id);
    return Value > 0 && Value <= 0xFFFFFFFF ? static_cast<uint32_t>(Value) : 0;
}

ServiceProfile* ServiceAccount::FindProfile(uint32_t Id) {
    for (ServiceProfile& Profile : Profiles)
        if (Profile.Id == Id)
            return &Profile;
    return nullptr;
}

ServiceAccount& ServiceData::AddAccount(const std::string& Login, const std::string& Password) {
    // An existing login, in any case, only gets the new password; its tokens, profiles and
    // clipboard stay.
    if (ServiceAccount* Existing = FindAccount(Login)) {
        Existing->Password = Password;
        return *Existing;
    }
    Accounts.push_back(ServiceAccount{Login, Password, {}, {}, {}});
    return Accounts.back();
}

ServiceAccount* ServiceData::FindAccount(const std::string& Login) {
    // strcasecmp makes "DEMO" find the account "demo".
    for (ServiceAccount& Account : Accounts)
        if (strcasecmp(Account.Login.c_str(), Login.c_str()) == 0)
            return &Account;
    return nullptr;
}

const ServiceAccount* ServiceData::FindAccount(const std::string& Login) const {
    // Delegates to the non-const search, which changes nothing.
    return const_cast<ServiceData*>(this)->FindAccount(Login);
}

ServiceAccount* ServiceData::FindByToken(const std::string& Token) {
    // An empty token never matches, whatever an account holds.
    if (Token.empty())
        return nullptr;
    for (ServiceAccount& Account : Accounts)
        if (std::find(Account.Tokens.begin(), Account.Tokens.end(), Token) != Account.Tokens.end())
            return &Account;
    return nullptr;
}

std::string ServiceData::IssueToken(ServiceAccount& Account) {
    // Unpredictable tokens, so that a test cannot pass by guessing one.
    static std::random_device Source;
    static const char Digits[] = "0123456789abcdef";
    std::string Token;
    // Four random bits per character over 32 characters: 128 bits per token.
    for (int I = 0; I < 32; ++I)
        Token += Digits[Source() & 15];
    Account.Tokens.push_back(Token);
    return Token;
}

bool ServiceData::PutProfile(ServiceAccount& Account, JsonPtr Profile) {
    uint32_t Id = JsonId(Profile.get());
    if (!Id || !json_is_object(Profile.get()))
        return false;
    if (ServiceProfile* Existing = Account.FindProfile(Id)) {
        Existing->Json = std::move(Profile);
        return true;
    }
    ServiceProfile Added;
    Added.Id = Id;
    Added.Json = std::move(Profile);
    Account.Profiles.push_back(std::move(Added));
    return true;
}

bool ServiceData::PutDocument(DocumentKind Kind, ServiceProfile& Profile, JsonPtr Document, int64_t Now) {
    uint32_t Id = JsonId(Document.get());
    if (!Id || !json_is_object(Document.get()))
        return false;
    if (!json_is_integer(json_object_get(Document.get(), "added_on")))
        json_object_set_new(Document.get(), "added_on", json_integer(Now));
    // The stores are shared by all accounts: putting an id that is already stored, even under
    // another profile, replaces the one object that every listing profile sees.
    Store(Kind)[Id] = std::move(Document);
    std::vector<uint32_t>& Listed = Profile.Documents(Kind);
    if (std::find(Listed.begin(), Listed.end(), Id) == Listed.end())
        Listed.push_back(Id);
    return true;
}

bool ServiceData::TouchDocument(DocumentKind Kind, uint32_t Id, int64_t AddedOn) {
    auto Found = Store(Kind).find(Id);
    if (Found == Store(Kind).end())
        return false;
    // Only "added_on" changes, so get_documents with a timestamp at or before AddedOn lists the
    // document again.
    json_object_set_new(Found->second.get(), "added_on", json_integer(AddedOn));
    return true;
}

bool ServiceData::RemoveDocument(DocumentKind Kind, uint32_t Id) {
    if (Store(Kind).erase(Id) == 0)
        return false;
    // Unlists the id from every profile of every account, so get_documents and the test hooks no
    // longer see it.
    for (ServiceAccount& Account : Accounts)
        for (ServiceProfile& Profile : Account.Profiles)
            std::erase(Profile.Documents(Kind), Id);
    return true;
}

const json_t* ServiceData::FindDocument(DocumentKind Kind, uint32_t Id) const {
    auto Found = Store(Kind).find(Id);
    return Found == Store(Kind).end() ? nullptr : Found->second.get();
}
