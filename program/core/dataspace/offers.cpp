/*
 * Describes TOffer to the shared document code as tables that pair a member pointer with a key.
 * There is one header table, and detail parts each tie a field table to one of the offer's child
 * lists. Layout builds these tables once and gives them to TDocument<TOffer>, which is
 * instantiated here. TOffersList takes its newest AddedOn from the shared helper.
 */
#include "offers.h"

#include "documentcommon.h"

#include <array>

namespace Xovdataspace {

namespace {
using Field = TFieldSpec<TOffer>;

const std::array<Field, 7> HeaderFields{{
    {&TOffer::Id, "id"},
    {&TOffer::Category, "category"},
    {&TOffer::Subject, "subject", true},
    {&TOffer::SubmissionDeadline, "submission_deadline"},
    {&TOffer::Region, "region", true, true},
    {&TOffer::AddedOn, "added_on"},
    {&TOffer::Url, "url", true},
}};

// The 24 detail texts in archive order. The long free texts come as the service formats them and are
// not filtered.
const std::array<Field, 24> DetailTexts{{
    {&TOffer::CategoryFullname, "category_fullname", true, true},
    {&TOffer::ScopeName, "scope_name", true, true},
    {&TOffer::City, "city", true, true},
    {&TOffer::Organiser, "organiser", true},
    {&TOffer::Phone, "phone", true},
    {&TOffer::Email, "email", true},
    {&TOffer::Www, "www", true},
    {&TOffer::DepositSay, "deposit_say", true},
    {&TOffer::CpvCode, "cpv_code", true},
    {&TOffer::DocumentNo, "document_no", true},
    {&TOffer::Opening, "opening", false},
    {&TOffer::Origin, "origin", true},
    {&TOffer::SubjectDescription, "subject_description", false},
    {&TOffer::Specification, "specification", false},
    {&TOffer::PlaceAndDeadline, "place_and_deadline", false},
    {&TOffer::Implementation, "implementation", false},
    {&TOffer::Requirements, "requirements", false},
    {&TOffer::Comments, "comments", false},
    {&TOffer::Contact, "contact", false},
    {&TOffer::Country, "country", true, true},
    {&TOffer::Poviat, "poviat", true, true},
    {&TOffer::Street, "street", true},
    {&TOffer::Source, "source", true},
    {&TOffer::OriginalContentUrl, "original_content_url", true},
}};

// Branches form their own part, tied to the attachments list, so in the archive they follow the
// locations and are not among the detail texts.
const std::array<Field, 1> BranchesField{{{&TOffer::Branches, "branches", true}}};

} // namespace

template class TDocument<TOffer>;

TOffer::TOffer(TBasicDataObject* AOwner) : TDocument(AOwner) {}

const TDocumentLayout<TOffer>& TOffer::Layout() {
    // Two parts in order: the 24 texts with the locations list, then the branches with the
    // attachments list. Each lambda maps an offer to the list its part carries, and the string is
    // that list's key.
    static const std::array<TDetailPart<TOffer>, 2> details{{
        {DetailTexts, [](const TOffer& o) -> TDataObjectsList* { return o.Locations; }, "locations"},
        {BranchesField, [](const TOffer& o) -> TDataObjectsList* { return o.Attachments; }, "attachments"},
    }};
    // Function-local statics, so the layout is built on the first call only.
    static const TDocumentLayout<TOffer> layout{HeaderFields, details};
    return layout;
}

TDateTime TOffersList::GetNewestAddedOn() const {
    return NewestAddedOnOf(*this);
}

} // namespace Xovdataspace
