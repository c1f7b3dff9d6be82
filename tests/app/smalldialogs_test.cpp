// The small dialogs: the calendar's day choice, the note memo's keys and line ends, the profile page's
// bytes, the update notice's links and the contact window.
#include "calendarwnd.h"
#include "clipboardnotewnd.h"
#include "commons.h"
#include "contactwnd.h"
#include "dialogsupport.h"
#include "dialogtesting.h"
#include "exception.h"
#include "htmlframe.h"
#include "netclient.h"
#include "profiledetailswnd.h"
#include "updatewnd.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace Xovdataspace;

namespace {

// Shared fixture for every test in this file: it captures link openings in FOpened, and each
// derived fixture builds on its SetUp and TearDown.
class SmallDialogs : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The opener is replaced so that a click on a link only appends the URL text to FOpened
        // and launches nothing.
        SetShellOpener([this](const QUrl& Url) { FOpened << Url.toString(); });
    }
    void TearDown() override {
        // An empty opener is set back before the base teardown, so no later test can write into
        // this fixture's list after it is destroyed.
        SetShellOpener({});
        DialogTest::TearDown();
    }
    // Each URL handed to the opener, in click order, as QUrl::toString gives it; tests clear it or
    // compare it whole.
    QStringList FOpened;
};

// Midnight of the given local day, converted to TDateTime, so tests can compare whole days
// exactly.
TDateTime Day(int Year, int Month, int DayOfMonth) {
    return ClockTimeToDateTime(QDateTime(QDate(Year, Month, DayOfMonth), QTime(0, 0)));
}

TEST_F(SmallDialogs, TheCalendarTakesTheChosenDayOnlyOnOk) {
    TCalendarWnd wnd;
    wnd.ReplaceControls();
    QLineEdit target;
    target.setText(QStringLiteral("bez zmian"));
    // A fraction is added to the day, so the test can tell that cancelling keeps the value
    // untouched and that OK stores only the bare day.
    TDateTime date = Day(2024, 2, 28) + 0.5;

    // Cancelled, by the button or by Esc: neither the date nor the target changes.
    for (bool escape : {false, true}) {
        // The lambda is registered before Execute and drives the dialog while it is shown; each
        // lambda ends by closing the dialog.
        WhenModal([&wnd, escape] {
            wnd.Calendar->setSelectedDate(QDate(2024, 3, 5));
            if (escape)
                QTest::keyClick(&wnd, Qt::Key_Escape);
            else
                wnd.BCancel->click();
        });
        // Both cancel routes run on the same window, and `<< escape` tells the failing route
        // apart.
        EXPECT_FALSE(wnd.Execute(date, &target)) << escape;
        EXPECT_EQ(Day(2024, 2, 28) + 0.5, date);
        EXPECT_EQ(QStringLiteral("bez zmian"), target.text());
    }

    // The next day with the arrow key, then Enter on the focused OK button.
    WhenModal([&wnd] {
        EXPECT_EQ(QDate(2024, 2, 28), wnd.Calendar->selectedDate());
        // The day grid is the calendar's internal QTableView; the arrow key must go to it for the
        // selection to move.
        auto* grid = wnd.Calendar->findChild<QTableView*>();
        ASSERT_NE(nullptr, grid);
        QTest::keyClick(grid, Qt::Key_Right);
        // Return is sent to the focused OK button, so the test checks Enter on OK, not Enter
        // inside the grid.
        wnd.BOK->setFocus();
        QTest::keyClick(wnd.BOK, Qt::Key_Return);
    });
    EXPECT_TRUE(wnd.Execute(date, &target));
    // Right from 28 February 2024 gives 29 February because 2024 is a leap year; the fraction
    // added earlier is gone.
    EXPECT_EQ(Day(2024, 2, 29), date);
    // The target field gets the locale's short date format of the chosen day.
    EXPECT_EQ(QLocale().toString(QDate(2024, 2, 29), QLocale::ShortFormat), target.text());
}

