// The preview page's rows, markup and bytes.
#include "offerpage.h"

#include "commons.h"
#include "dataspace.h"
#include "exception.h"
#include "textmilllink.h"

#include <QRegularExpression>
#include <QSaveFile>

using namespace Xovdataspace;

namespace Offerviewfrm {
namespace {

// A plain row is one line, P1 + class + P2 + label + P3 + class + P4 + value + P5. P4 also closes
// an anchor's opening tag, as in A1 + target + P4 + text + A3.
const QString P1 = QStringLiteral("<tr><td style=\"width:180px\" class=\"");
const QString P2 = QStringLiteral(" lead\">");
const QString P3 = QStringLiteral("</td><td class=\"");
const QString P4 = QStringLiteral("\">");
const QString P5 = QStringLiteral("</td></tr>");
const QString A1 = QStringLiteral("<a href=\"");
const QString A3 = QStringLiteral("</a>");
const QString BR = QStringLiteral("<br />");

// An empty target would make a link that leads nowhere (or, with the profile key, to a relative
// address); such a value is shown as plain text.
QString LinkOrText(const QString& Target, const QString& Text) {
    if (Target.isEmpty())
        return EscapeHtml(Text);
    // Both parts are escaped. The target stands inside the href's double quotes, so an unescaped
    // quote in it would end the attribute early.
    return A1 + EscapeHtml(Target) + P4 + EscapeHtml(Text) + A3;
}

// Joins place and county as "Place, pow. County", or gives whichever one is present. With both
// empty it returns an empty string, which RowsToHtml still writes as its own line between the <br
// /> separators.
QString LocationText(const TLocation& Location) {
    if (!Location.Place.isEmpty() && !Location.County.isEmpty())
        return Location.Place + QStringLiteral(", pow. ") + Location.County;
    if (!Location.Place.isEmpty())
        return Location.Place;
    if (!Location.County.isEmpty())
        return QStringLiteral("pow. ") + Location.County;
    return {};
}

// An empty poviat gives the region alone, even when the region is empty too, so the "Lokalizacja"
// row may end up with an empty value.
QString RegionText(const QString& Region, const QString& Poviat) {
    return Poviat.isEmpty() ? Region : Region + QStringLiteral(", pow. ") + Poviat;
}

// An empty value leaves the row out entirely. Escape is false for fields the service sends as
// markup (description, specification and the like), which are then inserted as they are.
void AddIfNotEmpty(TTableRows& Rows, const QString& Label, const QString& Value, bool Escape) {
    if (!Value.isEmpty())
        AddRow(Rows, Label, Value, false, Escape, false);
}

// The row is added even for an empty list. Such a row has neither attachments nor locations, so
// RowsToHtml shows it as an ordinary row with an empty value cell.
void AddAttachmentsRow(TTableRows& Rows, const TAttachmentsList& Attachments) {
    TTableRow& row = AddRow(Rows, QStringLiteral("Załączniki"), {}, false, false, false);
    for (const Xovdataspace::TAttachment* attachment : Attachments)
        AddAttachment(row.Attachments, attachment->Name, attachment->Url);
}

// The web address row is always added, with Link set so RowsToHtml appends the profile key. An
// empty Url becomes empty plain text through LinkOrText. The original-content row appears only
// when its address is set.
void AddLinkRows(TTableRows& Rows, const QString& Url, const QString& OriginalContentUrl) {
    AddRow(Rows, QStringLiteral("Treść ogłoszenia na www"), Url, false, false, true);
    if (!OriginalContentUrl.isEmpty())
        AddRow(Rows, QStringLiteral("Oryginalna treść ogłoszenia"), OriginalContentUrl, false, false, true);
}

} // namespace

// The returned reference points into the vector, and the next push_back on it can reallocate.
// Callers must finish filling the row's attachments or locations before adding another row, as
// OfferRows and AddAttachmentsRow do.
TTableRow& AddRow(TTableRows& Rows, const QString& Label, const QString& Value, bool Bold, bool Escape, bool Link) {
    TTableRow row;
    row.Label = Label;
    row.Value = Value;
    row.Bold = Bold;
    row.Escape = Escape;
    row.Link = Link;
    Rows.push_back(std::move(row));
    return Rows.back();
}

void AddLocation(TLocations& Locations, const QString& Place, const QString& County) {
    Locations.push_back({Place, County});
}

void AddAttachment(TAttachments& Attachments, const QString& Name, const QString& Url) {
    Attachments.push_back({Name, Url});
}

QString EscapeHtml(const QString& Text) {
    return FilterEntitiesIn_2(Text, 0);
}

// Picks the separator by whether a query already exists. For example, with key "k", "a/b" becomes
// "a/b?pk=k" and "a?id=1" becomes "a?id=1&pk=k".
QString WithProfileKey(const QString& Url, const QString& Pk) {
    return Url + (Url.contains(u'?') ? QStringLiteral("&pk=") : QStringLiteral("?pk=")) + Pk;
}

QString WebAddressTarget(const QString& Www) {
    const QString address = Www.trimmed();
    // Any "scheme://" is kept as written; whether it may be opened is decided when it is clicked.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (address.isEmpty() || scheme.match(address).hasMatch())
        return address;
    return QStringLiteral("http://") + address;
}

void RowsToHtml(const TTableRows& Rows, const QString& Pk, QStringList& Lines) {
    Lines << QStringLiteral("<table>");
    for (size_t i = 0; i < Rows.size(); ++i) {
        const TTableRow& row = Rows[i];
        // The class alternates by the row's position among all rows, starting with "even". Leaving
        // out an empty optional row therefore shifts the colours of the rows after it.
        const QString c = i % 2 == 0 ? QStringLiteral("even") : QStringLiteral("odd");
        const QString label = EscapeHtml(row.Label);
        // A list row spans several lines: the opening cells, one line per item with a <br /> line
        // between items, then the closing cells. Attachments take precedence, so locations are
        // shown only when the row has no attachments.
        if (!row.Attachments.empty() || !row.Locations.empty()) {
            Lines << P1 + c + P2 + label + P3 + c + P4;
            bool first = true;
            if (!row.Attachments.empty()) {
                for (const TAttachment& attachment : row.Attachments) {
                    if (!first)
                        Lines << BR;
                    first = false;
                    // An attachment without an address is shown as its escaped name. Otherwise its
                    // address carries the profile key.
                    const QString target = attachment.Url.isEmpty() ? QString() : WithProfileKey(attachment.Url, Pk);
                    Lines << LinkOrText(target, attachment.Name);
                }
            } else {
                for (const TLocation& location : row.Locations) {
                    if (!first)
                        Lines << BR;
                    first = false;
                    Lines << EscapeHtml(LocationText(location));
                }
            }
            Lines << P5;
            continue;
        }
        QString value;
        // Link is checked before Escape. The address doubles as the link text, and an empty
        // address gives empty plain text instead of a link.
        if (row.Link)
            value = LinkOrText(row.Value.isEmpty() ? QString() : WithProfileKey(row.Value, Pk), row.Value);
        else if (row.Escape)
            value = EscapeHtml(row.Value);
        else
            value = row.Value; // markup kept as the service sent it
        QString shownLabel = label;
        // Bold wraps the label and the value alike. The label was already escaped, so the tags are
        // added around escaped text.
        if (row.Bold) {
            shownLabel = QStringLiteral("<strong>") + label + QStringLiteral("</strong>");
            value = QStringLiteral("<strong>") + value + QStringLiteral("</strong>");
        }
        Lines << P1 + c + P2 + shownLabel + P3 + c + P4 + value + P5;
    }
    Lines << QStringLiteral("</table>");
}

// Rows appear in display order. Subject, number, category, date added, address, location, country,
// deadline, attachments and the web address row are always present, even when empty; the other
// rows only when they have a value.
TTableRows OfferRows(const TOffer& Offer) {
    TTableRows rows;
    AddRow(rows, QStringLiteral("Przedmiot"), Offer.Subject, true, true, false);
    AddRow(rows, QStringLiteral("Numer"), QString::number(Offer.Id), false, true, false);
    AddRow(rows, QStringLiteral("Kategoria"), OfferCategoryText(Offer.Category), false, true, false);
    AddRow(rows, QStringLiteral("Data dodania"), DateTimeToStrOrEmpty(Offer.AddedOn), false, true, false);
    AddIfNotEmpty(rows, QStringLiteral("Organizator"), Offer.Organiser, true);
    // With no street the city stands alone; otherwise "Street, City". If both are empty the row
    // still appears with an empty value.
    AddRow(rows, QStringLiteral("Adres"), Offer.Street.isEmpty() ? Offer.City : Offer.Street + ", " + Offer.City, false,
           true, false);
    AddRow(rows, QStringLiteral("Lokalizacja"), RegionText(Offer.Region, Offer.Poviat), false, true, false);
    // The row's reference is used only until its locations are added, before the next AddRow can
    // move the vector.
    if (Offer.Locations->Count() > 0) {
        TTableRow& row = AddRow(rows, QStringLiteral("Dodatkowe lokalizacje"), {}, false, false, false);
        for (const Xovdataspace::TLocation* location : *Offer.Locations)
            AddLocation(row.Locations, location->Region, location->Poviat);
    }
    AddRow(rows, QStringLiteral("Państwo"), Offer.Country, false, true, false);
    AddIfNotEmpty(rows, QStringLiteral("Tel./fax"), Offer.Phone, true);
    if (!Offer.Email.isEmpty()) {
        // The address is escaped once and used both in the mailto target and as the link text. The
        // row is stored unescaped because its value is already markup.
        const QString email = EscapeHtml(Offer.Email);
        AddRow(rows, QStringLiteral("Email"), QStringLiteral("<a href=\"mailto:") + email + P4 + email + A3, false,
               false, false);
    }
    if (!Offer.Www.isEmpty())
        AddRow(rows, QStringLiteral("WWW"), LinkOrText(WebAddressTarget(Offer.Www), Offer.Www), false, false, false);
    AddIfNotEmpty(rows, QStringLiteral("Opis"), Offer.SubjectDescription, false);
    AddIfNotEmpty(rows, QStringLiteral("Specyfikacja"), Offer.Specification, false);
    AddIfNotEmpty(rows, QStringLiteral("Miejsce i termin realizacji"), Offer.Implementation, false);
    AddIfNotEmpty(rows, QStringLiteral("Składanie ofert"), Offer.PlaceAndDeadline, false);
    AddIfNotEmpty(rows, QStringLiteral("Otwarcie ofert"), Offer.Opening, false);
    AddRow(rows, QStringLiteral("Termin składania"), DateTimeToStrOrEmpty(Offer.SubmissionDeadline), false, true,
           false);
    AddIfNotEmpty(rows, QStringLiteral("Wadium"), Offer.DepositSay, true);
    AddIfNotEmpty(rows, QStringLiteral("Wymagania"), Offer.Requirements, false);
    AddIfNotEmpty(rows, QStringLiteral("Uwagi"), Offer.Comments, false);
    AddIfNotEmpty(rows, QStringLiteral("Kod CPV"), Offer.CpvCode, true);
    AddIfNotEmpty(rows, QStringLiteral("Nr dokumentu"), Offer.DocumentNo, true);
    AddIfNotEmpty(rows, QStringLiteral("Kontakt"), Offer.Contact, false);
    if (!Offer.Source.isEmpty())
        AddRow(rows, QStringLiteral("Źródło"),
               Offer.Origin.isEmpty() ? Offer.Source : Offer.Source + QStringLiteral(" - ") + Offer.Origin, false, true,
               false);
    AddAttachmentsRow(rows, *Offer.Attachments);
    AddLinkRows(rows, Offer.Url, Offer.OriginalContentUrl);
    return rows;
}

// Follows OfferRows' pattern for a result. The category is a fixed text, the value appears only
// when nonzero, and the related offer's number and address come last; that address carries the
// profile key through Link.
TTableRows ResultRows(const TResult& Result) {
    TTableRows rows;
    AddRow(rows, QStringLiteral("Przedmiot"), Result.Subject, true, true, false);
    AddRow(rows, QStringLiteral("Numer"), QString::number(Result.Id), false, true, false);
    AddRow(rows, QStringLiteral("Kategoria"), QStringLiteral("Wyniki przetargu"), false, true, false);
    AddRow(rows, QStringLiteral("Data dodania"), DateTimeToStrOrEmpty(Result.AddedOn), false, true, false);
    AddIfNotEmpty(rows, QStringLiteral("Organizator"), Result.Organiser, true);
    AddIfNotEmpty(rows, QStringLiteral("Adres"), Result.Address, true);
    AddRow(rows, QStringLiteral("Lokalizacja"), RegionText(Result.Region, Result.Poviat), false, true, false);
    AddIfNotEmpty(rows, QStringLiteral("Kod CPV"), Result.CpvCode, true);
    if (Result.Value != 0)
        AddRow(rows, QStringLiteral("Wartość przetargu"), QString::number(Result.Value), false, true, false);
    AddIfNotEmpty(rows, QStringLiteral("Wynik"), Result.Result, false);
    AddAttachmentsRow(rows, *Result.Attachments);
    AddLinkRows(rows, Result.Url, Result.OriginalContentUrl);
    if (Result.OfferId != 0)
        AddRow(rows, QStringLiteral("Numer powiązanej oferty"), QString::number(Result.OfferId), false, true, false);
    if (!Result.OfferUrl.isEmpty())
        AddRow(rows, QStringLiteral("Treść powiązanej oferty na www"), Result.OfferUrl, false, false, true);
    return rows;
}

QStringList PageLines(const QString& Title, const QStringList& BodyLines) {
    QStringList lines = {
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />"),
        // The title comes from the service like every other text, so it is escaped as well.
        QStringLiteral("<title>") + EscapeHtml(Title) + QStringLiteral("</title>"),
        QStringLiteral("<style>"),
        QStringLiteral("body {"),
        QStringLiteral("\tfont-family: Arial;"),
        QStringLiteral("\tfont-size:9pt;"),
        QStringLiteral("\ttext-align:justify;"),
        QStringLiteral("\tcolor:#1a1a1a;"),
        QStringLiteral("\tbackground-color:#ffffff;"),
        QStringLiteral("\tline-height:125%;"),
        QStringLiteral("}"),
        QStringLiteral(".odd {"),
        QStringLiteral("\tbackground-color:#fafafa;"),
        QStringLiteral("\tfont-size:9pt;"),
        QStringLiteral("}"),
        QStringLiteral(".even {"),
        QStringLiteral("\tbackground-color:#e7f2fb;"),
        QStringLiteral("\tfont-size:9pt;"),
        QStringLiteral("}"),
        QStringLiteral("table {"),
        QStringLiteral("\tline-height:125%; margin-bottom:20px;"),
        QStringLiteral("\tborder:1px solid #1883d7;"),
        QStringLiteral("\tborder-collapse: collapse;"),
        QStringLiteral("\twidth: 100%;"),
        QStringLiteral("}"),
        QStringLiteral("td, th {"),
        QStringLiteral("\tborder:1px solid #1883d7;"),
        QStringLiteral("\tborder-collapse: collapse;"),
        QStringLiteral("\tpadding:2px;"),
        QStringLiteral("}"),
        QStringLiteral("td.lead {"),
        QStringLiteral("\tcolor: #6a6a6a;"),
        QStringLiteral("}"),
        QStringLiteral("</style>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
    };
    // The last line closes body and html together.
    lines << BodyLines << QStringLiteral("</body></html>");
    return lines;
}

QByteArray PageBytes(const QStringList& Lines) {
    QByteArray bytes;
    for (const QString& line : Lines)
        bytes += UnicodeToUTF8_2(line) + "\r\n";
    return bytes;
}

void SavePage(const QString& Path, const QByteArray& Bytes) {
    QSaveFile file(Path);
    // Short-circuit order means the error text describes the first step that failed. An
    // uncommitted QSaveFile discards its temporary file, so the old page stays intact on failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(Bytes) != Bytes.size() || !file.commit())
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(Path, file.errorString()));
}

} // namespace Offerviewfrm
