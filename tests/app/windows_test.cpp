// The twelve windows as start-up creates them: order, names, frames and sizes, their translation from
// the built-in shell, the second update notice, and the main window's close query.
#include "appcommons.h"
#include "apptesting.h"
#include "calendarwnd.h"
#include "clipboardnotewnd.h"
#include "contactwnd.h"
#include "density.h"
#include "exception.h"
#include "loginwnd.h"
#include "mainwnd.h"
#include "offerdetailswnd.h"
#include "offerfilterswnd.h"
#include "offersretriever.h"
#include "profiledetailswnd.h"
#include "programapplication.h"
#include "programwindows.h"
#include "registerwnd.h"
#include "saveload.h"
#include "settingswnd.h"
#include "updatewnd.h"
#include "wordhalllink.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Fixture for every window test. Each test gets its own temporary folder, a fixed density and
// scripted message boxes. The tests queue answers in FBoxes.Answers and read each box's Text and
// Flags back from FBoxes.Messages.
class ProgramWindows : public ::testing::Test {
protected:
    // The first assert stops the test before anything is written if no temporary folder could be
    // made. Fixing the density at 96 makes every pixel size in the tables below exact.
    void SetUp() override {
        ASSERT_TRUE(FRoot.isValid());
        UseTemporaryFolders(FRoot);
        SetPixelsPerInchOverride(96);
    }
    // Sets the override back to 0 after every test, including the test that sets 144, so no test
    // inherits another test's density.
    void TearDown() override { SetPixelsPerInchOverride(0); }

    // Start-up's window steps: create, translate, swap the controls.
    void CreateTranslated() {
        // Tests that need translated windows call this once at their start. WHL_UpdateAll can only
        // retitle windows that already exist, so creation must come before it, and the control
        // swap runs last.
        BindBuiltInShell();
        CreateAllWindows(qApp);
        WHL_UpdateAll();
        ReplaceControlsInAllWindows(qApp);
    }

    // QTemporaryDir removes its folder when the fixture is destroyed. The settings and data files
    // written by the close tests therefore never reach a later test.
    QTemporaryDir FRoot;
    TScriptedMessages FBoxes{true, IDNO};
};

// A window that records when it is asked to swap its controls.
class TRecordingWnd : public TCustomWndTemplate {
public:
    // Log is borrowed, not owned, so the list must outlive the window. In the test both are
    // locals, and the list is declared first.
    TRecordingWnd(QObject* Owner, QStringList* Log, const QString& Name) : TCustomWndTemplate(Owner), FLog(Log) {
        SetName(Name);
    }
    // Appending the name on each call lets the test check both the order of the calls and how many
    // there were.
    void ReplaceControls() override { FLog->append(Name()); }

private:
    QStringList* FLog;
};

// The expected log holds only First and Second, in creation order. So the walk skips a plain
// QObject among the owned components, skips a window that has another owner, and calls each window
// once.
TEST_F(ProgramWindows, EveryOwnedWindowSwapsItsControlsOnceInOrder) {
    QObject owner;
    QStringList log;
    TRecordingWnd first(&owner, &log, "First");
    QObject notAWindow;
    // A non-window placed between the two windows shows that skipping it does not disturb the
    // order of the rest.
    AddOwnedComponent(&owner, &notAWindow);
    TRecordingWnd second(&owner, &log, "Second");
    // This window has a null owner, so its name must not appear in the log.
    TRecordingWnd elsewhere(nullptr, &log, "Elsewhere");

    ReplaceControlsInAllWindows(&owner);

    EXPECT_EQ(QStringList({"First", "Second"}), log);
}

