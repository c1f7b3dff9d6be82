// The HTML frame: which clicked links reach the desktop, that the browser never leaves its page, the
// missing context menu, the no-preview label and how a page file is shown.
#include "htmlframe.h"

#include "apptesting.h"
#include "eventslog.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

// The page holds one link of each kind that ClickLink can find by its text: web with an escaped
// ampersand in the query, plain http, mail, a file URL, a script URL, a relative path and ftp,
// with CRLF line ends.
const QByteArray LinksPage = "<html>\r\n<body>\r\n"
                             "<p><a href=\"https://e.pl/x?a=1&amp;pk=1\">web</a></p>\r\n"
                             "<p><a href=\"http://e.pl/\">plain</a></p>\r\n"
                             "<p><a href=\"mailto:a@e.pl\">mail</a></p>\r\n"
                             "<p><a href=\"file:///etc/passwd\">file</a></p>\r\n"
                             "<p><a href=\"javascript:alert(1)\">script</a></p>\r\n"
                             "<p><a href=\"other.html\">relative</a></p>\r\n"
                             "<p><a href=\"ftp://e.pl/\">ftp</a></p>\r\n"
                             "</body></html>\r\n";

// Overrides the two hooks the frame calls on a click: LinkClicked records every target, and
// CanOpenExternally records the question and answers AllowExternal, so a test can forbid leaving
// the frame.
class RecordingFrame : public THtmlFrame {
public:
    bool AllowExternal = true;
    QStringList Clicked;
    QStringList Asked;

    void LinkClicked(const QString& Url) override { Clicked << Url; }
    bool CanOpenExternally(const QString& Url) override {
        Asked << Url;
        return AllowExternal;
    }
};

class HtmlFrame : public ::testing::Test {
protected:
    // Each test gets temporary folders and a URL opener that only records what would reach the
    // desktop; the wait for exposure gives the browser real geometry, which ClickLink needs to
    // find a point to click.
    void SetUp() override {
        ASSERT_TRUE(Folders.isValid());
        UseTemporaryFolders(Folders);
        SetUrlOpener([this](const QUrl& Url) {
            Opened << Url.toString();
            return true;
        });
        Frame.resize(400, 300);
        Frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    }
    // Clears the recording opener, whose lambda captures this, so nothing calls into the fixture
    // after it is destroyed.
    void TearDown() override { SetUrlOpener({}); }