TEST_F(SmallDialogs, TheCalendarStartsWithOkFocused) {
    TCalendarWnd wnd;
    wnd.ReplaceControls();
    TDateTime date = Day(2024, 1, 1);
    QWidget* focused = nullptr;
    WhenModal([&] {
        // Read inside the modal callback, so it gives the focus the dialog starts with.
        focused = wnd.focusWidget();
        wnd.BCancel->click();
    });
    // A null target is passed; the cancel path must accept it.
    wnd.Execute(date, nullptr);
    EXPECT_EQ(wnd.BOK, focused);
}

class NoteWindow : public SmallDialogs {
protected:
    void SetUp() override {
        SmallDialogs::SetUp();
        // A token makes the note editable; SignedOutTheNoteCanOnlyBeRead clears it to get the
        // read-only state.
        Xovnetclient::NetClient()->FToken = QStringLiteral("signed-in");
        FWnd = std::make_unique<TClipboardNoteWnd>();
        FWnd->ReplaceControls();
    }
    void TearDown() override {
        FWnd.reset();
        SmallDialogs::TearDown();
    }
    std::unique_ptr<TClipboardNoteWnd> FWnd;
};

// Lone "\n" and lone "\r" each become "\r\n", an existing "\r\n" is not doubled, a trailing line
// end is kept and empty text stays empty.
TEST_F(NoteWindow, EveryLineEndComesBackAsCrLf) {
    const struct {
        const char* In;
        const char* Out;
    } cases[] = {
        {"", ""},
        {"jedna linia", "jedna linia"},
        {"a\r\nb", "a\r\nb"},
        {"a\nb\rc\r\n\r\nd", "a\r\nb\r\nc\r\n\r\nd"},
        {"koniec\r\n", "koniec\r\n"},
    };
    for (const auto& c : cases) {
        FWnd->SetNote(QString::fromUtf8(c.In));
        EXPECT_EQ(QString::fromUtf8(c.Out), FWnd->GetNote()) << c.In;
    }
}

TEST_F(NoteWindow, EnterAndTabAreTypedIntoTheNoteEscapeCancels) {
    FWnd->SetNote(QString());
    QString typed;
    WhenModal([&] {
        // The memo owns the initial focus, so keys typed at it reach the note.
        EXPECT_EQ(FWnd->MNote, FWnd->focusWidget());
        QTest::keyClicks(FWnd->MNote, QStringLiteral("pierwsza"));
        QTest::keyClick(FWnd->MNote, Qt::Key_Return);
        QTest::keyClick(FWnd->MNote, Qt::Key_Tab);
        QTest::keyClicks(FWnd->MNote, QStringLiteral("druga"));
        EXPECT_TRUE(FWnd->isVisible());
        // Read while the dialog is still open, because Escape follows and ends it.
        typed = FWnd->GetNote();
        QTest::keyClick(FWnd->MNote, Qt::Key_Escape);
    });
    // Escape still closes with mrCancel, although Return and Tab are taken by the memo.
    EXPECT_EQ(mrCancel, FWnd->ShowModal());
    // Return comes back as "\r\n" and Tab as a "\t" character instead of moving focus.
    EXPECT_EQ(QStringLiteral("pierwsza\r\n\tdruga"), typed);
}

// Clear leaves the window open with an empty note; only Save ends it, with mrOk.
TEST_F(NoteWindow, ClearEmptiesTheNoteAndSaveConfirms) {
    FWnd->SetNote(QStringLiteral("stara"));
    WhenModal([&] {
        FWnd->BClear->click();
        EXPECT_TRUE(FWnd->isVisible());
        EXPECT_EQ(QString(), FWnd->GetNote());
        FWnd->BSave->click();
    });
    EXPECT_EQ(mrOk, FWnd->ShowModal());
}