// Both exceptions are caught with catch(...) and passed to ShowCurrentException, which has to find
// the in-flight exception itself. Two OK answers are queued because each call opens one box.
TEST_F(ProgramWindows, EscapedExceptionsAreShownWithTheirMessage) {
    FBoxes.Answers = {IDOK, IDOK};
    try {
        throw Exception(QString::fromUtf8("Błąd zapisu"));
    } catch (...) {
        ShowCurrentException();
    }
    try {
        throw 42;
    } catch (...) {
        ShowCurrentException();
    }
    // The ASSERT ends the test before the indexing below if fewer than two boxes appeared.
    ASSERT_EQ(2u, FBoxes.Messages.size());
    EXPECT_EQ(QString::fromUtf8("Błąd zapisu"), FBoxes.Messages[0].Text);
    EXPECT_EQ(MB_OK | MB_ICONERROR, FBoxes.Messages[0].Flags);
    // A foreign exception carries no text the user could read.
    EXPECT_EQ(QString(), FBoxes.Messages[1].Text);
}

// One row per expected window. Class is the Qt meta-object class name and Name is the object name.
// AllIcons true expects a BorderIcons value of 7, false expects 0.
struct WindowCase {
    const char* Class;
    const char* Name;
    int BorderStyle;
    bool AllIcons;
    QSize Content; // at 96 pixels per inch
};

// The windows are created without translation. Only the TCustomWndTemplate components owned by
// qApp are kept, so the row order is the creation order. The update window appears twice with the
// same name and layout, because the second notice is renamed only when it is shown.
TEST_F(ProgramWindows, TwelveWindowsInOrderWithTheirFrames) {
    CreateAllWindows(qApp);
    const WindowCase expected[] = {
        {"TRX120VOX20", "RX120VOX20", 2, true, {984, 487}},
        {"TCalendarWnd", "CalendarWnd", 0, false, {270, 212}},
        {"TClipboardNoteWnd", "ClipboardNoteWnd", 2, false, {452, 253}},
        {"TContactWnd", "ContactWnd", 0, false, {350, 336}},
        {"TLoginWnd", "LoginWnd", 0, false, {353, 156}},
        {"TOfferDetailsWnd", "OfferDetailsWnd", 2, false, {786, 594}},
        {"TOfferFiltersWnd", "OfferFiltersWnd", 0, false, {285, 215}},
        {"TProfileDetailsWnd", "ProfileDetailsWnd", 0, false, {519, 474}},
        {"TRegisterWnd", "RegisterWnd", 0, false, {350, 334}},
        {"TSettingsWnd", "SettingsWnd", 0, false, {294, 422}},
        {"TUpdateWnd", "UpdateWnd", 0, false, {430, 164}},
        {"TUpdateWnd", "UpdateWnd", 0, false, {430, 164}},
    };
    QList<TCustomWndTemplate*> windows;
    for (QObject* component : OwnedComponents(qApp))
        if (auto* window = qobject_cast<TCustomWndTemplate*>(component))
            windows << window;
    ASSERT_EQ(12, windows.size());
    for (int i = 0; i < 12; ++i) {
        const WindowCase& c = expected[i];
        TCustomWndTemplate* w = windows[i];
        EXPECT_STREQ(c.Class, w->metaObject()->className()) << i;
        EXPECT_EQ(c.Name, w->Name()) << i;
        EXPECT_EQ(c.BorderStyle, w->BorderStyle()) << c.Name;
        EXPECT_EQ(c.AllIcons ? 7 : 0, w->BorderIcons()) << c.Name;
        EXPECT_EQ(c.Content, w->FormContent->size()) << c.Name;
        // The frame sizes the window around its content.
        const int b = w->GetBorderWidth();
        // With b as the border width, the width adds two borders and the height adds three borders
        // plus the caption. For the main window, 2b + 984 = 1000 gives b = 8, and 24 + 487 +
        // caption = 533 gives a caption of 22 at this density.
        EXPECT_EQ(QSize(2 * b + c.Content.width(), 3 * b + c.Content.height() + w->GetCaptionHeight()), w->size())
            << c.Name;
        EXPECT_FALSE(w->isVisible()) << c.Name;
        // In the middle of the desktop, never beyond its top-left corner.
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        // Each half is divided separately in integer arithmetic. On a desktop 1920 wide starting
        // at 0, a 1000-wide window lands at 960 - 500 = 460. A window wider than the desktop would
        // compute a negative x and is clamped to the left edge.
        EXPECT_EQ(std::max(desktop.left(), desktop.width() / 2 + desktop.left() - w->width() / 2), w->x()) << c.Name;
        EXPECT_EQ(std::max(desktop.top(), desktop.height() / 2 + desktop.top() - w->height() / 2), w->y()) << c.Name;
    }
    // The global pointers must name the same objects as the walk found. MainWnd and RX120VOX20 are
    // the first window, and UpdateWnd and AutoUpdateWnd are the last two.
    EXPECT_EQ(MainWnd, windows[0]);
    EXPECT_EQ(RX120VOX20, windows[0]);
    EXPECT_EQ(UpdateWnd, windows[10]);
    EXPECT_EQ(AutoUpdateWnd, windows[11]);
    // The main window: 1000 x 533 at 96 pixels per inch, never dragged smaller than 1000 x 400.
    EXPECT_EQ(QSize(1000, 533), MainWnd->size());
    EXPECT_EQ(QSize(1000, 400), MainWnd->minimumSize());
    // Not connected yet: the caption says so from the start.
    EXPECT_EQ(QString::fromLatin1(MyApp()->GetShortName()) + " [OFFLINE]", MainWnd->windowTitle());
}

