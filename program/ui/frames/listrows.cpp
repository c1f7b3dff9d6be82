// Rows, filters and cell texts of the offers list.
#include "listrows.h"

#include "commons.h"
#include "settings.h"

#include <algorithm>
#include <unordered_map>

using namespace Xovdataspace;

namespace Offerslist {

namespace {

// Status 1 keeps unread documents only, 2 read ones only; 0 and any other value keep everything.
template <class T> bool StatusPasses(const T* Document, uint8_t Status) {
    // The read mark lies far from the header fields; it is read only when the filter asks.
    if (Status == 1)
        return !Document->IsRead;
    if (Status == 2)
        return Document->IsRead;
    return true;
}

// Checks run phrase, region, status; the region passes only when the lower-cased region text
// equals RegionAlias exactly.
template <class T> bool CommonFiltersPass(const T* Document, const TListFilters& Filters) {
    if (Filters.PhraseFilter && !Document->SubjectContains(Filters.Phrase))
        return false;
    if (Filters.Region != 0 && Document->Region.toLower() != Filters.RegionAlias)
        return false;
    return StatusPasses(Document, Filters.Status);
}

// These overloads let AppendDocuments pick the filter by the pointer type, so offers also get the
// category check that results never have.
bool PassesFilters(const TOffer* Offer, const TListFilters& Filters) {
    return OfferPassesFilters(Offer, Filters);
}
bool PassesFilters(const TResult* Result, const TListFilters& Filters) {
    return ResultPassesFilters(Result, Filters);
}

// The day is the calendar date the retrieval asks for: the date part of a wire date, as the service
// gives it, against the date part of the selected day.
template <class T> bool AddedOnDay(const T* Document, TDateTime Day) {
    return DateOf(Document->AddedOn) == Day;
}

template <class TList>
void AppendDocuments(TRows& Rows, const TList* Headers, const TList* FullDocuments, uint32_t ProfileId,
                     TDateTime SelectedDay, const TListFilters& Filters) {
    using T = std::remove_pointer_t<decltype(Headers->GetItem(0))>;
    // Truncated once here, so an afternoon SelectedDay still matches documents added at any hour
    // of that date.
    const TDateTime day = DateOf(SelectedDay);
    // The account's full documents that qualify are few next to the headers (the ones whose details
    // were opened), so they are indexed, not the headers. Only the first of each id counts, as it
    // would be the first row found.
    std::vector<T*> full;
    // The value stays false until a row of that id is listed. Duplicate ids in the account's list
    // share one entry, and the loop at the end skips every duplicate after the first.
    std::unordered_map<uint32_t, bool> hasRow; // id -> a row of that id is listed already
    if (FullDocuments) {
        hasRow.reserve(size_t(FullDocuments->Count()));
        for (T* document : *FullDocuments) {
            if (document->ProfileAssociations->Contains(ProfileId) && PassesFilters(document, Filters) &&
                AddedOnDay(document, day)) {
                full.push_back(document);
                hasRow.emplace(document->Id, false);
            }
        }
    }
    for (T* header : *Headers) {
        if (!PassesFilters(header, Filters) || !AddedOnDay(header, day))
            continue;
        Rows.push_back(header);
        // Skipped when no full document qualified, which saves a lookup per header.
        if (!hasRow.empty()) {
            // The full document of a listed header marks it read instead of being listed itself.
            if (auto found = hasRow.find(header->Id); found != hasRow.end()) {
                // The header object itself is changed, so the read mark outlives this rebuild.
                header->IsRead = true;
                found->second = true;
            }
        }
    }
    // Full documents whose header was filtered out or absent come after all headers, in the
    // account's order. Example: full ids 7, 7 with no header 7 give one row for the first 7.
    for (T* document : full) {
        // The id was added by emplace above, so operator[] only finds it here.
        bool& listed = hasRow[document->Id];
        if (listed)
            continue;
        document->IsRead = true;
        Rows.push_back(document);
        listed = true;
    }
}

QString DateCell(TDateTime Value) {
    return DateTimeToStrOrEmpty(Value);
}

} // namespace

// Settings are read on every call; RegionAlias is looked up only for a non-zero region and stays
// empty otherwise.
TListFilters CurrentFilters(bool PhraseFilter, const QString& Phrase) {
    TListFilters filters;
    filters.PhraseFilter = PhraseFilter;
    filters.Phrase = Phrase;
    filters.Category = Settings()->FCategoryFilter;
    filters.Region = Settings()->FRegionFilter;
    filters.Status = Settings()->FStatusFilter;
    if (filters.Region != 0)
        filters.RegionAlias = RegionAliasText(filters.Region);
    return filters;
}

// Category 0 lets every category through.
bool OfferPassesFilters(const TOffer* Offer, const TListFilters& Filters) {
    if (Filters.Category != 0 && Offer->Category != Filters.Category)
        return false;
    return CommonFiltersPass(Offer, Filters);
}

bool ResultPassesFilters(const TResult* Result, const TListFilters& Filters) {
    return CommonFiltersPass(Result, Filters);
}

// Rows is cleared first, so a missing profile or clipboard, or vkNone, leaves it empty. Without an
// account the offers and results views list the profile's headers alone.
void BuildRows(TRows& Rows, int Kind, TSearchProfile* Profile, TClipboardItemsList* Clipboard, TDateTime SelectedDay,
               const TListFilters& Filters) {
    Rows.clear();
    if ((Kind == vkOffers || Kind == vkResults) && Profile) {
        TUserAccount* account = Profile->GetAccount();
        if (Kind == vkOffers)
            AppendDocuments(Rows, Profile->Offers, account ? account->Offers : nullptr, Profile->Id, SelectedDay,
                            Filters);
        else
            AppendDocuments(Rows, Profile->Results, account ? account->Results : nullptr, Profile->Id, SelectedDay,
                            Filters);
    } else if (Kind == vkClipboard && Clipboard) {
        for (TClipboardItem* item : *Clipboard) {
            if (item->DocumentType == TOffer::DocumentTypeCode) {
                const TOffer* offer = item->FindOffer();
                if (!offer || OfferPassesFilters(offer, Filters))
                    Rows.push_back(item);
            } else if (item->DocumentType == TResult::DocumentTypeCode) {
                const TResult* result = item->FindResult();
                if (!result || ResultPassesFilters(result, Filters))
                    Rows.push_back(item);
            }
        }
    }
}

// Both the view kind and the dynamic type must match; a TOffer row under vkClipboard gives null.
TOffer* AsOffer(TBasicDataObject* Row, int Kind) {
    return Kind == vkOffers ? dynamic_cast<TOffer*>(Row) : nullptr;
}

TResult* AsResult(TBasicDataObject* Row, int Kind) {
    return Kind == vkResults ? dynamic_cast<TResult*>(Row) : nullptr;
}

TClipboardItem* AsClipboardItem(TBasicDataObject* Row, int Kind) {
    return Kind == vkClipboard ? dynamic_cast<TClipboardItem*>(Row) : nullptr;
}

// The types are tried in order: offer, then result, then clipboard entry.
uint32_t RowId(const TBasicDataObject* Row) {
    if (auto* offer = dynamic_cast<const TOffer*>(Row))
        return offer->Id;
    if (auto* result = dynamic_cast<const TResult*>(Row))
        return result->Id;
    if (auto* item = dynamic_cast<const TClipboardItem*>(Row))
        return item->Id;
    return 0;
}

bool RowIsRead(const TBasicDataObject* Row) {
    if (auto* offer = dynamic_cast<const TOffer*>(Row))
        return offer->IsRead;
    if (auto* result = dynamic_cast<const TResult*>(Row))
        return result->IsRead;
    if (auto* item = dynamic_cast<const TClipboardItem*>(Row))
        return item->IsRead;
    return false;
}

void MarkRowRead(TBasicDataObject* Row) {
    if (auto* offer = dynamic_cast<TOffer*>(Row))
        offer->IsRead = true;
    else if (auto* result = dynamic_cast<TResult*>(Row))
        result->IsRead = true;
    else if (auto* item = dynamic_cast<TClipboardItem*>(Row))
        item->IsRead = true;
}

// Each view's fractions add up to 1.0, for example 0.12 + 0.48 + 0.16 + 0.12 + 0.12 for offers.
// Only date columns are centred.
std::vector<TColumnSpec> ColumnsOf(int Kind) {
    switch (Kind) {
    case vkOffers:
        return {{"Numer", 0.12, false},
                {"Tytuł", 0.48, false},
                {"Region", 0.16, false},
                {"Dodano", 0.12, true},
                {"Termin", 0.12, true}};
    case vkResults:
        return {{"Numer", 0.15, false}, {"Tytuł", 0.45, false}, {"Region", 0.20, false}, {"Dodano", 0.20, true}};
    case vkClipboard:
        return {{"Numer", 0.15, false}, {"Tytuł", 0.35, false}, {"Dodano", 0.20, true}, {"Notatka", 0.30, false}};
    default:
        return {};
    }
}

QString CellText(const TBasicDataObject* Row, int Kind, int Column) {
    // The As* helpers take non-const pointers; nothing here writes through row.
    auto* row = const_cast<TBasicDataObject*>(Row);
    if (const TOffer* offer = AsOffer(row, Kind)) {
        switch (Column) {
        case 0:
            return QString::number(offer->Id);
        case 1:
            return offer->Subject;
        case 2:
            return offer->Region;
        case 3:
            return DateCell(offer->AddedOn);
        case 4:
            return DateCell(offer->SubmissionDeadline);
        }
    } else if (const TResult* result = AsResult(row, Kind)) {
        switch (Column) {
        case 0:
            return QString::number(result->Id);
        case 1:
            return result->Subject;
        case 2:
            return result->Region;
        case 3:
            return DateCell(result->AddedOn);
        }
    } else if (const TClipboardItem* item = AsClipboardItem(row, Kind)) {
        const bool missing = !item->FindOffer() && !item->FindResult();
        switch (Column) {
        case 0:
            return QString::number(item->Id);
        case 1:
            return missing ? QStringLiteral("???") : item->GetSubject();
        case 2:
            return missing ? QStringLiteral("???") : DateCell(item->GetAddedOn());
        case 3:
            return NoteCellText(item->Note);
        }
    }
    return {};
}

QString NoteCellText(const QString& Note) {
    // Truncation comes before the line breaks are replaced. A 150-character note becomes 100
    // characters plus "...", 103 in all.
    QString text = Note.left(100);
    if (Note.size() > 100)
        text += QStringLiteral("...");
    // CRLF goes first, so it becomes one blank rather than two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

// Only the profile's own lists are read, not the account's full documents that BuildRows also
// lists.
void CollectDocumentIds(const TSearchProfile* Profile, std::vector<uint32_t>& Ids) {
    Ids.clear();
    if (!Profile)
        return;
    Ids.reserve(size_t(Profile->Offers->Count() + Profile->Results->Count()));
    for (const TOffer* offer : *Profile->Offers)
        Ids.push_back(offer->Id);
    for (const TResult* result : *Profile->Results)
        Ids.push_back(result->Id);
}

// Both vectors come back sorted in place only when their sizes match; a size mismatch returns at
// once and leaves them as they were. Example: {3,1,3} and {1,3,3} are the same; {1,3} and {1,3,3}
// are not.
bool SameIds(std::vector<uint32_t>& A, std::vector<uint32_t>& B) {
    if (A.size() != B.size())
        return false;
    std::sort(A.begin(), A.end());
    std::sort(B.begin(), B.end());
    return A == B;
}

} // namespace Offerslist
