// TUserAccount, everything kept for one login, and TUserAccountsList.
#pragma once

#include "clipboard.h"
#include "searchprofiles.h"

namespace Xovdataspace {

class TUserAccount : public TBasicDataObject {
public:
    explicit TUserAccount(TBasicDataObject* AOwner = nullptr);

    void SaveToStream(TArchiveWriter& Stream) const override;
    void LoadFromStream(TArchiveReader& Stream, const QByteArray& VersionSign) override;
    void LoadFromJson(const json_t*) override {}
    void UpdateFromJson(const json_t*) override {}
    void Assign(const TBasicDataObject*) override {}

    // The latest date added among the header lists of all profiles.
    virtual TDateTime GetNewestAddedOn() const;

    QString Login;

private:
    TSearchProfilesList FProfiles{this};
    TOffersList FOffers{this};
    TResultsList FResults{this};
    TClipboardItemsList FClipboard{this};

public:
    TSearchProfilesList* const Profiles = &FProfiles;
    TOffersList* const Offers = &FOffers;    // full documents
    TResultsList* const Results = &FResults; // full documents
    TClipboardItemsList* const Clipboard = &FClipboard;
    // Start of the next incremental refresh (a wire date); kept in memory only.
    TDateTime LastRefreshTime = ZeroDate;
};

class TUserAccountsList : public TDataItemsList<TUserAccount> {
public:
    using TDataItemsList::TDataItemsList;

protected:
    bool KeepsPartlyReadItems() const override { return true; }
};

} // namespace Xovdataspace
