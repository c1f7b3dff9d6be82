// The preview page's bytes: the skeleton, every kind of row, the rows of offers and results, escaping of
// hostile texts and the link targets.
#include "offerpage.h"

#include "apptesting.h"
#include "commons.h"
#include "dataspace.h"
#include "textmilllink.h"

#include <gtest/gtest.h>

using namespace Offerviewfrm;
using namespace Xovdataspace;

namespace {

// The page's head, byte for byte, as every page starts.
const QByteArray Head = "<html>\r\n"
                        "<head>\r\n"
                        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\r\n";
// Follows Head in every page: the fixed style sheet, then the end of head and the opening of body.
const QByteArray StyleAndBody = "<style>\r\n"
                                "body {\r\n"
                                "\tfont-family: Arial;\r\n"
                                "\tfont-size:9pt;\r\n"
                                "\ttext-align:justify;\r\n"
                                "\tcolor:#1a1a1a;\r\n"
                                "\tbackground-color:#ffffff;\r\n"
                                "\tline-height:125%;\r\n"
                                "}\r\n"
                                ".odd {\r\n"
                                "\tbackground-color:#fafafa;\r\n"
                                "\tfont-size:9pt;\r\n"
                                "}\r\n"
                                ".even {\r\n"
                                "\tbackground-color:#e7f2fb;\r\n"
                                "\tfont-size:9pt;\r\n"
                                "}\r\n"
                                "table {\r\n"
                                "\tline-height:125%; margin-bottom:20px;\r\n"
                                "\tborder:1px solid #1883d7;\r\n"
                                "\tborder-collapse: collapse;\r\n"
                                "\twidth: 100%;\r\n"
                                "}\r\n"
                                "td, th {\r\n"
                                "\tborder:1px solid #1883d7;\r\n"
                                "\tborder-collapse: collapse;\r\n"
                                "\tpadding:2px;\r\n"
                                "}\r\n"
                                "td.lead {\r\n"
                                "\tcolor: #6a6a6a;\r\n"
                                "}\r\n"
                                "</style>\r\n"
                                "</head>\r\n"
                                "<body>\r\n";

// Builds a whole expected page with CRLF line ends; Title is inserted as given, so callers pass it
// already escaped.
QByteArray Page(const QByteArray& Title, const QByteArray& Body) {
    return Head + "<title>" + Title + "</title>\r\n" + StyleAndBody + Body + "</body></html>\r\n";
}

// Turns rendered lines into the page's bytes, the form every expectation is compared in.
QByteArray Bytes(const QStringList& Lines) {
    return PageBytes(Lines);
}

// Renders rows as a bare table; Pk defaults to "PK7", which appears in link targets as pk=PK7.
QByteArray Table(const TTableRows& Rows, const QString& Pk = QStringLiteral("PK7")) {
    QStringList lines;
    RowsToHtml(Rows, Pk, lines);
    return Bytes(lines);
}

// Collects the labels in order, so row order and presence can be checked in one comparison.
QStringList Labels(const TTableRows& Rows) {
    QStringList labels;
    for (const TTableRow& row : Rows)
        labels << row.Label;
    return labels;
}

class OfferPage : public ::testing::Test {
protected:
    // Loads the text library from the build's binary folder before every test.
    void SetUp() override { InitTextMill(QStringLiteral(TAVRINO_BIN_DIR "/libtextmill.so")); }
};

// An offer with all defaults gives ten rows: classes alternate starting with even, the first label
// and value are bold, the id shows as 0 and every other value is empty.
TEST_F(OfferPage, AllEmptyOfferIsTheSkeletonWithTheTenAlwaysRows) {
    TOffer offer;
    QStringList body;
    RowsToHtml(OfferRows(offer), QStringLiteral("PK7"), body);
    const QByteArray expected = Page(
        "", "<table>\r\n"
            "<tr><td style=\"width:180px\" class=\"even lead\"><strong>Przedmiot</strong></td><td class=\"even\">"
            "<strong></strong></td></tr>\r\n"
            "<tr><td style=\"width:180px\" class=\"odd lead\">Numer</td><td class=\"odd\">0</td></tr>\r\n"
            "<tr><td style=\"width:180px\" class=\"even lead\">Kategoria</td><td class=\"even\"></td></tr>\r\n"
            "<tr><td style=\"width:180px\" class=\"odd lead\">Data dodania</td><td class=\"odd\"></td></tr>\r\n"
            "<tr><td style=\"width:180px\" class=\"even lead\">Adres</td><td class=\"even\"></td></tr>\r\n"
            "<tr><td style=\"width:180px\" class=\"odd lead\">Lokalizacja</td><td class=\"odd\"></td></tr>\r\n"
            "<tr><td style=\"width:180px\" class=\"even lead\">Pa\xc5\x84stwo</td><td class=\"even\"></td></tr>\r\n"
            "<tr><td style=\"width:180px\" class=\"odd lead\">Termin sk\xc5\x82"
            "adania</td><td class=\"odd\"></td></tr>\r\n"
            "<tr><td style=\"width:180px\" class=\"even lead\">Za\xc5\x82\xc4\x85"
            "czniki</td><td class=\"even\"></td></tr>\r\n"
            // An empty address gives no link (it would lead to "?pk=..." relative to the page).
            "<tr><td style=\"width:180px\" class=\"odd lead\">Tre\xc5\x9b\xc4\x87 og\xc5\x82oszenia na www</td>"
            "<td class=\"odd\"></td></tr>\r\n"
            "</table>\r\n");
    // An empty title still yields the title element, just with nothing in it.
    EXPECT_EQ(expected, Bytes(PageLines(QString(), body)));
}

TEST_F(OfferPage, EveryKindOfRow) {
    TTableRows rows;
    // After label and value the three flags are bold, escape and link, as the expected rows show.
    AddRow(rows, "Bold", "a<b", true, true, false);
    AddRow(rows, "Escaped", "x & y", false, true, false);
    // A raw value keeps its markup and line break untouched.
    AddRow(rows, "Raw", "<p>kept</p>\r\nsecond line", false, false, false);
    // Link targets get pk appended, as "&amp;pk=" when the address already has a query and "?pk="
    // otherwise, while the shown text is the bare address.
    AddRow(rows, "Link", "https://e.pl/a?x=1", false, false, true);
    AddRow(rows, "Plain link", "https://e.pl/b", false, false, true);
    // An empty address gives an empty cell with no anchor.
    AddRow(rows, "Empty link", "", false, false, true);
    // A row with attachments ignores its value and flags (its label is not bold): one attachment a
    // line, separated by <br />, linked with pk when it has an address and shown as a plain name
    // otherwise.
    TTableRow& attachments = AddRow(rows, "Files", "ignored", true, true, true);
    AddAttachment(attachments.Attachments, "one.pdf", "https://e.pl/1");
    AddAttachment(attachments.Attachments, "no address", "");
    AddAttachment(attachments.Attachments, "two?", "https://e.pl/2?y=2");
    // Locations render as "place, pow. district", the place alone, an empty line when both are
    // empty, or "pow. district" alone.
    TTableRow& places = AddRow(rows, "Places", "ignored", true, false, false);
    AddLocation(places.Locations, "Opole", "opolski");
    AddLocation(places.Locations, "Nysa", "");
    AddLocation(places.Locations, "", "");
    AddLocation(places.Locations, "", "nyski");
    // Attachments win over locations.
    TTableRow& both = AddRow(rows, "Both", "", false, false, false);
    AddAttachment(both.Attachments, "a", "http://e.pl/a");
    AddLocation(both.Locations, "never", "shown");

    const QByteArray expected =
        "<table>\r\n"
        "<tr><td style=\"width:180px\" class=\"even lead\"><strong>Bold</strong></td><td class=\"even\">"
        "<strong>a&lt;b</strong></td></tr>\r\n"
        "<tr><td style=\"width:180px\" class=\"odd lead\">Escaped</td><td class=\"odd\">x &amp; y</td></tr>\r\n"
        "<tr><td style=\"width:180px\" class=\"even lead\">Raw</td><td class=\"even\"><p>kept</p>\r\nsecond line"
        "</td></tr>\r\n"
        "<tr><td style=\"width:180px\" class=\"odd lead\">Link</td><td class=\"odd\">"
        "<a href=\"https://e.pl/a?x=1&amp;pk=PK7\">https://e.pl/a?x=1</a></td></tr>\r\n"
        "<tr><td style=\"width:180px\" class=\"even lead\">Plain link</td><td class=\"even\">"
        "<a href=\"https://e.pl/b?pk=PK7\">https://e.pl/b</a></td></tr>\r\n"
        "<tr><td style=\"width:180px\" class=\"odd lead\">Empty link</td><td class=\"odd\"></td></tr>\r\n"
        "<tr><td style=\"width:180px\" class=\"even lead\">Files</td><td class=\"even\">\r\n"
        "<a href=\"https://e.pl/1?pk=PK7\">one.pdf</a>\r\n"
        "<br />\r\n"
        "no address\r\n"
        "<br />\r\n"
        "<a href=\"https://e.pl/2?y=2&amp;pk=PK7\">two?</a>\r\n"
        "</td></tr>\r\n"
        "<tr><td style=\"width:180px\" class=\"odd lead\">Places</td><td class=\"odd\">\r\n"
        "Opole, pow. opolski\r\n"
        "<br />\r\n"
        "Nysa\r\n"
        "<br />\r\n"
        "\r\n"
        "<br />\r\n"
        "pow. nyski\r\n"
        "</td></tr>\r\n"
        "<tr><td style=\"width:180px\" class=\"even lead\">Both</td><td class=\"even\">\r\n"
        "<a href=\"http://e.pl/a?pk=PK7\">a</a>\r\n"
        "</td></tr>\r\n"
        "</table>\r\n";
    EXPECT_EQ(expected, Table(rows));
}

// Text fields are escaped everywhere, in the title, the cells and the hrefs, including both quote
// kinds (&#39; for the single one) and the pk inside hrefs; only Comments stays raw.
TEST_F(OfferPage, HostileTextsAreEscapedEverywhereButInRawValues) {
    TOffer offer;
    offer.Subject = QStringLiteral("<script>alert(\"x\")</script> & 'y'");
    offer.Email = QStringLiteral("a\"onmouseover=\"x@e.pl");
    offer.Www = QStringLiteral("e.pl/\"><script>");
    offer.Url = QStringLiteral("https://e.pl/?a=\"><b>");
    offer.Comments = QStringLiteral("<i>markup from the service</i>");
    auto* file = offer.Attachments->AddNewItem();
    file->Name = QStringLiteral("</a><img src=x>");
    // The address has no '?', so pk is appended with "?", after the escaped quote.
    file->Url = QStringLiteral("https://e.pl/f\"");
    TSearchProfile profile;
    profile.Pk = QStringLiteral("k<&>");

    QStringList body;
    RowsToHtml(OfferRows(offer), profile.Pk, body);
    const QByteArray page = Bytes(PageLines(offer.Subject, body));

    const QByteArray subject = "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &#39;y&#39;";
    EXPECT_TRUE(page.contains("<title>" + subject + "</title>\r\n"));
    EXPECT_TRUE(page.contains("<strong>" + subject + "</strong>"));
    EXPECT_TRUE(
        page.contains("<a href=\"mailto:a&quot;onmouseover=&quot;x@e.pl\">a&quot;onmouseover=&quot;x@e.pl</a>"));
    EXPECT_TRUE(page.contains("<a href=\"http://e.pl/&quot;&gt;&lt;script&gt;\">e.pl/&quot;&gt;&lt;script&gt;</a>"));
    EXPECT_TRUE(page.contains("<a href=\"https://e.pl/?a=&quot;&gt;&lt;b&gt;&amp;pk=k&lt;&amp;&gt;\">"));
    EXPECT_TRUE(page.contains("<a href=\"https://e.pl/f&quot;?pk=k&lt;&amp;&gt;\">&lt;/a&gt;&lt;img src=x&gt;</a>"));
    EXPECT_TRUE(page.contains("<i>markup from the service</i>"));
    EXPECT_FALSE(page.contains("<script>"));
    EXPECT_FALSE(page.contains("<img"));
}

TEST_F(OfferPage, WebAddressGetsASchemeOnlyWhenItHasNone) {
    const struct {
        const char* Www;
        const char* Target;
    } cases[] = {
        {"www.e.pl", "http://www.e.pl"},
        {"  www.e.pl ", "http://www.e.pl"},
        {"https://e.pl", "https://e.pl"},
        {"HTTP://e.pl", "HTTP://e.pl"},
        {"ftp://e.pl", "ftp://e.pl"},
        {"e.pl:8080/x", "http://e.pl:8080/x"},
        {"javascript:alert(1)", "http://javascript:alert(1)"},
        {"   ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString(c.Target), WebAddressTarget(c.Www)) << c.Www;

    TOffer offer;
    offer.Www = QStringLiteral("www.e.pl");
    const QByteArray table = Table(OfferRows(offer));
    // The WWW link carries no pk, unlike the link rows.
    EXPECT_TRUE(table.contains("<td class=\"odd\"><a href=\"http://www.e.pl\">www.e.pl</a></td>")) << table.constData();
}

TEST_F(OfferPage, OfferRowsFollowTheirOrderAndConditions) {
    TOffer offer;
    // The largest 32-bit id must print unsigned as 4294967295.
    offer.SetId(4294967295u);
    offer.Street = QStringLiteral("ul. Długa 1");
    offer.City = QStringLiteral("Opole");
    offer.Region = QStringLiteral("opolskie");
    offer.Poviat = QStringLiteral("opolski");
    offer.Organiser = QStringLiteral("Gmina");
    offer.Phone = QStringLiteral("77 1");
    offer.Email = QStringLiteral("a@e.pl");
    offer.Www = QStringLiteral("e.pl");
    offer.SubjectDescription = QStringLiteral("d");
    offer.Specification = QStringLiteral("s");
    offer.Implementation = QStringLiteral("i");
    offer.PlaceAndDeadline = QStringLiteral("p");
    offer.Opening = QStringLiteral("o");
    offer.DepositSay = QStringLiteral("1000 zł");
    offer.Requirements = QStringLiteral("r");
    offer.Comments = QStringLiteral("c");
    offer.CpvCode = QStringLiteral("301");
    offer.DocumentNo = QStringLiteral("n");
    offer.Contact = QStringLiteral("k");
    offer.Source = QStringLiteral("BZP");
    offer.Origin = QStringLiteral("biuletyn");
    offer.OriginalContentUrl = QStringLiteral("https://e.pl/o");
    offer.AddedOn = 46000.5;
    // One extra location adds a row of additional locations after the main one.
    offer.Locations->AddNewItem()->Region = QStringLiteral("śląskie");

    const TTableRows rows = OfferRows(offer);
    // With every optional field set the offer gives 28 rows against the empty offer's ten, so each
    // optional row appears only when its field is non-empty.
    EXPECT_EQ(QStringList({"Przedmiot",
                           "Numer",
                           "Kategoria",
                           "Data dodania",
                           "Organizator",
                           "Adres",
                           "Lokalizacja",
                           "Dodatkowe lokalizacje",
                           "Państwo",
                           "Tel./fax",
                           "Email",
                           "WWW",
                           "Opis",
                           "Specyfikacja",
                           "Miejsce i termin realizacji",
                           "Składanie ofert",
                           "Otwarcie ofert",
                           "Termin składania",
                           "Wadium",
                           "Wymagania",
                           "Uwagi",
                           "Kod CPV",
                           "Nr dokumentu",
                           "Kontakt",
                           "Źródło",
                           "Załączniki",
                           "Treść ogłoszenia na www",
                           "Oryginalna treść ogłoszenia"}),
              Labels(rows));
    EXPECT_EQ(QString("4294967295"), rows[1].Value);
    EXPECT_EQ(DateTimeToStrOrEmpty(46000.5), rows[3].Value);
    EXPECT_FALSE(rows[3].Value.isEmpty());
    // The address joins street and city with ", ".
    EXPECT_EQ(QString("ul. Długa 1, Opole"), rows[5].Value);
    // The location joins region and district with ", pow. ".
    EXPECT_EQ(QString("opolskie, pow. opolski"), rows[6].Value);
    ASSERT_EQ(1u, rows[7].Locations.size());
    EXPECT_EQ(QString("śląskie"), rows[7].Locations[0].Place);
    // Source and origin are joined with " - ".
    EXPECT_EQ(QString("BZP - biuletyn"), rows[24].Value);
    // The deadline row stays present but is empty when no deadline is set.
    EXPECT_EQ(QString(), rows[17].Value); // no deadline
    // The fields the service sends as markup are raw; the others are text.
    for (int raw : {12, 13, 14, 15, 16, 19, 20, 23})
        EXPECT_FALSE(rows[raw].Escape || rows[raw].Link || rows[raw].Bold) << raw;
    for (int text : {1, 2, 3, 4, 5, 6, 8, 9, 17, 18, 21, 22, 24})
        EXPECT_TRUE(rows[text].Escape && !rows[text].Link) << text;
    EXPECT_TRUE(rows[26].Link && rows[27].Link);
}

TEST_F(OfferPage, CategoryNameComesFromTheLanguageShell) {
    BindBuiltInShell();
    TOffer offer;
    offer.Category = 1;
    // The category name comes from the bound built-in shell; code 6 has no name there, so the
    // value is empty while the row stays.
    EXPECT_EQ(QString("przetarg"), OfferRows(offer)[2].Value);
    offer.Category = 6; // a code without a name
    EXPECT_EQ(QString(), OfferRows(offer)[2].Value);
}

TEST_F(OfferPage, ResultRowsFollowTheirOrderAndConditions) {
    TResult result;
    // An empty result gives seven rows.
    EXPECT_EQ(QStringList({"Przedmiot", "Numer", "Kategoria", "Data dodania", "Lokalizacja", "Załączniki",
                           "Treść ogłoszenia na www"}),
              Labels(ResultRows(result)));

    result.Organiser = QStringLiteral("o");
    result.Address = QStringLiteral("a");
    result.CpvCode = QStringLiteral("c");
    result.Value = -1500;
    result.Result = QStringLiteral("<b>wybrano</b>");
    result.OriginalContentUrl = QStringLiteral("https://e.pl/o");
    result.OfferId = 77;
    result.OfferUrl = QStringLiteral("https://e.pl/77");
    result.Region = QStringLiteral("mazowieckie");
    const TTableRows rows = ResultRows(result);
    EXPECT_EQ(QStringList({"Przedmiot", "Numer", "Kategoria", "Data dodania", "Organizator", "Adres", "Lokalizacja",
                           "Kod CPV", "Wartość przetargu", "Wynik", "Załączniki", "Treść ogłoszenia na www",
                           "Oryginalna treść ogłoszenia", "Numer powiązanej oferty", "Treść powiązanej oferty na www"}),
              Labels(rows));
    // The category of a result is this fixed text, with no category code involved.
    EXPECT_EQ(QString("Wyniki przetargu"), rows[2].Value);
    // A region alone is the whole location, with no district part.
    EXPECT_EQ(QString("mazowieckie"), rows[6].Value);
    // The value is printed as a signed number.
    EXPECT_EQ(QString("-1500"), rows[8].Value);
    // The result field is markup and stays unescaped.
    EXPECT_FALSE(rows[9].Escape); // the result is markup
    EXPECT_EQ(QString("77"), rows[13].Value);
    EXPECT_TRUE(rows[14].Link);
}

} // namespace
