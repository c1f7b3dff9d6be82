/*
 * Writes one account to the archive as its login followed by its profiles, offers, results and
 * clipboard lists, and reads them back in that same order, which the two methods must keep alike;
 * the newest added date is taken from the profiles alone.
 */
#include "accounts.h"

namespace Xovdataspace {

TUserAccount::TUserAccount(TBasicDataObject* AOwner) : TBasicDataObject(AOwner) {}

void TUserAccount::SaveToStream(TArchiveWriter& Stream) const {
    WriteWideString(Stream, Login);
    Profiles->SaveToStream(Stream);
    Offers->SaveToStream(Stream);
    Results->SaveToStream(Stream);
    Clipboard->SaveToStream(Stream);
}

void TUserAccount::LoadFromStream(TArchiveReader& Stream, const QByteArray& VersionSign) {
    Login = ReadWideString(Stream);
    Profiles->LoadFromStream(Stream, VersionSign);
    Offers->LoadFromStream(Stream, VersionSign);
    Results->LoadFromStream(Stream, VersionSign);
    Clipboard->LoadFromStream(Stream, VersionSign);
}

TDateTime TUserAccount::GetNewestAddedOn() const {
    return Profiles->GetNewestAddedOn();
}

} // namespace Xovdataspace
