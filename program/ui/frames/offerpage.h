// The preview page of an offer or a result: the labelled rows of a document, their table markup and the
// page's bytes ("offer.html", "result.html"). No widgets here, so the bytes can be checked on their own.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace Xovdataspace {
class TOffer;
class TResult;
} // namespace Xovdataspace

namespace Offerviewfrm {

struct TAttachment {
    QString Name; // the link text
    QString Url;
};
using TAttachments = std::vector<TAttachment>;

struct TLocation {
    QString Place;
    QString County;
};
using TLocations = std::vector<TLocation>;

// One row of the two-column table. A row with attachments (or else with locations) lists those in its
// right cell and ignores Value, Bold, Escape and Link.
struct TTableRow {
    QString Label;
    QString Value;
    bool Bold = false;
    bool Escape = false; // the value is text, not markup
    bool Link = false;   // the value is a link target
    TAttachments Attachments;
    TLocations Locations;
};
using TTableRows = std::vector<TTableRow>;

// Appends a row and returns it, so the caller can add attachments or locations to it.
TTableRow& AddRow(TTableRows& Rows, const QString& Label, const QString& Value, bool Bold, bool Escape, bool Link);
void AddLocation(TLocations& Locations, const QString& Place, const QString& County);
void AddAttachment(TAttachments& Attachments, const QString& Name, const QString& Url);

// Text made safe to stand in HTML, as text or inside an attribute's double quotes.
QString EscapeHtml(const QString& Text);
// The link target of a document's address: the profile's key appended as a query parameter.
QString WithProfileKey(const QString& Url, const QString& Pk);
// A web address as typed by the notice's author ("www.example.pl") made into one a browser opens.
QString WebAddressTarget(const QString& Www);

// "<table>", the rows' lines, "</table>"; every link target carries the profile's key.
void RowsToHtml(const TTableRows& Rows, const QString& Pk, QStringList& Lines);
TTableRows OfferRows(const Xovdataspace::TOffer& Offer);
TTableRows ResultRows(const Xovdataspace::TResult& Result);

// The whole page: head with the style sheet, the body lines, the closing line.
QStringList PageLines(const QString& Title, const QStringList& BodyLines);
// UTF-8 without byte-order mark, CR LF after every line.
QByteArray PageBytes(const QStringList& Lines);
// Writes through a temporary file renamed over the old one; throws Exception when it cannot.
void SavePage(const QString& Path, const QByteArray& Bytes);

} // namespace Offerviewfrm
