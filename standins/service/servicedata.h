// What the stand-in service knows: accounts with their sign-in tokens, search profiles and clipboards, the
// documents every profile lists, the sign-ups and the update notice. Not locked: the service serialises
// every access.
#pragma once

#include "jsonvalue.h"
#include "standinservice.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

enum class DocumentKind { Offer, Result };

struct ServiceProfile {
    uint32_t Id = 0;
    JsonPtr Json; // "id", "name", "pk", "fields", "criteria" as the details answer gives them
    std::vector<uint32_t> Offers;
    std::vector<uint32_t> Results;
    std::vector<uint32_t>& Documents(DocumentKind Kind) { return Kind == DocumentKind::Offer ? Offers : Results; }
};

struct ServiceAccount {
    std::string Login;
    std::string Password;
    std::vector<std::string> Tokens;
    std::vector<ServiceProfile> Profiles;
    std::vector<StandinService::ClipboardEntry> Clipboard;
    ServiceProfile* FindProfile(uint32_t Id);
};

class ServiceData {
public:
    std::deque<ServiceAccount> Accounts; // a deque, so that an added account leaves pointers to the others valid
    std::map<uint32_t, JsonPtr> Offers;
    std::map<uint32_t, JsonPtr> Results;
    std::vector<std::string> SignUps;
    StandinService::UpdateInfo Update;

    std::map<uint32_t, JsonPtr>& Store(DocumentKind Kind) { return Kind == DocumentKind::Offer ? Offers : Results; }
    const std::map<uint32_t, JsonPtr>& Store(DocumentKind Kind) const {
        return Kind == DocumentKind::Offer ? Offers : Results;
    }

    ServiceAccount& AddAccount(const std::string& Login, const std::string& Password);
    ServiceAccount* FindAccount(const std::string& Login);
    const ServiceAccount* FindAccount(const std::string& Login) const;
    ServiceAccount* FindByToken(const std::string& Token);
    std::string IssueToken(ServiceAccount& Account);

    // Adds the profile or replaces the one with the same id, keeping its documents; false for an object
    // without a positive integer "id".
    bool PutProfile(ServiceAccount& Account, JsonPtr Profile);
    // Stores the document (the stored copy's "added_on" is Now when it has none) and lists it under the
    // profile once; false for an object without a positive integer "id".
    bool PutDocument(DocumentKind Kind, ServiceProfile& Profile, JsonPtr Document, int64_t Now);
    bool TouchDocument(DocumentKind Kind, uint32_t Id, int64_t AddedOn);
    bool RemoveDocument(DocumentKind Kind, uint32_t Id);
    const json_t* FindDocument(DocumentKind Kind, uint32_t Id) const;
};

// The id member of a profile or document; 0 when it is missing or not a positive integer that fits.
uint32_t JsonId(const json_t* Object);
