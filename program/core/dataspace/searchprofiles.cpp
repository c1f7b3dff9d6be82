/*
 * Keeps a user's saved searches. Each profile holds identity texts, a field-name array, criteria
 * and header-only lists of offers and results, and the list finds a profile by id or by its name
 * with letter case ignored. Archive reading mirrors writing field by field, while JSON loading and
 * Assign refresh only the profile's own data. The newest AddedOn is combined over both lists and
 * over all profiles, with ZeroDate counted as no date.
 */
#include "searchprofiles.h"

#include "accounts.h"
#include "jsonfields.h"

#include <QLocale>

namespace Xovdataspace {

namespace {
// ZeroDate never wins: Later(ZeroDate, d) gives d, and two ZeroDates give ZeroDate. Otherwise,
// when the two compare equal at the millisecond, A is kept.
TDateTime Later(TDateTime A, TDateTime B) {
    if (A == ZeroDate)
        return B;
    if (B == ZeroDate)
        return A;
    return CompareDateTime(A, B) >= 0 ? A : B;
}
} // namespace

TSearchProfile::TSearchProfile(TBasicDataObject* AOwner) : TBasicDataObject(AOwner) {
    // Set before anything can be loaded into the two lists.
    FOffers.HeadersOnly = true;
    FResults.HeadersOnly = true;
}

void TSearchProfile::SaveToStream(TArchiveWriter& Stream) const {
    WriteUInt32(Stream, Id);
    WriteWideString(Stream, Name);
    WriteWideString(Stream, Pk);
    Fields->SaveToStream(Stream);
    WriteWideString(Stream, Criteria);
    Offers->SaveToStream(Stream);
    Results->SaveToStream(Stream);
    WriteDouble(Stream, LastRefreshTime);
}

// Must read in exactly the order SaveToStream writes. VersionSign goes only to the document lists.
void TSearchProfile::LoadFromStream(TArchiveReader& Stream, const QByteArray& VersionSign) {
    Id = ReadUInt32(Stream);
    Name = ReadWideString(Stream);
    Pk = ReadWideString(Stream);
    Fields->LoadFromStream(Stream);
    Criteria = ReadWideString(Stream);
    Offers->LoadFromStream(Stream, VersionSign);
    Results->LoadFromStream(Stream, VersionSign);
    LastRefreshTime = ReadDouble(Stream);
}

void TSearchProfile::LoadFromJson(const json_t* Value) {
    if (!json_is_object(Value))
        return;
    // A missing or non-integer id gives 0, and the cast keeps only the low 32 bits of a larger
    // value.
    Id = uint32_t(JsonGetInteger(Value, "id"));
    Name = JsonGetString(Value, "name");
    Pk = JsonGetString(Value, "pk");
    Fields->LoadFromJson(json_object_get(Value, "fields"));
    Criteria = JsonGetString(Value, "criteria");
}

void TSearchProfile::Assign(const TBasicDataObject* Source) {
    auto* source = dynamic_cast<const TSearchProfile*>(Source);
    if (!source || source == this)
        return;
    Id = source->Id;
    Name = source->Name;
    Pk = source->Pk;
    Fields->Assign(source->Fields);
    Criteria = source->Criteria;
    LastRefreshTime = source->LastRefreshTime;
}

TUserAccount* TSearchProfile::GetAccount() const {
    // A profile's owner is its list and the list's owner is the account, so the account is two
    // steps up. A profile without an owner gives null.
    return Owner ? dynamic_cast<TUserAccount*>(Owner->Owner) : nullptr;
}

TDateTime TSearchProfile::GetNewestAddedOn() const {
    return Later(Results->GetNewestAddedOn(), Offers->GetNewestAddedOn());
}

TUserAccount* TSearchProfilesList::GetAccount() const {
    return dynamic_cast<TUserAccount*>(Owner);
}

TDateTime TSearchProfilesList::GetNewestAddedOn() const {
    TDateTime newest = ZeroDate;
    for (const TSearchProfile* profile : *this)
        newest = Later(newest, profile->GetNewestAddedOn());
    return newest;
}

TSearchProfile* TSearchProfilesList::FindById(uint32_t Id) const {
    for (TSearchProfile* profile : *this) {
        if (profile->Id == Id)
            return profile;
    }
    return nullptr;
}

TSearchProfile* TSearchProfilesList::FindByName(const QString& Name) const {
    // Lowercasing uses the default QLocale. The first match in list order is returned.
    const QLocale locale;
    const QString wanted = locale.toLower(Name);
    for (TSearchProfile* profile : *this) {
        if (locale.toLower(profile->Name) == wanted)
            return profile;
    }
    return nullptr;
}

} // namespace Xovdataspace
