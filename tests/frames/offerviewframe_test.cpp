// The offer view: which file a rendering writes, that the HTML frame then shows it, and what happens
// without a profile or when the file cannot be written.
#include "offerviewframe.h"

#include "apptesting.h"
#include "commons.h"
#include "exception.h"
#include "htmlframe.h"
#include "textmilllink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace Xovdataspace;

namespace {

// Tests TOfferViewFrame by rendering offers and results into the HTML folder and then checking
// three things: the bytes of the written file, the URL the embedded HTML frame reports, and the
// plain text its browser shows. Before each test the fixture points the application folders at a
// fresh temporary directory, so each test starts with an empty HTML folder. Expected file contents
// come from Offerviewfrm::PageBytes over PageLines fed by the frame's own AddOfferRows, so the
// tests compare the file against the frame's page builder byte for byte. ReadFile returns empty
// bytes when the file cannot be opened.
QByteArray ReadFile(const QString& Path) {
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class OfferViewFrame : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp ends the test before the folders are redirected, so a failed
        // temporary directory never sends files to the real folders.
        ASSERT_TRUE(Folders.isValid());
        UseTemporaryFolders(Folders);
        // The library path is the compile-time TAVRINO_BIN_DIR macro joined to the file name by
        // string-literal concatenation.
        InitTextMill(QStringLiteral(TAVRINO_BIN_DIR "/libtextmill.so"));
        Profile.Pk = QStringLiteral("PK1");
        Frame.resize(600, 400);
    }

    // Plain text of the browser: the subject's < and & only show up here if the page carried them
    // as text rather than as markup.
    QString Shown() const { return Frame.HtmlFrame->WebBrowser->toPlainText(); }

    QTemporaryDir Folders;
    TSearchProfile Profile;
    TOfferViewFrame Frame;
};

TEST_F(OfferViewFrame, OfferPageIsWrittenAndShown) {
    TOffer offer;
    offer.Subject = QStringLiteral("Dostawa <ławek> & krzeseł");
    offer.Url = QStringLiteral("https://e.pl/o/1");
    Frame.Profile = &Profile;
    Frame.Offer = &offer;
    Frame.Render();

    const QString path = GetHtmlDirectory() + QStringLiteral("offer.html");
    const QByteArray bytes = ReadFile(path);
    QStringList body;
    Frame.AddOfferRows(&body);
    // Exact byte comparison, so line ends (CRLF) and encoding must match the builder's output.
    EXPECT_EQ(Offerviewfrm::PageBytes(Offerviewfrm::PageLines(offer.Subject, body)), bytes);
    EXPECT_TRUE(bytes.startsWith("<html>\r\n")); // no byte-order mark
    EXPECT_TRUE(bytes.contains("href=\"https://e.pl/o/1?pk=PK1\""));
    // The frame loads the written file by its local file URL, not by injecting the HTML.
    EXPECT_EQ(QUrl::fromLocalFile(path).toString(), Frame.HtmlFrame->GetLocationURL());
    EXPECT_TRUE(Shown().contains(QStringLiteral("Dostawa <ławek> & krzeseł"))) << qPrintable(Shown());
    EXPECT_EQ(offer.Subject, Frame.GetPageTitle());
    // Rendering an offer writes only offer.html; result.html must not appear as a side effect.
    EXPECT_FALSE(QFile::exists(GetHtmlDirectory() + QStringLiteral("result.html")));
}

// When both are set, the offer is rendered; clearing Offer makes the next Render switch to the
// result page and its own file.
TEST_F(OfferViewFrame, OfferWinsOverResultAndEachHasItsFile) {
    TOffer offer;
    offer.Subject = QStringLiteral("oferta");
    TResult result;
    result.Subject = QStringLiteral("wynik");
    Frame.Profile = &Profile;
    Frame.Offer = &offer;
    Frame.Result = &result;
    Frame.Render();
    EXPECT_EQ(QString("oferta"), Frame.GetPageTitle());
    EXPECT_TRUE(Frame.HtmlFrame->GetLocationURL().endsWith(QStringLiteral("/HTML/offer.html")));

    Frame.Offer = nullptr;
    Frame.Render();
    EXPECT_EQ(QString("wynik"), Frame.GetPageTitle());
    EXPECT_TRUE(Frame.HtmlFrame->GetLocationURL().endsWith(QStringLiteral("/HTML/result.html")));
    // The result page carries this fixed heading both in the file and in the shown text.
    EXPECT_TRUE(ReadFile(GetHtmlDirectory() + QStringLiteral("result.html")).contains("Wyniki przetargu"));
    EXPECT_TRUE(Shown().contains(QStringLiteral("Wyniki przetargu")));
}

