// The window frame: geometry by density, hit-testing, cursors, moving and resizing by mouse, maximising,
// painting and the modal loop.
#include "frametestwindow.h"

#include "bitmaprecorder.h"
#include "captionimage.h"
#include "palette.h"
#include "pixmilllink.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// One density and frame setup, with the border width and caption height expected for it.
struct TGeometryCase {
    int PixelsPerInch;
    int Style;
    unsigned char Icons;
    int Border;
    int Caption;
};

class FrameGeometry : public ::testing::TestWithParam<TGeometryCase> {};

// A worked case: at 96 with style 0 the border is 5 and the caption is 22. The window is then 2 *
// 5 + 300 = 310 wide and 3 * 5 + 200 + 22 = 237 high, and the content sits at (5, 32).
TEST_P(FrameGeometry, SizesAndPlacesFrameAroundContent) {
    const TGeometryCase c = GetParam();
    TDensityGuard density(c.PixelsPerInch);
    TFrameTestWindow w(c.Style, c.Icons);
    EXPECT_EQ(w.GetBorderWidth(), c.Border);
    EXPECT_EQ(w.GetCaptionHeight(), c.Caption);
    // The corner size is the caption plus two borders: 22 + 2 * 8 = 38 for the style-2 case at 96.
    EXPECT_EQ(w.GetCornerSize(), c.Caption + 2 * c.Border);
    EXPECT_EQ(w.size(), QSize(2 * c.Border + 300, 3 * c.Border + 200 + c.Caption));
    EXPECT_EQ(w.FormContent->geometry(), QRect(c.Border, 2 * c.Border + c.Caption, 300, 200));

    // right is the first column of the right border. With a width of 310 and a border of 5, right
    // is 305 and the close button covers x 284 to 305.
    const int right = w.width() - c.Border;
    EXPECT_EQ(w.CloseButton->geometry(), QRect(right - c.Caption + 1, c.Border, c.Caption, c.Caption));
    EXPECT_FALSE(w.CloseButton->isHidden());
    // The icon, maximise and minimise appear only for a sizeable window with icons. Restore stays
    // hidden until the window is maximised.
    const bool full = c.Icons != 0 && c.Style == TCustomWndTemplate::bsSizeable;
    EXPECT_EQ(w.IconImage->isHidden(), !full);
    EXPECT_EQ(w.MaximizeButton->isHidden(), !full);
    EXPECT_EQ(w.MinimizeButton->isHidden(), !full);
    EXPECT_TRUE(w.RestoreButton->isHidden());
    if (full) {
        EXPECT_EQ(w.IconImage->geometry(), QRect(c.Border, c.Border, c.Caption, c.Caption));
        // Each button stands one step of border plus caption further left than the one before it:
        // at 120 the step is 10 + 27 = 37.
        const int step = c.Border + c.Caption;
        EXPECT_EQ(w.MaximizeButton->x(), right - step - c.Caption + 1);
        EXPECT_EQ(w.MinimizeButton->x(), right - 2 * step - c.Caption + 1);
    }

    // The caption text runs from after the icon to before the buttons.
    w.grab();
    // The caption text stops before the close button alone, or before close, maximise and
    // minimise.
    const int buttons = full ? 3 : 1;
    EXPECT_EQ(w.CaptionRect.left(), c.Border + (full ? c.Border + c.Caption : 0));
    EXPECT_EQ(w.CaptionRect.right() + 1, right - buttons * (c.Border + c.Caption));
}

// The caption height changes at 108 and at 132 (22, 27, 33), the same boundaries as the bitmap
// suffix. Borders are 5, 6, 7 for style 0 and 8, 10, 12 for style 2.
INSTANTIATE_TEST_SUITE_P(Densities, FrameGeometry,
                         ::testing::Values(TGeometryCase{96, 0, 0, 5, 22}, TGeometryCase{96, 2, AllIcons, 8, 22},
                                           TGeometryCase{107, 0, 0, 5, 22}, TGeometryCase{108, 0, 0, 5, 27},
                                           TGeometryCase{120, 0, 0, 6, 27}, TGeometryCase{120, 2, AllIcons, 10, 27},
                                           TGeometryCase{131, 2, AllIcons, 10, 27}, TGeometryCase{132, 0, 0, 6, 33},
                                           TGeometryCase{144, 0, 0, 7, 33}, TGeometryCase{144, 2, AllIcons, 12, 33}));

