#include "results.h"

#include "documentcommon.h"

#include <array>

namespace Xovdataspace {

namespace {
using Field = TFieldSpec<TResult>;

const std::array<Field, 5> HeaderFields{{
    {&TResult::Id, "id"},
    {&TResult::Subject, "subject", true},
    {&TResult::Region, "region", true},
    {&TResult::AddedOn, "added_on"},
    {&TResult::Url, "url", true},
}};

// The detail fields in archive order, up to the attachments. The result itself is kept as sent.
const std::array<Field, 10> DetailFields{{
    {&TResult::Address, "address", true},
    {&TResult::Organiser, "organiser", true},
    {&TResult::CpvCode, "cpv_code", true},
    {&TResult::Value, "value"},
    {&TResult::Result, "result", false},
    {&TResult::Poviat, "poviat", true},
    {&TResult::OriginalContentUrl, "original_content_url", true},
    {&TResult::OfferId, "offer_id"},
    {&TResult::OfferUrl, "offer_url", true},
    {&TResult::Branches, "branches", true},
}};

const TDocumentLayout<TResult>& Layout() {
    static const std::array<TDetailPart<TResult>, 1> details{{
        {DetailFields, [](const TResult& r) -> TDataObjectsList* { return r.Attachments; }, "attachments"},
    }};
    static const TDocumentLayout<TResult> layout{HeaderFields, details};
    return layout;
}
} // namespace

TResult::TResult(TBasicDataObject* AOwner) : TBasicDataObject(AOwner) {}

bool TResult::IsHeadersOnly() const { return OwnerHoldsHeadersOnly<TResultsList>(Owner); }
bool TResult::SubjectContains(const QString& Text) const { return SubjectHolds(Subject, Text); }
bool TResult::DetailsOutdated() const { return DetailsOutdatedAt(DetailsTime, AddedOn); }

void TResult::SaveToStream(TArchiveWriter& Stream) const { SaveDocument(*this, Layout(), Stream); }
void TResult::LoadFromStream(TArchiveReader& Stream, const QByteArray& VersionSign) {
    LoadDocument(*this, Layout(), Stream, VersionSign);
}
void TResult::LoadFromJson(const json_t* Value) { LoadDocumentFromJson(*this, Layout(), Value); }
void TResult::UpdateFromJson(const json_t* Value) { UpdateDocumentFromJson(*this, Value); }
void TResult::Assign(const TBasicDataObject* Source) { AssignDocument(*this, Layout(), Source); }

TDateTime TResultsList::GetNewestAddedOn() const { return NewestAddedOnOf(*this); }

} // namespace Xovdataspace