// At 144 pixels per inch, lengths scale by 144 / 96 = 1.5, so the update window's 430 x 164 at 96
// becomes 645 x 246. The window is built directly here, outside CreateAllWindows.
TEST_F(ProgramWindows, LayoutLengthsFollowTheDensity) {
    SetPixelsPerInchOverride(144);
    TUpdateWnd window;
    EXPECT_EQ(QSize(645, 246), window.FormContent->size());
}

// Each window's caption must be the one the shell holds under that window's name. Both update
// windows are still named UpdateWnd at this point, so they receive the same caption.
TEST_F(ProgramWindows, TranslatedFromTheBuiltInShellByName) {
    CreateTranslated();
    const struct {
        TCustomWndTemplate* Window;
        const char* Title;
    } cases[] = {
        {LoginWnd, "Logowanie"},
        {RegisterWnd, "Rejestracja"},
        {SettingsWnd, "Ustawienia"},
        {CalendarWnd, "Kalendarz"},
        {ClipboardNoteWnd, "Notatka do ogłoszenia"},
        {OfferFiltersWnd, "Filtry zaawansowane"},
        {ProfileDetailsWnd, "Informacje o profilu"},
        {ContactWnd, "Kontakt"},
        {UpdateWnd, "Aktualizacja"},
        {AutoUpdateWnd, "Aktualizacja"},
        // No section of the shell names the details window: it keeps its layout caption.
        {OfferDetailsWnd, "Szczegóły ogłoszenia"},
    };
    // The window name is streamed into the failure message so a failure says which window it was.
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromUtf8(c.Title), c.Window->windowTitle()) << qPrintable(c.Window->Name());
    // The main window's section has no key of its own name: its caption stays the product's, with the
    // connection state.
    EXPECT_EQ(QString::fromLatin1(MyApp()->GetShortName()) + " [OFFLINE]", MainWnd->windowTitle());
}

// ShowAutoUpdateNotice renames the second notice, copies the version and both URLs into it, and
// shows only that window. Its caption stays the one translation gave it before the rename.
TEST_F(ProgramWindows, FoundUpdateRenamesFillsAndShowsTheSecondNotice) {
    CreateTranslated();
    // Checking the starting name first proves that the rename comes from the call and not from
    // creation.
    ASSERT_EQ("UpdateWnd", AutoUpdateWnd->Name());
    Xovnetclient::TWin32UpdateInfo info;
    info.available = true;
    info.current_version = "1.3";
    info.installer_url = "https://example.invalid/setup";
    info.md5_url = "https://example.invalid/setup.md5";

    ShowAutoUpdateNotice(info);

    EXPECT_EQ("AutoUpdateWnd", AutoUpdateWnd->Name());
    EXPECT_EQ("1.3", AutoUpdateWnd->NewVersion);
    EXPECT_EQ(info.installer_url, AutoUpdateWnd->InstallerUrl);
    EXPECT_EQ(info.md5_url, AutoUpdateWnd->Md5Url);
    EXPECT_TRUE(AutoUpdateWnd->isVisible());
    EXPECT_FALSE(UpdateWnd->isVisible());
    EXPECT_EQ(QString::fromUtf8("Aktualizacja"), AutoUpdateWnd->windowTitle());
    // Hidden at the end so no shown window is left behind for the next test.
    AutoUpdateWnd->hide();
}