struct THitCase {
    int PixelsPerInch;
    // Points as offsets from the window's edges: a negative coordinate counts from the right or bottom.
    int X, Y;
    // The zone number HitTest is expected to return, and the cursor UpdateCursor is expected to
    // set for that point.
    int Zone;
    Qt::CursorShape Cursor;
};

class FrameHitTest : public ::testing::TestWithParam<THitCase> {};

TEST_P(FrameHitTest, ZoneAndCursorOfSizeableWindow) {
    const THitCase c = GetParam();
    TDensityGuard density(c.PixelsPerInch);
    TFrameTestWindow w(TCustomWndTemplate::bsSizeable, AllIcons);
    // An offset of -1 becomes the last column or row of the window.
    const int x = c.X < 0 ? w.width() + c.X : c.X;
    const int y = c.Y < 0 ? w.height() + c.Y : c.Y;
    // Zones as the cases number them: 0 is the content and 1 is the caption. 2 to 9 run clockwise
    // from the top-left corner: top, top-right, right, bottom-right, bottom, bottom-left, left. At
    // 96 the caption zone covers y 8 to 37.
    EXPECT_EQ(w.HitTest(x, y), c.Zone) << x << "," << y;
    // Corners get diagonal resize cursors and edges get straight ones. The caption and the content
    // keep the arrow.
    w.UpdateCursor(x, y);
    EXPECT_EQ(w.cursor().shape(), c.Cursor);
}

// At 96: B 8, C 22, K 38; at 120: B 10, C 27, K 47; at 144: B 12, C 33, K 57. The right and bottom
// border strips are one pixel narrower than B (X > W - B).
INSTANTIATE_TEST_SUITE_P(
    Zones, FrameHitTest,
    ::testing::Values(THitCase{96, 0, 0, 2, Qt::SizeFDiagCursor}, THitCase{96, 37, 0, 2, Qt::SizeFDiagCursor},
                      THitCase{96, 38, 0, 3, Qt::SizeVerCursor}, THitCase{96, -1, 3, 4, Qt::SizeBDiagCursor},
                      THitCase{96, -1, 100, 5, Qt::SizeHorCursor}, THitCase{96, -1, -1, 6, Qt::SizeFDiagCursor},
                      THitCase{96, 100, -1, 7, Qt::SizeVerCursor}, THitCase{96, 0, -1, 8, Qt::SizeBDiagCursor},
                      THitCase{96, 0, 100, 9, Qt::SizeHorCursor}, THitCase{96, 100, 8, 1, Qt::ArrowCursor},
                      THitCase{96, 100, 37, 1, Qt::ArrowCursor}, THitCase{96, 100, 38, 0, Qt::ArrowCursor},
                      THitCase{120, 46, 0, 2, Qt::SizeFDiagCursor}, THitCase{120, 47, 0, 3, Qt::SizeVerCursor},
                      THitCase{120, 0, 46, 2, Qt::SizeFDiagCursor}, THitCase{120, 0, 47, 9, Qt::SizeHorCursor},
                      THitCase{120, 100, 46, 1, Qt::ArrowCursor}, THitCase{120, 100, 47, 0, Qt::ArrowCursor},
                      THitCase{144, 56, 0, 2, Qt::SizeFDiagCursor}, THitCase{144, 57, 0, 3, Qt::SizeVerCursor},
                      THitCase{144, 100, 56, 1, Qt::ArrowCursor}, THitCase{144, 100, 57, 0, Qt::ArrowCursor},
                      THitCase{144, -11, 100, 5, Qt::SizeHorCursor}, THitCase{144, -12, 100, 0, Qt::ArrowCursor}));