TEST_F(NoteWindow, SignedOutTheNoteCanOnlyBeRead) {
    Xovnetclient::NetClient()->FToken.clear();
    FWnd->SetNote(QStringLiteral("tylko do odczytu"));
    WhenModal([&] {
        EXPECT_TRUE(FWnd->MNote->isReadOnly());
        EXPECT_FALSE(FWnd->BClear->isEnabled());
        EXPECT_FALSE(FWnd->BSave->isEnabled());
        EXPECT_TRUE(FWnd->BCancel->isEnabled());
        // Typing into the read-only memo must change nothing, as the check after ShowModal shows.
        QTest::keyClicks(FWnd->MNote, QStringLiteral("x"));
        QTest::keyClick(FWnd.get(), Qt::Key_Escape);
    });
    EXPECT_EQ(mrCancel, FWnd->ShowModal());
    EXPECT_EQ(QStringLiteral("tylko do odczytu"), FWnd->GetNote());
}

class ProfilePage : public SmallDialogs {
protected:
    void SetUp() override {
        SmallDialogs::SetUp();
        // The name holds markup characters, both quote kinds and non-ASCII letters, to test
        // escaping in the page title; the criteria mix "\r\n" and "\n" line ends.
        FProfile.Name = QString::fromUtf8("Drogi <b>&</b> \"Żuławy\" 'pilne'");
        FProfile.Criteria = QString::fromUtf8("<p>Roboty drogowe</p>\r\n<ul><li>ąę</li></ul>\n");
        FWnd = std::make_unique<TProfileDetailsWnd>();
        FWnd->ReplaceControls();
        // The window keeps a pointer to the fixture's profile, so tests may change FProfile before
        // FormShow reads it.
        FWnd->Profile = &FProfile;
    }
    void TearDown() override {
        FWnd.reset();
        SmallDialogs::TearDown();
    }
    // FormShow writes the page to this path, and the tests read it back byte by byte.
    QString PagePath() const { return GetHtmlDirectory() + QStringLiteral("profile.html"); }
    TSearchProfile FProfile;
    std::unique_ptr<TProfileDetailsWnd> FWnd;
};

// In the golden page the title carries the escaped name, while the body carries the criteria bytes
// unchanged, trailing "\n" included, followed by "\r\n"; the window title uses the raw name.
TEST_F(ProfilePage, ThePageHasExactlyTheseBytes) {
    FWnd->FormShow();

    QFile page(PagePath());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray golden = "<html>\r\n"
                              "<head>\r\n"
                              "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\r\n"
                              "<title>Drogi &lt;b&gt;&amp;&lt;/b&gt; &quot;\xC5\xBBu\xC5\x82"
                              "awy&quot; &#39;pilne&#39;</title>\r\n"
                              "<style>\r\n"
                              "body {\r\n"
                              "\tfont-family: Arial;\r\n"
                              "\tfont-size:14px;\r\n"
                              "\ttext-align:justify;\r\n"
                              "\tcolor:#1a1a1a;\r\n"
                              "\tbackground-color:#ffffff;\r\n"
                              "\tline-height:125%;\r\n"
                              "}\r\n"
                              "</style>\r\n"
                              "</head>\r\n"
                              "<body>\r\n"
                              "<p>Roboty drogowe</p>\r\n<ul><li>\xC4\x85\xC4\x99</li></ul>\n\r\n"
                              "</body></html>\r\n";
    EXPECT_EQ(golden, page.readAll());
    // The frame is pointed at the written file through its file URL.
    EXPECT_EQ(QUrl::fromLocalFile(PagePath()).toString(), FWnd->HtmlFrame->GetLocationURL());
    EXPECT_EQ(QString::fromUtf8("Informacje o profilu Drogi <b>&</b> \"Żuławy\" 'pilne'"), FWnd->windowTitle());
}

