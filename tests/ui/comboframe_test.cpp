// The combo frame: choosing, texts by style, clearing, the menu and the drop button's arrow.
#include "bitmaprecorder.h"
#include "comboframe.h"
#include "densityguard.h"
#include "xovbutton.h"
#include "xovedit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A frame as a window sets it up: items, style, own controls, rebuilt.
class ComboFrame : public ::testing::Test {
protected:
    // Each call builds a new frame parented to Window. An earlier frame stays a child of Window
    // until the fixture ends, and the test works on the newest. OnChange is attached only after
    // Rebuild, so Changes counts only what the test itself does.
    void Make(int Style, QStringList Items = {"jeden", "dwa", "trzy", "cztery", "pięć"}) {
        Frame = new TComboFrame(&Window);
        Frame->Items = Items;
        Frame->Style = Style;
        Frame->ReplaceControls();
        Frame->Rebuild();
        Frame->OnChange = [this](QObject* Sender) {
            ++Changes;
            EXPECT_EQ(Sender, Frame);
        };
    }
    QWidget Window;
    TComboFrame* Frame = nullptr;
    int Changes = 0;
};

// In style 0 the button is a square as tall as the edit, at the right of the 180-pixel frame, with
// one pixel between it and the edit. With a side of 22 the button starts at x 158 and the edit is
// 157 wide.
TEST_F(ComboFrame, OwnControlsAndLayoutByStyle) {
    Make(0);
    EXPECT_NE(qobject_cast<TXovEdit*>(Frame->Edit), nullptr);
    EXPECT_NE(qobject_cast<TXovButton*>(Frame->Button), nullptr);
    const int side = Frame->Edit->height();
    EXPECT_EQ(Frame->Button->geometry(), QRect(180 - side, 0, side, side));
    EXPECT_EQ(Frame->Edit->width(), 180 - side - 1);
    // In style 1 the edit is hidden and the button takes the full width and 125% of the edit's
    // height, with integer division: a side of 22 gives 2750 / 100 = 27.
    Frame->Style = 1;
    Frame->Rebuild();
    EXPECT_TRUE(Frame->Edit->isHidden());
    EXPECT_EQ(Frame->Button->geometry(), QRect(0, 0, 180, side * 125 / 100));
}

// Index 5 equals the count of the five items, so it is out of range and the earlier choice and its
// text stay. Any negative index clears the choice to -1 and empties the text.
TEST_F(ComboFrame, ItemIndexOutOfRangeIsIgnoredAndNegativeClears) {
    Make(0);
    Frame->SetItemIndex(1);
    EXPECT_EQ(Frame->GetText(), "dwa");
    Frame->SetItemIndex(5);
    EXPECT_EQ(Frame->ItemIndex, 1);
    EXPECT_EQ(Frame->Edit->text(), "dwa");
    Frame->SetItemIndex(-3);
    EXPECT_EQ(Frame->ItemIndex, -1);
    EXPECT_EQ(Frame->Edit->text(), "");
}

// A style-1 frame has no text of its own: GetText stays empty and SetText has no effect. In style
// 0 GetText returns what was typed into the edit.
TEST_F(ComboFrame, TextByStyle) {
    Make(1);
    EXPECT_EQ(Frame->GetText(), "");
    Frame->SetText("ignored");
    EXPECT_EQ(Frame->GetText(), "");
    Make(0);
    QTest::keyClicks(Frame->Edit, "wpisane");
    EXPECT_EQ(Frame->GetText(), "wpisane");
}

// With no items, Clear leaves both the index and the text alone, even an index of 3 that points
// past the empty list. With items, Clear resets the index and empties the menu.
TEST_F(ComboFrame, ClearOnAnEmptyFrameChangesNothing) {
    Make(0, {});
    Frame->SetText("zostaje");
    Frame->ItemIndex = 3;
    Frame->Clear();
    EXPECT_EQ(Frame->ItemIndex, 3);
    EXPECT_EQ(Frame->GetText(), "zostaje");
    Make(0);
    Frame->SetItemIndex(2);
    Frame->Clear();
    EXPECT_EQ(Frame->ItemIndex, -1);
    EXPECT_TRUE(Frame->List->actions().isEmpty());
}

// With no items the click opens nothing. With five items the menu shows one action for each item.
// The menu is closed at the end so it does not stay open after the test.
TEST_F(ComboFrame, TheMenuOpensOnlyWithItems) {
    Make(1, {});
    Window.show();
    QTest::mouseClick(Frame->Button, Qt::LeftButton);
    EXPECT_FALSE(Frame->List->isVisible());
    Make(1);
    Frame->show();
    QTest::mouseClick(Frame->Button, Qt::LeftButton);
    EXPECT_TRUE(Frame->List->isVisible());
    EXPECT_EQ(Frame->List->actions().size(), 5);
    Frame->List->close();
}

// Triggering the third action (index 2) sets the button's text, ItemIndex and GetText together.
// OnChange fires exactly once, with the frame as its sender.
TEST_F(ComboFrame, PickingAnItemShowsItOnTheButtonAndFiresOnChangeOnce) {
    Make(1);
    Frame->List->actions().at(2)->trigger();
    EXPECT_EQ(Frame->Button->text(), "trzy");
    EXPECT_EQ(Frame->ItemIndex, 2);
    EXPECT_EQ(Frame->GetText(), "trzy");
    EXPECT_EQ(Changes, 1);
}

// The edit's height is forced to 22 and Rebuild makes the button square to it, so the arrow's
// place can be worked out from 22.
TEST_F(ComboFrame, DropArrowAt120StandsAtItsMargin) {
    TDensityGuard density(120);
    TBitmapRecorder bitmaps;
    Make(0);
    Frame->Edit->resize(Frame->Edit->width(), 22);
    Frame->Rebuild();
    ASSERT_EQ(Frame->Button->height(), 22);
    Window.show();
    const QImage image = Frame->Button->grab().toImage();
    EXPECT_TRUE(bitmaps.Names.contains("DROP_ENABLED_120"));
    // 12 x 12 at (22 - 17, 5); its white rim is transparent.
    EXPECT_EQ(image.pixel(22 - 17 + 1, 6), TBitmapRecorder::Ink);
    // The arrow's inked area spans from (6, 6) to (15, 15) inside the 12 x 12 picture placed at
    // (5, 5), so both of these pixels carry ink.
    EXPECT_EQ(image.pixel(22 - 17 + 10, 15), TBitmapRecorder::Ink);
    // The arrow's corner pixel is not opaque white, because white is drawn transparent for DROP
    // bitmaps.
    EXPECT_NE(image.pixel(22 - 17, 5), 0xFFFFFFFFu);
    // A pixel outside the arrow's area carries no ink.
    EXPECT_NE(image.pixel(3, 3), TBitmapRecorder::Ink);
}

// hasFocus reports focus only in the active window, which is why the test waits for activation. In
// style 1 SetFocus goes to the button because the edit is hidden; in style 0 it goes to the edit.
TEST_F(ComboFrame, FocusingAStyleOneFrameFocusesItsButton) {
    Make(1);
    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    Frame->SetFocus();
    EXPECT_TRUE(Frame->Button->hasFocus());
    Make(0);
    Frame->SetFocus();
    EXPECT_TRUE(Frame->Edit->hasFocus());
}

} // namespace
