// The real message box and cursor behind MsgBox, answered by pressing the box's buttons as a user would.
#include "appcommons.h"
#include "messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

// ConfirmMsg and MsgBox block in the box's modal loop, so each answer is queued first on a
// zero-delay timer, which fires inside that loop and clicks the button.
TEST(MessageBox, RealBoxReportsThePressedButtonUnderTheArrow) {
    InstallPlatformMessageBoxes();
    // A wait cursor is set beforehand, so the test can see that the box shows an arrow and that
    // the caller's cursor returns afterwards.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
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
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
            box->button(c.press)->click();
        });
        // Pressing Yes must give true and No must give false.
        EXPECT_EQ(ConfirmMsg("Continue?"), c.expected);
    }
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(MsgBox("Careful", MB_ICONWARNING), IDOK + 0);
    // The caller's cursor is back once the boxes are gone.
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Popping the one override pushed above leaves none, so the boxes left nothing extra on the
    // cursor stack.
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