// In a bsNone window the points on the edge still fall in zones 2 and above, not in the caption or
// content, yet every one of them gets the arrow because the window cannot be resized.
TEST(Frame, DialogWithoutResizableFrameShowsNoResizeCursor) {
    TDensityGuard density(96);
    TFrameTestWindow w(TCustomWndTemplate::bsNone, 0);
    for (QPoint p : {QPoint(0, 0), QPoint(100, 0), QPoint(w.width() - 1, w.height() - 1), QPoint(0, 100)}) {
        EXPECT_GE(w.HitTest(p.x(), p.y()), 2);
        w.UpdateCursor(p.x(), p.y());
        EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    }
}

// Sends a press, a move by Delta and a release, as the user's drag from Start.
void Drag(QWidget& W, QPoint Start, QPoint Delta, Qt::MouseButton Button = Qt::LeftButton) {
    // The press and the move are given in window coordinates from Start, and their global points
    // from globalStart.
    const QPoint globalStart = W.mapToGlobal(Start);
    QMouseEvent press(QEvent::MouseButtonPress, Start, globalStart, Button, Button, Qt::NoModifier);
    QApplication::sendEvent(&W, &press);
    // A move event carries no triggering button; the held button appears only in its buttons
    // state.
    QMouseEvent move(QEvent::MouseMove, Start + Delta, globalStart + Delta, Qt::NoButton, Button, Qt::NoModifier);
    QApplication::sendEvent(&W, &move);
    // The release point is mapped back from the global end, because the move may already have
    // shifted the window.
    const QPoint end = W.mapFromGlobal(globalStart + Delta);
    QMouseEvent release(QEvent::MouseButtonRelease, end, globalStart + Delta, Button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&W, &release);
}

TEST(Frame, DraggingTheCaptionWithEitherButtonMovesTheWindow) {
    TDensityGuard density(96);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        TFrameTestWindow w(TCustomWndTemplate::bsSizeable, AllIcons);
        w.move(200, 150);
        w.show();
        const QSize size = w.size();
        // The strip between the caption bar and the content moves the window too.
        Drag(w, QPoint(100, 8 + 22 + 3), QPoint(30, 20), button);
        // Moving by (30, 20) from (200, 150) lands at (230, 170), and the size stays the same.
        EXPECT_EQ(w.pos(), QPoint(230, 170));
        EXPECT_EQ(w.size(), size);
    }
}

TEST(Frame, DraggingTheTopLeftCornerGrowsTheWindowAndMovesIt) {
    TDensityGuard density(96);
    TFrameTestWindow w(TCustomWndTemplate::bsSizeable, AllIcons);
    w.move(200, 150);
    w.show();
    const QSize size = w.size();
    // The corner moves by (-10, -5), so the origin shifts by that amount and the window grows by
    // 10 x 5.
    Drag(w, QPoint(0, 0), QPoint(-10, -5));
    EXPECT_EQ(w.pos(), QPoint(190, 145));
    EXPECT_EQ(w.size(), size + QSize(10, 5));
    // The content follows the window's edges.
    EXPECT_EQ(w.FormContent->size(), QSize(310, 205));
}

TEST(Frame, DraggingTheBottomRightCornerOnlyGrowsTheWindow) {
    TDensityGuard density(120);
    TFrameTestWindow w(TCustomWndTemplate::bsSizeable, AllIcons);
    w.move(200, 150);
    w.show();
    const QSize size = w.size();
    // The last pixel of both the width and the height is the bottom-right corner. Dragging it
    // keeps the origin and grows the window.
    Drag(w, QPoint(w.width() - 1, w.height() - 1), QPoint(25, 15));
    EXPECT_EQ(w.pos(), QPoint(200, 150));
    EXPECT_EQ(w.size(), size + QSize(25, 15));
    // After the resize the close button is laid out again against the new width: width - border 10
    // - caption 27 + 1.
    EXPECT_EQ(w.CloseButton->x(), w.width() - 10 - 27 + 1);
}