TEST_F(ProfilePage, AProfileWithoutDescriptionHasAnEmptyBody) {
    FProfile.Name = QStringLiteral("Mosty");
    FProfile.Criteria.clear();
    FWnd->FormShow();
    QFile page(PagePath());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // Empty criteria leave just the two line ends between the body tags.
    EXPECT_TRUE(page.readAll().endsWith("<body>\r\n\r\n</body></html>\r\n"));
    EXPECT_EQ(QStringLiteral("Informacje o profilu Mosty"), FWnd->windowTitle());
}

TEST_F(ProfilePage, APageThatCannotBeWrittenShowsNothing) {
    // A directory made at the page's path stops the file from being written.
    ASSERT_TRUE(QDir().mkpath(PagePath()));
    const QString title = FWnd->windowTitle();
    // The failed write surfaces as Exception before the title or the frame location is set.
    EXPECT_THROW(FWnd->FormShow(), Exception);
    EXPECT_EQ(title, FWnd->windowTitle());
    EXPECT_TRUE(FWnd->HtmlFrame->GetLocationURL().isEmpty());
}

TEST_F(ProfilePage, EscapeClosesWithCancel) {
    WhenModal([this] { QTest::keyClick(FWnd.get(), Qt::Key_Escape); });
    EXPECT_EQ(mrCancel, FWnd->ShowModal());
}