    // Always writes the same file name, so each call overwrites the previous page; a failed open
    // is reported but the path is still returned.
    QString WritePage(const QByteArray& Bytes) {
        const QString path = Folders.filePath(QStringLiteral("page.html"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
        return path;
    }

    // Clicks the middle of the link whose text is Text, as the user would.
    void ClickLink(const QString& Text) {
        // The browser is found by its object name "WebBrowser".
        QTextBrowser* browser = Frame.findChild<QTextBrowser*>("WebBrowser");
        QTextCursor cursor = browser->document()->find(Text);
        ASSERT_FALSE(cursor.isNull()) << qPrintable(Text);
        // Moves to the middle of the found text so the click lands inside the link and not on its
        // edge; for "relative" (8 characters) the point is 4 characters past the start.
        cursor.setPosition(cursor.selectionStart() + Text.size() / 2);
        const QPoint at = browser->cursorRect(cursor).center();
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
    }

    // Returns an empty string when the log cannot be opened, so a check that expects a logged
    // refusal then fails.
    QString LogText() const {
        QFile log(EventsLog()->FileName());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    QTemporaryDir Folders;
    QStringList Opened;
    RecordingFrame Frame;
};

TEST(HtmlFrameLinkPolicy, OnlyWebAndMailAddressesMayLeave) {
    const struct {
        const char* Url;
        bool Openable;
    } cases[] = {
        {"https://e.pl/a?b=1&pk=2", true},
        {"HTTP://E.PL/", true},
        {"http://user@e.pl:8080/x", true},
        {"mailto:a@e.pl", true},
        {"MAILTO:a@e.pl?subject=x", true},
        {"http:relative", false},
        {"https://", false},
        {"mailto:", false},
        {"file:///etc/passwd", false},
        {"FILE:///C:/x.exe", false},
        {"javascript:alert(1)", false},
        {"vbscript:x", false},
        {"data:text/html,<b>", false},
        {"ftp://e.pl/", false},
        {"smb://host/share", false},
        {"other.html", false},
        {"/etc/passwd", false},
        {"#top", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Openable, IsExternallyOpenable(QUrl(QString::fromLatin1(c.Url)))) << c.Url;
}

TEST_F(HtmlFrame, ClickedLinksNeverMoveTheBrowserAndOnlyWebAndMailReachTheDesktop) {
    const QString page = QUrl::fromLocalFile(WritePage(LinksPage)).toString();
    // Later checks compare the location, the shown text and source() after every click, so the
    // browser must never move off this page.
    Frame.Navigate(page);
    const QString shown = Frame.WebBrowser->toPlainText();
    ASSERT_TRUE(shown.contains(QStringLiteral("relative")));

    const struct {
        const char* Text;
        const char* Target;
        bool Opened;
    } links[] = {
        {"web", "https://e.pl/x?a=1&pk=1", true},
        {"plain", "http://e.pl/", true},
        {"mail", "mailto:a@e.pl", true},
        {"file", "file:///etc/passwd", false},
        {"script", "javascript:alert(1)", false},
        {"relative", "other.html", false},
        {"ftp", "ftp://e.pl/", false},
    };
    for (const auto& link : links) {
        // Both recordings are cleared before each link, so each check sees only this click.
        Opened.clear();
        Frame.Clicked.clear();
        ClickLink(link.Text);
        // Every click reaches LinkClicked with the href as written, whether it is opened or
        // refused.
        EXPECT_EQ(QStringList{link.Target}, Frame.Clicked) << link.Text;
        EXPECT_EQ(link.Opened ? QStringList{link.Target} : QStringList(), Opened) << link.Text;
        // Refusals are written down, so a user's "nothing happens" can be explained.
        EXPECT_EQ(!link.Opened, LogText().contains(QString::fromLatin1(link.Target))) << link.Text;
        EXPECT_EQ(page, Frame.GetLocationURL());
        EXPECT_EQ(shown, Frame.WebBrowser->toPlainText());
        // An empty source() shows the browser itself never navigated, since its content did not
        // come from a source URL.
        EXPECT_TRUE(Frame.WebBrowser->source().isEmpty());
    }
}

TEST_F(HtmlFrame, AFrameThatKeepsLinksInsideOpensNothing) {
    Frame.Navigate(QUrl::fromLocalFile(WritePage(LinksPage)).toString());
    // AllowExternal is changed after loading and takes effect on the next click.
    Frame.AllowExternal = false;
    ClickLink(QStringLiteral("web"));
    // The frame is asked once and, when it refuses, nothing opens and nothing is logged, unlike
    // the policy refusals, which are logged.
    EXPECT_EQ(QStringList{"https://e.pl/x?a=1&pk=1"}, Frame.Asked);
    EXPECT_TRUE(Opened.isEmpty());
    EXPECT_FALSE(LogText().contains(QStringLiteral("e.pl")));
}

TEST_F(HtmlFrame, BrowserShowsNoContextMenu) {
    Frame.Navigate(QUrl::fromLocalFile(WritePage(LinksPage)).toString());
    QWidget* viewport = Frame.WebBrowser->viewport();
    const QPoint at(10, 10);
    // A mouse context-menu event is sent straight to the viewport, and no popup may appear.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    EXPECT_EQ(nullptr, QApplication::activePopupWidget());
}

TEST_F(HtmlFrame, NoPreviewShowsTheCentredLabelInsteadOfTheBrowser) {
    auto* label = Frame.findChild<QLabel*>("Label");
    ASSERT_NE(nullptr, label);
    EXPECT_FALSE(label->isVisible());
    // Before no-preview is set, the browser fills the whole frame.
    EXPECT_EQ(Frame.rect(), Frame.WebBrowser->geometry());

    Frame.SetNoPreview(true);
    EXPECT_TRUE(Frame.IsNoPreview());
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(QString("Brak podglądu"), label->text());
    // Passes whether the browser is hidden or merely zero wide.
    EXPECT_EQ(0, Frame.WebBrowser->isVisible() ? Frame.WebBrowser->width() : 0);
    // Odd heights check centring with integer division: at height 97 the label's top is (97 minus
    // its height) / 2 rounded down, and it always spans the full width.
    for (const QSize size : {QSize(400, 300), QSize(250, 97), QSize(600, 501)}) {
        Frame.resize(size);
        // Lets the resize and the layout that follows it run before the label is measured.
        QApplication::processEvents();
        EXPECT_EQ((size.height() - label->height()) / 2, label->y()) << size.height();
        EXPECT_EQ(size.width(), label->width());
        EXPECT_GT(label->height(), 0);
    }

    Frame.SetNoPreview(false);
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(Frame.WebBrowser->isVisible());
    EXPECT_EQ(Frame.rect(), Frame.WebBrowser->geometry());
}

TEST_F(HtmlFrame, APageIsShownWithoutChangingItsFile) {
    // The page has CRLF line ends, a style block, a cell fixed at 180px and an escaped ampersand,
    // the parts display adaptation could alter.
    const QByteArray bytes = "<html>\r\n<head>\r\n<style>\r\ntd.lead {\r\n\tcolor: #6a6a6a;\r\n}\r\n</style>\r\n"
                             "</head>\r\n<body>\r\n<table>\r\n"
                             "<tr><td style=\"width:180px\" class=\"even lead\">Numer</td>"
                             "<td class=\"even\">17 &amp; 18</td></tr>\r\n"
                             "</table>\r\n</body></html>\r\n";
    const QString path = WritePage(bytes);
    Frame.Navigate(QUrl::fromLocalFile(path).toString());

    EXPECT_EQ(QUrl::fromLocalFile(path).toString(), Frame.GetLocationURL());
    EXPECT_TRUE(Frame.WebBrowser->toPlainText().contains(QStringLiteral("17 & 18")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file on disk stays byte-identical, so any adaptation for display happens only in memory.
    EXPECT_EQ(bytes, file.readAll());
    // The label column keeps its fixed width on screen.
    QTextTable* table = nullptr;
    // Walks the blocks until the first one inside a table.
    for (QTextBlock block = Frame.WebBrowser->document()->begin(); block.isValid() && !table; block = block.next())
        table = QTextCursor(block).currentTable();
    ASSERT_NE(nullptr, table);
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_FALSE(widths.isEmpty());
    EXPECT_EQ(QTextLength(QTextLength::FixedLength, 180), widths[0]);
    // And the table the whole width, however short its values.
    EXPECT_EQ(QTextLength(QTextLength::PercentageLength, 100), table->format().width());
}

// Only style="width:Npx" inside td tags becomes a width attribute, scaled by density: 180 stays
// 180 at 96 and becomes 270 at 144 (180×144/96); the same text inside cell content is untouched,
// and a page without such cells returns unchanged.
TEST(HtmlFramePageDisplay, CellWidthsBecomeAttributesThatGrowWithTheDensity) {
    const QString page = QStringLiteral("<tr><td style=\"width:180px\" class=\"even lead\">A</td>"
                                        "<td class=\"even\">style=\"width:180px\"</td></tr>\r\n"
                                        "<tr><td style=\"width:180px\" class=\"odd lead\">B</td></tr>\r\n");
    EXPECT_EQ(QStringLiteral("<tr><td width=\"180\" class=\"even lead\">A</td>"
                             "<td class=\"even\">style=\"width:180px\"</td></tr>\r\n"
                             "<tr><td width=\"180\" class=\"odd lead\">B</td></tr>\r\n"),
              AdaptPageForDisplay(page, 96));
    EXPECT_TRUE(AdaptPageForDisplay(page, 144).startsWith(QStringLiteral("<tr><td width=\"270\" class=")));
    EXPECT_EQ(QStringLiteral("<p>nothing to adapt</p>"),
              AdaptPageForDisplay(QStringLiteral("<p>nothing to adapt</p>"), 120));
}

TEST(HtmlFramePageDisplay, TablesSpanTheWholeWidthButEscapedTextStaysAsItIs) {
    // Only real table tags get width="100%"; the escaped &lt;table&gt; in a cell is left as text.
    EXPECT_EQ(QStringLiteral("<table width=\"100%\">\r\n<tr><td>&lt;table&gt;</td></tr>\r\n</table>"),
              AdaptPageForDisplay(QStringLiteral("<table>\r\n<tr><td>&lt;table&gt;</td></tr>\r\n</table>"), 96));
}

TEST_F(HtmlFrame, AnUnreadablePageEmptiesTheBrowserAndIsLogged) {
    Frame.Navigate(QUrl::fromLocalFile(WritePage(LinksPage)).toString());
    const QString missing = QUrl::fromLocalFile(Folders.filePath(QStringLiteral("missing.html"))).toString();
    // A missing file empties the browser and its URL is written to the log; navigating to an empty
    // string then clears the location.
    Frame.Navigate(missing);
    EXPECT_EQ(QString(), Frame.WebBrowser->toPlainText());
    EXPECT_TRUE(LogText().contains(missing));
    Frame.Navigate(QString());
    EXPECT_EQ(QString(), Frame.GetLocationURL());
}

TEST_F(HtmlFrame, APlainPathOrOneAfterFileSlashesIsShownAsItsFile) {
    const QString path = WritePage(LinksPage);
    for (const QString& url : {path, QStringLiteral("file:///") + path, QUrl::fromLocalFile(path).toString()}) {
        // Emptying the browser first makes the text check see this load's content, not the
        // previous page's.
        Frame.Navigate(QString());
        Frame.Navigate(url);
        EXPECT_TRUE(Frame.WebBrowser->toPlainText().contains(QStringLiteral("relative"))) << qPrintable(url);
        EXPECT_EQ(url, Frame.GetLocationURL());
    }
}

} // namespace