TEST(Frame, DraggingTheBorderOfAWindowThatIsNotSizeableChangesNothing) {
    TDensityGuard density(96);
    // The loop covers three styles other than sizeable, each with no icons.
    for (int style : {TCustomWndTemplate::bsNone, TCustomWndTemplate::bsSingle, TCustomWndTemplate::bsToolWindow}) {
        TFrameTestWindow w(style, 0);
        w.move(200, 150);
        w.show();
        const QRect before = w.geometry();
        for (QPoint corner : {QPoint(0, 0), QPoint(w.width() - 1, w.height() - 1), QPoint(0, 100)}) {
            Drag(w, corner, QPoint(-10, -5));
            EXPECT_EQ(w.geometry(), before) << "style " << style;
        }
        // Its caption still moves it.
        Drag(w, QPoint(100, 10), QPoint(30, 20));
        EXPECT_EQ(w.pos(), before.topLeft() + QPoint(30, 20)) << "style " << style;
    }
}

TEST(Frame, MaximiseNeedsTheMaximiseIcon) {
    // With only the system-menu icon, MaximizeWindow changes neither the frame's state nor the
    // window's own state.
    TFrameTestWindow w(TCustomWndTemplate::bsSizeable, TCustomWndTemplate::biSystemMenu);
    w.show();
    w.MaximizeWindow();
    EXPECT_FALSE(w.Maximized());
    EXPECT_FALSE(w.isMaximized());
}

TEST(Frame, MaximiseAndRestoreSwapTheButtonsAndStopMouseMoves) {
    TDensityGuard density(96);
    TFrameTestWindow w(TCustomWndTemplate::bsSizeable, AllIcons);
    w.move(100, 100);
    w.show();
    const QRect maximizeAt = w.MaximizeButton->geometry();
    w.MaximizeWindow();
    EXPECT_TRUE(w.Maximized());
    EXPECT_FALSE(w.CanMaximize());
    EXPECT_TRUE(w.CanRestore());
    EXPECT_TRUE(w.MaximizeButton->isHidden());
    EXPECT_FALSE(w.RestoreButton->isHidden());
    // Processing events lets the maximised resize arrive, so the buttons are laid out again before
    // their places are checked.
    QApplication::processEvents();
    EXPECT_EQ(w.RestoreButton->geometry().top(), maximizeAt.top());
    // Restore takes maximise's place: one step of 8 + 22 to the left of the close button, which
    // ends at width - 8.
    EXPECT_EQ(w.RestoreButton->geometry().right(), w.width() - 8 - 8 - 22);

    const QRect maximised = w.geometry();
    // While the window is maximised, a caption drag leaves its geometry as it is.
    Drag(w, QPoint(100, 12), QPoint(40, 40));
    EXPECT_EQ(w.geometry(), maximised);
    w.UpdateCursor(0, 0);

    // RestoreWindow swaps the buttons back and makes the window able to maximise again.
    w.RestoreWindow();
    EXPECT_FALSE(w.Maximized());
    EXPECT_TRUE(w.CanMaximize());
    EXPECT_FALSE(w.MaximizeButton->isHidden());
    EXPECT_TRUE(w.RestoreButton->isHidden());
}

// The platform changes the window's state by itself too (the way back from the taskbar shows it normal, a
// desktop's key maximises it): the frame's state, its buttons and its mouse handling follow the window's.
TEST(Frame, TheFrameFollowsTheWindowStateThePlatformGivesIt) {
    TDensityGuard density(96);
    TFrameTestWindow w(TCustomWndTemplate::bsSizeable, AllIcons);
    w.show();
    w.MaximizeWindow();
    // A minimised window still counts as maximised, so it comes back in that state.
    w.showMinimized();
    EXPECT_TRUE(w.Maximized()) << "minimised, the window keeps its state for its return";

    // After the platform's showNormal the frame becomes normal, and a caption drag moves the
    // window again.
    w.showNormal();
    EXPECT_FALSE(w.Maximized());
    EXPECT_TRUE(w.CanMaximize());
    EXPECT_FALSE(w.MaximizeButton->isHidden());
    EXPECT_TRUE(w.RestoreButton->isHidden());
    const QPoint before = w.pos();
    Drag(w, QPoint(100, 12), QPoint(40, 30));
    EXPECT_EQ(before + QPoint(40, 30), w.pos());

    // showMaximized from outside makes the frame maximised too, and RestoreWindow then undoes it.
    w.showMaximized();
    EXPECT_TRUE(w.Maximized());
    EXPECT_TRUE(w.CanRestore());
    EXPECT_FALSE(w.RestoreButton->isHidden());
    w.RestoreWindow();
    EXPECT_FALSE(w.Maximized());
    EXPECT_FALSE(w.isMaximized());
}