// Only http and https links open, whatever the case of the scheme; a scheme with no host, a bare
// path and empty text open nothing.
TEST_F(SmallDialogs, TheUpdateNoticeShowsTheVersionAndOpensOnlyWebLinks) {
    TUpdateWnd wnd;
    wnd.ReplaceControls();
    const struct {
        const char* Url;
        bool Opens;
    } cases[] = {
        {"https://pobierz.tavrino.example/setup.exe", true},
        {"HTTP://pobierz.tavrino.example/setup.exe.md5", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://pobierz.tavrino.example/setup.exe", false},
        {"mailto:kontakt@tavrino.example", false},
        {"/usr/bin/xterm", false},
        {"http://", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // The fields are set anew before each show, and the same text goes into both links.
        wnd.NewVersion = QStringLiteral("1.3.0.22004");
        wnd.InstallerUrl = QString::fromLatin1(c.Url);
        wnd.Md5Url = QString::fromLatin1(c.Url);
        // Each show rebuilds the labels from the current fields, which is what the checks below
        // rely on.
        wnd.show();
        EXPECT_EQ(QString::fromUtf8("Znaleziono nowszą wersję programu (1.3.0.22004). Skorzystaj z linków poniżej, "
                                    "aby z niej skorzystać:"),
                  wnd.LInfo->text());
        EXPECT_EQ(QString::fromLatin1(c.Url), wnd.LInstaller->LinkText());
        EXPECT_EQ(wnd.BOK, wnd.focusWidget());
        FOpened.clear();
        // Both links are clicked, so an opening case records two entries.
        QTest::mouseClick(wnd.LInstaller, Qt::LeftButton);
        QTest::mouseClick(wnd.LMd5, Qt::LeftButton);
        // The expected entry is what QUrl makes of the text, not the raw string.
        const QStringList expected =
            c.Opens ? QStringList{QUrl(c.Url).toString(), QUrl(c.Url).toString()} : QStringList{};
        EXPECT_EQ(expected, FOpened) << c.Url;
        // A click on a link leaves the notice open.
        EXPECT_TRUE(wnd.isVisible()) << c.Url;
        // OK hides the notice; the next pass shows the same window again.
        wnd.BOK->click();
        EXPECT_FALSE(wnd.isVisible()) << c.Url;
    }
}

// What a plain-text label of the same place, font and colours draws for the text.
QImage PlainRendering(const QLabel* Shown, const QString& Text) {
    // The copy shares the shown label's parent, so it draws with the same inherited style.
    QLabel plain(Shown->parentWidget());
    plain.setTextFormat(Qt::PlainText);
    plain.setFont(Shown->font());
    plain.setPalette(Shown->palette());
    plain.setAlignment(Shown->alignment());
    plain.setWordWrap(Shown->wordWrap());
    plain.setGeometry(Shown->geometry());
    plain.setText(Text);
    plain.show();
    // The copy is shown before the grab, so it renders with its final geometry.
    return plain.grab().toImage();
}

// Markup sent by the service in the version or the addresses is shown as its characters, not drawn.
TEST_F(SmallDialogs, TheUpdateNoticeShowsMarkupFromTheServiceAsText) {
    TUpdateWnd wnd;
    wnd.ReplaceControls();
    // Markup in the version would change the drawn pixels if the info label read its text as rich
    // text.
    wnd.NewVersion = QStringLiteral("<b>1.3</b> <a href=\"file:///etc/passwd\">x</a>");
    wnd.InstallerUrl = QStringLiteral("<i>https://pobierz.tavrino.example/setup.exe</i>");
    wnd.Md5Url = QStringLiteral("<h1>MD5</h1>");
    wnd.show();
    const QString info =
        QString::fromUtf8("Znaleziono nowszą wersję programu (<b>1.3</b> <a href=\"file:///etc/passwd\">x</a>). "
                          "Skorzystaj z linków poniżej, aby z niej skorzystać:");
    EXPECT_EQ(info, wnd.LInfo->text());
    // The text equals the raw string, and the pixels equal a plain-text rendering, so the tags are
    // neither stripped nor drawn as markup.
    EXPECT_EQ(PlainRendering(wnd.LInfo, info), wnd.LInfo->grab().toImage());
    for (TLinkLabel* link : {wnd.LInstaller, wnd.LMd5}) {
        EXPECT_EQ(Qt::PlainText, link->textFormat()) << link->objectName().toStdString();
        EXPECT_EQ(PlainRendering(link, link->text()), link->grab().toImage()) << link->objectName().toStdString();
    }
    EXPECT_EQ(QStringLiteral("<h1>MD5</h1>"), wnd.LMd5->text());
    // The address text begins with a tag, so it is not a bare web link and the click opens
    // nothing.
    QTest::mouseClick(wnd.LInstaller, Qt::LeftButton);
    EXPECT_TRUE(FOpened.isEmpty());
}

TEST_F(SmallDialogs, TheContactWindowMakesRoomForItsLogoOnce) {
    TContactWnd wnd;
    wnd.ReplaceControls();
    // Measured before the first show, so the growth on each showing is counted from the unshown
    // size.
    const int height = wnd.GetContentHeight();
    for (int showing = 0; showing < 2; ++showing) {
        WhenModal([&] {
            EXPECT_EQ(QRect(77, 32, 196, 93), wnd.Image->geometry());
            EXPECT_EQ(157, wnd.LCompany->y());
            EXPECT_EQ(157 + 95, wnd.LWebsite->y());
            // The same +29 on the second showing shows the room for the logo is added only once.
            EXPECT_EQ(height + 29, wnd.GetContentHeight());
            // The button's x stays at 120 on both showings.
            EXPECT_EQ((350 - 110) / 2, wnd.BOK->x());
            EXPECT_EQ(wnd.BOK, wnd.focusWidget());
            QTest::mouseClick(wnd.LWebsite, Qt::LeftButton);
            EXPECT_TRUE(wnd.isVisible());
            wnd.BOK->click();
        });
        EXPECT_EQ(mrOk, wnd.ShowModal());
    }
    // One website click per showing gives exactly two entries.
    EXPECT_EQ(QStringList({QString::fromLatin1(ContactWebsite), QString::fromLatin1(ContactWebsite)}), FOpened);
    // The bottom row moved down with the content: the button stays inside the window.
    EXPECT_LE(wnd.BOK->geometry().bottom(), wnd.GetContentHeight());
    // Escape ends the window with mrCancel, after two showings closed by OK.
    WhenModal([&] { QTest::keyClick(&wnd, Qt::Key_Escape); });
    EXPECT_EQ(mrCancel, wnd.ShowModal());
}

} // namespace