// The state and the timer together stand for a refresh in progress. Close must be refused with a
// single error box, the window must stay visible, Closed must not fire, and neither file may be
// written.
TEST_F(ProgramWindows, ClosingWhileARefreshRunsIsRefusedWithoutSaving) {
    CreateTranslated();
    QSignalSpy closed(MainWnd, &TRX120VOX20::Closed);
    MainWnd->show();
    // The list reported the start of a refresh whose worker runs.
    Xovnetclient::OffersRetriever()->FState = Xovnetclient::TThreadBase::StateRunning;
    MainWnd->NetBusyTimer->start();
    // One OK answer, for the one error box the refusal opens.
    FBoxes.Answers = {IDOK};

    EXPECT_FALSE(MainWnd->close());

    ASSERT_EQ(1u, FBoxes.Messages.size());
    EXPECT_EQ(QString::fromUtf8("Nie można wykonać operacji, gdyż w tle aktywne jest połączenie z serwerem."),
              FBoxes.Messages[0].Text);
    EXPECT_EQ(MB_OK | MB_ICONERROR, FBoxes.Messages[0].Flags);
    EXPECT_TRUE(MainWnd->isVisible());
    EXPECT_EQ(0, closed.count());
    // With both files absent, the refusal must have come before any save.
    EXPECT_FALSE(QFileInfo::exists(SettingsFilePath()));
    EXPECT_FALSE(QFileInfo::exists(DataFilePath()));
    // Put back to idle and stopped so later tests don't start with a refresh seemingly running.
    Xovnetclient::OffersRetriever()->FState = Xovnetclient::TThreadBase::StateIdle;
    MainWnd->NetBusyTimer->stop();
    MainWnd->hide();
}

// No answers are queued because a plain close opens no box. Closed fires exactly once, and the
// settings and data files exist afterwards.
TEST_F(ProgramWindows, ClosingSavesAndEndsTheProgram) {
    CreateTranslated();
    QSignalSpy closed(MainWnd, &TRX120VOX20::Closed);
    MainWnd->show();

    EXPECT_TRUE(MainWnd->close());

    EXPECT_TRUE(FBoxes.Messages.empty());
    EXPECT_EQ(1, closed.count());
    EXPECT_TRUE(QFileInfo(SettingsFilePath()).isFile());
    EXPECT_TRUE(QFileInfo(DataFilePath()).isFile());
}

// The answer IDYES keeps the window open after the settings save fails. No data file exists
// afterwards, so the data save never happens after a failed settings save.
TEST_F(ProgramWindows, ClosingAfterAFailedSaveStaysOpenWhenTheUserSaysSo) {
    CreateTranslated();
    QSignalSpy closed(MainWnd, &TRX120VOX20::Closed);
    MainWnd->show();
    // mkpath on the file's own path puts a folder where the settings file belongs, so writing the
    // settings fails.
    ASSERT_TRUE(QDir().mkpath(SettingsFilePath()));
    FBoxes.Answers = {IDYES};

    EXPECT_FALSE(MainWnd->close());

    ASSERT_EQ(1u, FBoxes.Messages.size());
    EXPECT_TRUE(FBoxes.Messages[0].Text.startsWith(QString::fromUtf8("Nie można zapisać ustawień")));
    EXPECT_TRUE(MainWnd->isVisible());
    EXPECT_EQ(0, closed.count());
    EXPECT_FALSE(QFileInfo::exists(DataFilePath()));
    MainWnd->hide();
}

} // namespace