TEST(Frame, PaintsBorderCaptionAndContentFrameFromThePalette) {
    TDensityGuard density(96);
    // The window is never shown, so it is not active.
    TFrameTestWindow w(TCustomWndTemplate::bsNone, 0);
    const QImage image = w.grab().toImage();
    using namespace Visualizationconst;
    // Not active: the inactive colours.
    EXPECT_EQ(image.pixel(0, 0), WndBorderInactive);
    EXPECT_EQ(image.pixel(1, 50), WndBorderInactive);
    // (6, 6) lies inside the 5-pixel border of a bsNone window at 96, in the caption bar.
    EXPECT_EQ(image.pixel(6, 6), WndBackInactive);
    const QRect content = w.FormContent->geometry();
    // The column just left of the content is the content's own border line.
    EXPECT_EQ(image.pixel(content.left() - 1, content.top() + 10), WndContentBorderInactive);
    EXPECT_EQ(image.pixel(content.center()), WndContentInactive);
}

TEST(Frame, ActiveWindowPaintsInTheActiveColoursWithEnabledButtons) {
    TDensityGuard density(120);
    TBitmapRecorder bitmaps;
    TFrameTestWindow w(TCustomWndTemplate::bsSizeable, AllIcons);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);
    // The names are cleared after showing, so only pictures loaded by RefreshFrame count.
    // Restore's picture is loaded although its button is hidden.
    bitmaps.Names.clear();
    w.RefreshFrame();
    for (const char* name :
         {"CLOSE_ENABLED_120", "MINIMIZE_ENABLED_120", "MAXIMIZE_ENABLED_120", "RESTORE_ENABLED_120"})
        EXPECT_TRUE(bitmaps.Names.contains(name)) << name;
    const QImage image = w.grab().toImage();
    using namespace Visualizationconst;
    EXPECT_EQ(image.pixel(0, 0), WndBorderActive);
    EXPECT_EQ(image.pixel(1, 50), WndBorderActive);
    // At 120 the border line is two pixels wide (columns 0 and 1); column 2 is already the
    // background.
    EXPECT_EQ(image.pixel(2, 50), WndBackActive);
    // The caption bar between the icon and the text.
    EXPECT_EQ(image.pixel(10 + 27 + 2, 11), WndBackActive);
    const QRect content = w.FormContent->geometry();
    EXPECT_EQ(image.pixel(content.left() - 1, content.top() + 10), WndContentBorderActive);
    // The content border also runs one pixel beyond the content's bottom-right corner.
    EXPECT_EQ(image.pixel(content.right() + 1, content.bottom() + 1), WndContentBorderActive);
    EXPECT_EQ(image.pixel(content.center()), WndContentActive);
}

TEST(Frame, IconShowsTheLogoScaledThroughTheImageLibrary) {
    // The image library is loaded from the build directory and must be bound before the logo can
    // be scaled.
    InitPixMill(TAVRINO_BIN_DIR "/libpixmill.so");
    ASSERT_TRUE(PixMillBound());
    TDensityGuard density(120);
    TBitmapRecorder bitmaps;
    TFrameTestWindow w(TCustomWndTemplate::bsSizeable, AllIcons);
    const QImage icon = w.IconImage->grab().toImage();
    EXPECT_TRUE(bitmaps.Names.contains("LOGO_SMALL"));
    // The icon is as large as the caption at 120, and inked corners show that the scaled logo
    // fills the whole square.
    ASSERT_EQ(icon.size(), QSize(27, 27));
    EXPECT_EQ(icon.pixel(0, 0), TBitmapRecorder::Ink);
    EXPECT_EQ(icon.pixel(26, 26), TBitmapRecorder::Ink);
}

