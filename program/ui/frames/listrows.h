// What the offers list shows, without widgets: which documents of a profile (or which clipboard entries)
// become rows, the filters they pass, the texts of their cells, their read marks and the id sets the
// refresh compares.
#pragma once

#include "dataspace.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Offerslist {

// The view kinds as the view-kind buttons give them; 0 when none is down.
enum TViewKind : int { vkNone = 0, vkOffers = 2, vkResults = 3, vkClipboard = 4 };

using TRows = std::vector<Xovdataspace::TBasicDataObject*>;

// The filter values one rebuild applies. The region's alias text is looked up once, not once per row.
struct TListFilters {
    bool PhraseFilter = false;
    QString Phrase;
    uint8_t Category = 0;
    uint8_t Region = 0;
    QString RegionAlias;
    uint8_t Status = 0; // 1 unread only, 2 read only, anything else all
};

// The phrase given, and the advanced filters of the settings.
TListFilters CurrentFilters(bool PhraseFilter, const QString& Phrase);

bool OfferPassesFilters(const Xovdataspace::TOffer* Offer, const TListFilters& Filters);
bool ResultPassesFilters(const Xovdataspace::TResult* Result, const TListFilters& Filters);

// Refills Rows for the view kind. Offers and results of the selected day (date parts compared): the
// profile's headers first, then the account's full documents associated with the profile; a full
// document whose header is listed marks that header read and is not listed itself, one listed on its
// own is marked read. The clipboard view lists every entry whose document is missing or passes the
// filters, whatever its day. Without the view's source there are no rows.
void BuildRows(TRows& Rows, int Kind, Xovdataspace::TSearchProfile* Profile,
               Xovdataspace::TClipboardItemsList* Clipboard, TDateTime SelectedDay, const TListFilters& Filters);

// The row's object typed by the view kind; null when it is of another type.
Xovdataspace::TOffer* AsOffer(Xovdataspace::TBasicDataObject* Row, int Kind);
Xovdataspace::TResult* AsResult(Xovdataspace::TBasicDataObject* Row, int Kind);
Xovdataspace::TClipboardItem* AsClipboardItem(Xovdataspace::TBasicDataObject* Row, int Kind);

// Id and read mark of whatever type the row is (offer, result or clipboard entry); 0 and false for others.
uint32_t RowId(const Xovdataspace::TBasicDataObject* Row);
bool RowIsRead(const Xovdataspace::TBasicDataObject* Row);
void MarkRowRead(Xovdataspace::TBasicDataObject* Row);

// Columns of a view: title, width as a fraction of the usable width, centred or left-aligned.
struct TColumnSpec {
    const char* Title; // UTF-8
    double Fraction;
    bool Centred;
};
std::vector<TColumnSpec> ColumnsOf(int Kind);

// The text of a cell; empty for a row of another type or a column the view does not have.
QString CellText(const Xovdataspace::TBasicDataObject* Row, int Kind, int Column);
// A note as its cell shows it: the first 100 characters, "..." after a longer one, line breaks as blanks.
QString NoteCellText(const QString& Note);

// The ids of the profile's own offers and then results, in list order; empty without a profile.
void CollectDocumentIds(const Xovdataspace::TSearchProfile* Profile, std::vector<uint32_t>& Ids);
// Whether the two hold the same ids, as sets with their repetitions (both come back sorted).
bool SameIds(std::vector<uint32_t>& A, std::vector<uint32_t>& B);

} // namespace Offerslist