// With neither offer nor result set, Render still writes result.html, with an empty title and an
// empty body.
TEST_F(OfferViewFrame, NothingToShowWritesTheBareSkeletonAsResultPage) {
    Frame.Profile = &Profile;
    Frame.Render();
    const QByteArray bytes = ReadFile(GetHtmlDirectory() + QStringLiteral("result.html"));
    EXPECT_TRUE(bytes.contains("<title></title>\r\n"));
    EXPECT_TRUE(bytes.endsWith("</head>\r\n<body>\r\n</body></html>\r\n"));
    EXPECT_EQ(QString(), Frame.GetPageTitle());
}

// The first page is far longer than the second, so any tail left from the earlier write would make
// the byte comparison fail.
TEST_F(OfferViewFrame, ALaterPageReplacesTheWholeFile) {
    TOffer offer;
    offer.Subject = QString(500, u'x');
    offer.Comments = QString(5000, u'y');
    Frame.Profile = &Profile;
    Frame.Offer = &offer;
    Frame.Render();
    offer.Subject = QStringLiteral("krótki");
    offer.Comments.clear();
    Frame.Render();
    QStringList body;
    Frame.AddOfferRows(&body);
    EXPECT_EQ(Offerviewfrm::PageBytes(Offerviewfrm::PageLines(offer.Subject, body)),
              ReadFile(GetHtmlDirectory() + QStringLiteral("offer.html")));
}

TEST_F(OfferViewFrame, WithoutProfileNoPageIsWrittenAndNoOldPageStays) {
    TOffer offer;
    offer.Subject = QStringLiteral("pierwsza");
    Frame.Profile = &Profile;
    Frame.Offer = &offer;
    Frame.Render();
    ASSERT_TRUE(Shown().contains(QStringLiteral("pierwsza")));
    // Removing the file first makes the existence check below test only what the profile-less
    // Render does.
    ASSERT_TRUE(QFile::remove(GetHtmlDirectory() + QStringLiteral("offer.html")));

    Frame.Profile = nullptr;
    Frame.Render();
    EXPECT_FALSE(QFile::exists(GetHtmlDirectory() + QStringLiteral("offer.html")));
    // Besides writing nothing, Render without a profile clears the browser: empty URL and empty
    // text.
    EXPECT_EQ(QString(), Frame.HtmlFrame->GetLocationURL());
    EXPECT_EQ(QString(), Shown());
}

TEST_F(OfferViewFrame, AFailedWriteThrowsAndKeepsThePageShown) {
    TResult result;
    result.Subject = QStringLiteral("wynik");
    Frame.Profile = &Profile;
    Frame.Result = &result;
    Frame.Render();
    const QString shownUrl = Frame.HtmlFrame->GetLocationURL();

    // A folder where the file should be: no file can be written there.
    ASSERT_TRUE(QDir().mkpath(GetHtmlDirectory() + QStringLiteral("offer.html")));
    TOffer offer;
    offer.Subject = QStringLiteral("oferta");
    Frame.Offer = &offer;
    EXPECT_THROW(Frame.Render(), Exception);
    EXPECT_EQ(shownUrl, Frame.HtmlFrame->GetLocationURL());
    EXPECT_TRUE(Shown().contains(QStringLiteral("wynik")));
}

// The no-preview flag starts false, and the frame's setter and getter go through the HTML frame's
// own state.
TEST_F(OfferViewFrame, NoPreviewIsTheHtmlFramesState) {
    EXPECT_FALSE(Frame.IsNoPreview());
    Frame.SetNoPreview(true);
    EXPECT_TRUE(Frame.IsNoPreview());
    EXPECT_TRUE(Frame.HtmlFrame->IsNoPreview());
    Frame.SetNoPreview(false);
    EXPECT_FALSE(Frame.HtmlFrame->IsNoPreview());
}

} // namespace
