// TSearchProfile, one saved search of the user at the service, and TSearchProfilesList.
#pragma once

#include "offers.h"
#include "results.h"
#include "stringsarray.h"

namespace Xovdataspace {

class TUserAccount;

class TSearchProfile : public TBasicDataObject {
public:
    explicit TSearchProfile(TBasicDataObject* AOwner = nullptr);

    void SaveToStream(TArchiveWriter& Stream) const override;
    void LoadFromStream(TArchiveReader& Stream, const QByteArray& VersionSign) override;
    // Id, name, key, fields and criteria; the document lists and LastRefreshTime are never touched.
    void LoadFromJson(const json_t* Value) override;
    void UpdateFromJson(const json_t*) override {}
    // Everything but the two document lists, LastRefreshTime included.
    void Assign(const TBasicDataObject* Source) override;

    virtual TUserAccount* GetAccount() const;
    // The later of the newest offer and the newest result; ZeroDate when there is neither.
    virtual TDateTime GetNewestAddedOn() const;

    uint32_t Id = 0;
    QString Name;
    QString Pk;

private:
    TStringsArray FFields;
    TOffersList FOffers{this};
    TResultsList FResults{this};

public:
    TStringsArray* const Fields = &FFields;
    QString Criteria;
    TOffersList* const Offers = &FOffers;    // headers only
    TResultsList* const Results = &FResults; // headers only
    TDateTime LastRefreshTime = ZeroDate;    // local time of the last merge
};

class TSearchProfilesList : public TDataItemsList<TSearchProfile> {
public:
    using TDataItemsList::TDataItemsList;
    virtual TUserAccount* GetAccount() const;
    virtual TDateTime GetNewestAddedOn() const;
    TSearchProfile* FindById(uint32_t Id) const;
    // Letter case ignored (Polish letters included).
    TSearchProfile* FindByName(const QString& Name) const;

protected:
    bool KeepsPartlyReadItems() const override { return true; }
};

} // namespace Xovdataspace
