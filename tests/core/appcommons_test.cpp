// The application object's texts and the message boxes.
#include "appcommons.h"
#include "exception.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>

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

TEST(MyApplication, OverridesWinAndABuildWithoutDotIsTheWholeValue) {
    TMyApplication app;
    app.FFileVersion = "21310b";
    EXPECT_EQ(app.GetBuild(), QByteArray("21310b"));
    app.FProductName = "other";
    app.FVersion = "9";
    app.FBuild = "7";
    EXPECT_EQ(app.GetFullName(), QByteArray("other 9 build 7"));
}

TEST(MyApplication, DirectoryIsTheExecutablesFolder) {
    const QString expected = QCoreApplication::applicationDirPath() + u'/';
    EXPECT_EQ(MyApp()->DirectoryPath(), expected);
    EXPECT_EQ(MyApp()->GetDirectory(), expected.toLatin1());
    EXPECT_EQ(MyApp()->DirectoryPath(), QStringLiteral(TAVRINO_BIN_DIR "/"));
}

namespace {

struct Shown {
    QString Caption, Text;
    int Flags;
    Qt::CursorShape Cursor;
};

// Queues answers and records what each box showed and which cursor was on screen meanwhile.
class ScriptedBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        SetMessageBoxPresenter([this](const QString& caption, const QString& text, int flags) {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            FShown.push_back({caption, text, flags, cursor ? cursor->shape() : Qt::BitmapCursor});
            if (FAnswers.empty())
                throw Exception(QStringLiteral("box failed"));
            const int answer = FAnswers.front();
            FAnswers.pop_front();
            return answer;
        });
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    void TearDown() override {
        SetMessageBoxPresenter({});
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QGuiApplication::restoreOverrideCursor();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    std::deque<int> FAnswers;
    std::vector<Shown> FShown;
};

} // namespace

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
        EXPECT_EQ(FShown[i].Cursor, Qt::ArrowCursor);
    }
    EXPECT_EQ(FShown[0].Text, QString::fromUtf8("błąd"));
}

TEST_F(ScriptedBoxes, ABoxThatFailsStillRestoresTheCursor) {
    EXPECT_THROW(ErrorMsg("x"), Exception);
    ASSERT_EQ(FShown.size(), 1u);
    EXPECT_EQ(FShown[0].Cursor, Qt::ArrowCursor);
}

// The real box: answered by pressing its buttons, as a user would.
TEST(MessageBox, RealBoxReportsThePressedButton) {
    struct Case {
        QMessageBox::StandardButton press;
        bool expected;
    };
    for (const Case c : {Case{QMessageBox::Yes, true}, Case{QMessageBox::No, false}}) {
        QTimer::singleShot(0, [c] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("tavrino"));
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            box->button(c.press)->click();
        });
        EXPECT_EQ(ConfirmMsg("Continue?"), c.expected);
    }
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(MsgBox("Careful", MB_ICONWARNING), IDOK + 0);
}
