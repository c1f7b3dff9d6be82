/*
 * Gives TResult's tables to the shared document code: five header fields, then one detail part of
 * ten fields followed by the attachments list. TDocument<TResult> is instantiated here, and
 * TResultsList takes its newest AddedOn from the shared helper.
 */
#include "results.h"

#include "documentcommon.h"

#include <array>

namespace Xovdataspace {

namespace {
using Field = TFieldSpec<TResult>;

const std::array<Field, 5> HeaderFields{{
    {&TResult::Id, "id"},
    {&TResult::Subject, "subject", true},
    {&TResult::Region, "region", true, true},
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
    {&TResult::Poviat, "poviat", true, true},
    {&TResult::OriginalContentUrl, "original_content_url", true},
    {&TResult::OfferId, "offer_id"},
    {&TResult::OfferUrl, "offer_url", true},
    {&TResult::Branches, "branches", true},
}};

} // namespace

template class TDocument<TResult>;

TResult::TResult(TBasicDataObject* AOwner) : TDocument(AOwner) {}

const TDocumentLayout<TResult>& TResult::Layout() {
    // A single part: unlike an offer, a result has no locations list, and its branches sit among
    // the detail fields ahead of the attachments.
    static const std::array<TDetailPart<TResult>, 1> details{{
        {DetailFields, [](const TResult& r) -> TDataObjectsList* { return r.Attachments; }, "attachments"},
    }};
    static const TDocumentLayout<TResult> layout{HeaderFields, details};
    return layout;
}

TDateTime TResultsList::GetNewestAddedOn() const {
    return NewestAddedOnOf(*this);
}

} // namespace Xovdataspace