TEST(Frame, CaptionButtonsTakeTheirBitmapsByStateAndHover) {
    TDensityGuard density(144);
    TBitmapRecorder bitmaps;
    TFrameTestWindow w(TCustomWndTemplate::bsSizeable, AllIcons);
    // Not active: the disabled pictures.
    EXPECT_TRUE(bitmaps.Names.contains("CLOSE_DISABLED_144"));
    EXPECT_TRUE(bitmaps.Names.contains("MINIMIZE_DISABLED_144"));
    bitmaps.Names.clear();
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w.CloseButton, &enter);
    // Entering loads exactly one picture, the hover one. Leaving goes back to the disabled picture
    // because the window is still inactive.
    EXPECT_EQ(bitmaps.Names, QStringList{"CLOSE_HOVER_144"});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.CloseButton, &leave);
    EXPECT_TRUE(bitmaps.Names.contains("CLOSE_DISABLED_144"));
}

TEST(Frame, ShowModalReturnsTheResultAndDisablesTheOpenerMeanwhile) {
    TFrameTestWindow opener(TCustomWndTemplate::bsSizeable, AllIcons);
    opener.show();
    opener.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
    TFrameTestWindow dialog(TCustomWndTemplate::bsNone, 0);
    bool openerEnabledInLoop = true;
    QWidget* popupParentInLoop = nullptr;
    // A zero-delay timer fires inside the modal loop, where it samples the opener's state and then
    // ends the loop with mrOk.
    QTimer::singleShot(0, &dialog, [&] {
        openerEnabledInLoop = opener.isEnabled();
        popupParentInLoop = dialog.PopupParent();
        dialog.SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_FALSE(openerEnabledInLoop);
    // During the loop the active opener is disabled and is the dialog's popup parent. Afterwards
    // it is enabled again, the popup parent is cleared, and the dialog is hidden.
    EXPECT_EQ(popupParentInLoop, &opener);
    EXPECT_TRUE(opener.isEnabled());
    EXPECT_EQ(dialog.PopupParent(), nullptr);
    EXPECT_TRUE(dialog.isHidden());
}

TEST(Frame, ClosingTheModalWindowGivesCancel) {
    TFrameTestWindow dialog(TCustomWndTemplate::bsNone, 0);
    // Closing without setting a modal result makes ShowModal return mrCancel.
    QTimer::singleShot(0, &dialog, [&] { dialog.close(); });
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
}

// A window destroyed inside its own modal loop ends the loop and is not written to afterwards, whether it
// is deleted at once or through the event loop.
TEST(Frame, AWindowDestroyedInItsModalLoopEndsItWithCancel) {
    for (const bool later : {false, true}) {
        TFrameTestWindow opener(TCustomWndTemplate::bsSizeable, AllIcons);
        opener.show();
        opener.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
        // The QPointer becomes null when the dialog is deleted, which the test checks after the
        // loop.
        QPointer<TFrameTestWindow> dialog = new TFrameTestWindow(TCustomWndTemplate::bsNone, 0);
        QTimer::singleShot(0, &opener, [&] {
            // The later case deletes through the event loop; the other deletes at once inside the
            // timer callback.
            if (later)
                dialog->deleteLater();
            else
                delete dialog.data();
        });
        // Should the loop outlive the window, this ends every loop, so the test fails instead of hanging.
        bool forced = false;
        QTimer stuck;
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [&] {
            forced = true;
            QCoreApplication::exit(1);
        });
        stuck.start(5000);
        EXPECT_EQ(dialog->ShowModal(), mrCancel) << later;
        // The loop ended by itself, so the five-second guard is stopped before it can fire.
        stuck.stop();
        EXPECT_FALSE(forced) << later;
        EXPECT_TRUE(dialog.isNull()) << later;
        EXPECT_TRUE(opener.isEnabled()) << later;
    }
}

TEST(Frame, ShowModalReenablesTheOpenerWhenTheLoopThrows) {
    TFrameTestWindow opener(TCustomWndTemplate::bsSizeable, AllIcons);
    opener.show();
    opener.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&opener));
    TFrameTestWindow keptParent(TCustomWndTemplate::bsNone, 0);
    TFrameTestWindow dialog(TCustomWndTemplate::bsNone, 0);
    dialog.SetPopupParent(&keptParent);
    bool openerEnabledInLoop = true;
    // The replaced loop throws at once, so ShowModal has to undo the disabling while the exception
    // passes through it.
    dialog.ModalLoop = [&] {
        openerEnabledInLoop = opener.isEnabled();
        throw std::runtime_error("handler failed");
    };
    EXPECT_THROW(dialog.ShowModal(), std::runtime_error);
    EXPECT_FALSE(openerEnabledInLoop);
    EXPECT_TRUE(opener.isEnabled());
    // A popup parent the window had already is kept and given back.
    EXPECT_EQ(dialog.PopupParent(), &keptParent);
}

