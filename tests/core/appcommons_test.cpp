// The application object's texts and the message boxes.
#include "appcommons.h"
#include "exception.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <deque>

// MyApp() returns the same object on every call. The short name is product and version joined by a
// space, and the full name adds " build " and the build. An unknown version key gives empty bytes.
TEST(MyApplication, VersionTextsComeFromTheBuild) {
    TMyApplication* app = MyApp();
    ASSERT_EQ(app, MyApp());
    EXPECT_EQ(app->GetProductName(), QByteArray("tavrino"));
    EXPECT_EQ(app->GetVersion(), QByteArray("1.2"));
    EXPECT_EQ(app->GetFileVersion(), QByteArray("1.2.0.21310"));
    EXPECT_EQ(app->GetBuild(), QByteArray("21310"));
    EXPECT_EQ(app->GetShortName(), QByteArray("tavrino 1.2"));
    EXPECT_EQ(app->GetFullName(), QByteArray("tavrino 1.2 build 21310"));
    EXPECT_EQ(app->ExtractVersionFromRes("\\NoSuchValue"), QByteArray());
    EXPECT_EQ(app->FIniFile, QByteArray("tavrino.ini"));
    EXPECT_EQ(app->FDataFile, QByteArray("tavrino.dat"));
    EXPECT_EQ(app->FVersionSign, QByteArray("NV120VOX21"));
    EXPECT_FALSE(app->FWebsite.contains(':'));
}

// A fresh object with its fields overwritten. When the file version has no dot, GetBuild returns
// the whole value. GetFullName is built from FProductName, FVersion and FBuild as they now stand.
TEST(MyApplication, OverridesWinAndABuildWithoutDotIsTheWholeValue) {
    TMyApplication app;
    app.FFileVersion = "21310b";
    EXPECT_EQ(app.GetBuild(), QByteArray("21310b"));
    app.FProductName = "other";
    app.FVersion = "9";
    app.FBuild = "7";
    EXPECT_EQ(app.GetFullName(), QByteArray("other 9 build 7"));
}

// The path always ends in a slash, and GetDirectory gives the same path as Latin-1 bytes. The last
// check holds only when the test binary runs from TAVRINO_BIN_DIR.
TEST(MyApplication, DirectoryIsTheExecutablesFolder) {
    const QString expected = QCoreApplication::applicationDirPath() + u'/';
    EXPECT_EQ(MyApp()->DirectoryPath(), expected);
    EXPECT_EQ(MyApp()->GetDirectory(), expected.toLatin1());
    EXPECT_EQ(MyApp()->DirectoryPath(), QStringLiteral(TAVRINO_BIN_DIR "/"));
}

namespace {

// Records how deep the arrow stands while a box is open; the real cursor is the user-interface layer's.
class TRecordingCursor : public TScreenCursor {
public:
    // Counts up on each push and reports success, so every box opens with the arrow on. Pop counts
    // back down.
    bool PushArrow() override {
        ++FArrows;
        return true;
    }
    void Pop() override { --FArrows; }
    int FArrows = 0;
};

// One record per box opened. Arrows is the cursor depth at the moment the presenter ran.
struct Shown {
    QString Caption, Text;
    int Flags;
    int Arrows;
};

// Queues answers and records what each box showed and whether the arrow was on screen meanwhile.
class ScriptedBoxes : public ::testing::Test {
protected:
    // The cursor is installed before the presenter, so each box sees it. The presenter records
    // every call, then answers from the front of the queue; when the queue is empty it throws,
    // standing for a box that fails.
    void SetUp() override {
        InstallScreenCursor(&FCursor);
        SetMessageBoxPresenter([this](const QString& caption, const QString& text, int flags) {
            FShown.push_back({caption, text, flags, FCursor.FArrows});
            if (FAnswers.empty())
                throw Exception(QStringLiteral("box failed"));
            const int answer = FAnswers.front();
            FAnswers.pop_front();
            return answer;
        });
    }
    // After both are removed, FArrows must be back at 0, meaning every push was popped, including
    // in tests where a box threw.
    void TearDown() override {
        SetMessageBoxPresenter({});
        InstallScreenCursor(nullptr);
        EXPECT_EQ(FCursor.FArrows, 0);
    }
    TRecordingCursor FCursor;
    std::deque<int> FAnswers;
    std::vector<Shown> FShown;
};

} // namespace

// The six calls take the six answers in order. The expected flags are the standard values: 16
// error icon, 48 warning, 64 information, 36 question icon with Yes/No buttons, and 0 for plain
// OK. ConfirmMsg is true only for IDYES. ErrorMsg takes code-page bytes and shows them decoded, as
// the last check shows.
TEST_F(ScriptedBoxes, FlagsCaptionTextAndArrowCursor) {
    FAnswers = {IDOK, IDOK, IDOK, IDYES, IDNO, IDOK};
    ErrorMsg("b\xB3\xB9"
             "d");
    WarnMsg("w");
    NotifyMsg("n");
    EXPECT_TRUE(ConfirmMsg("q?"));
    EXPECT_FALSE(ConfirmMsg("q?"));
    EXPECT_EQ(MsgBox("x", MB_OK), IDOK + 0);
    ASSERT_EQ(FShown.size(), 6u);
    const int flags[] = {16, 48, 64, 36, 36, 0};
    for (size_t i = 0; i < FShown.size(); ++i) {
        EXPECT_EQ(FShown[i].Flags, flags[i]);
        EXPECT_EQ(FShown[i].Caption, QStringLiteral("tavrino"));
        EXPECT_EQ(FShown[i].Arrows, 1);
    }
    EXPECT_EQ(FShown[0].Text, QString::fromUtf8("błąd"));
}

// No answer is queued, so the presenter throws. The exception reaches the caller, and TearDown's
// zero check proves the arrow was popped anyway.
TEST_F(ScriptedBoxes, ABoxThatFailsStillRestoresTheCursor) {
    EXPECT_THROW(ErrorMsg("x"), Exception);
    ASSERT_EQ(FShown.size(), 1u);
    EXPECT_EQ(FShown[0].Arrows, 1);
}

// The scripted presenter stands in front of the installed box and, taken away, gives it back.
TEST_F(ScriptedBoxes, ScriptedPresenterStandsInFrontOfTheInstalledOne) {
    // The presenter installed here answers IDYES. While SetUp's scripted presenter is set,
    // ConfirmMsg gets IDNO from the script instead. Clearing it with {} lets the next call reach
    // the installed presenter, which is cleared at the end so later tests see none.
    int installedShown = 0;
    InstallMessageBoxPresenter([&installedShown](const QString&, const QString&, int) {
        ++installedShown;
        return IDYES;
    });
    FAnswers = {IDNO};
    EXPECT_FALSE(ConfirmMsg("q?"));
    EXPECT_EQ(installedShown, 0);
    SetMessageBoxPresenter({});
    EXPECT_TRUE(ConfirmMsg("q?"));
    EXPECT_EQ(installedShown, 1);
    InstallMessageBoxPresenter({});
}

// Without a user interface no box blocks: a message answers OK and a question the answer that changes nothing.
TEST(MessageBox, WithoutAnInstalledBoxNothingWaitsForAnAnswer) {
    // A plain TEST with no fixture, so no presenter is set here: ConfirmMsg returns false, MsgBox
    // returns IDOK, and ErrorMsg returns without waiting.
    EXPECT_FALSE(ConfirmMsg("Continue?"));
    EXPECT_EQ(MsgBox("Careful", MB_ICONWARNING), IDOK + 0);
    ErrorMsg("failed");
}