// A modal window is for the user to work in, also when a slow action under the wait cursor opened it.
TEST(Frame, AModalWindowShowsTheArrowAndGivesTheCursorBackAfterwards) {
    // The wait cursor is already set when the dialog opens. Inside the loop the arrow is on top,
    // and after the loop the wait cursor is back.
    const TWaitCursor wait;
    TFrameTestWindow dialog(TCustomWndTemplate::bsNone, 0);
    Qt::CursorShape inLoop = Qt::BlankCursor;
    dialog.ModalLoop = [&] { inLoop = QGuiApplication::overrideCursor()->shape(); };
    dialog.ShowModal();
    EXPECT_EQ(Qt::ArrowCursor, inLoop);
    ASSERT_NE(nullptr, QGuiApplication::overrideCursor());
    EXPECT_EQ(Qt::WaitCursor, QGuiApplication::overrideCursor()->shape());
    // Also when the loop ends by a failure.
    dialog.ModalLoop = [] { throw std::runtime_error("handler failed"); };
    EXPECT_THROW(dialog.ShowModal(), std::runtime_error);
    EXPECT_EQ(Qt::WaitCursor, QGuiApplication::overrideCursor()->shape());
}

TEST(Frame, ShowModalWithoutActiveProgramWindowDisablesNothing) {
    TFrameTestWindow other(TCustomWndTemplate::bsSizeable, AllIcons);
    other.show();
    // The window is shown but not activated, so the program has no active window.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    TFrameTestWindow dialog(TCustomWndTemplate::bsNone, 0);
    bool otherEnabledInLoop = false;
    dialog.ModalLoop = [&] { otherEnabledInLoop = other.isEnabled(); };
    dialog.ShowModal();
    // With no active window, nothing is disabled during the loop and no popup parent is set.
    EXPECT_TRUE(otherEnabledInLoop);
    EXPECT_EQ(dialog.PopupParent(), nullptr);
}

TEST(Frame, CloseWindowOnADisabledWindowDoesNothing) {
    TFrameTestWindow w(TCustomWndTemplate::bsSizeable, AllIcons);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // CloseWindow leaves a disabled window open; once the window is enabled again, the same call
    // closes it.
    w.setEnabled(false);
    w.CloseWindow();
    EXPECT_TRUE(w.isVisible());
    w.setEnabled(true);
    w.CloseWindow();
    EXPECT_FALSE(w.isVisible());
}

TEST(Frame, SystemMenuEnablesItsItemsByWhatTheWindowCanDo) {
    TFrameTestWindow w(TCustomWndTemplate::bsSizeable, AllIcons);
    // The window is not maximised, so restore is the only item disabled.
    w.SystemMenuPopup();
    EXPECT_TRUE(w.popMinimize->isEnabled());
    EXPECT_TRUE(w.popMaximize->isEnabled());
    EXPECT_FALSE(w.popRestore->isEnabled());
    EXPECT_TRUE(w.popClose->isEnabled());
}

TEST(WaitCursor, NestedGuardsRestoreTheCursorOfBefore) {
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        TWaitCursor outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            // The inner guard ends without taking away the outer guard's wait cursor.
            TWaitCursor inner;
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // When the last guard ends, no override cursor is left.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(WaitCursor, RestoresWhenAnExceptionLeavesTheBlock) {
    try {
        TWaitCursor guard;
        throw std::runtime_error("slow action failed");
    } catch (const std::runtime_error&) {
    }
    // The guard's destructor runs while the exception unwinds, so the override cursor is removed.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
