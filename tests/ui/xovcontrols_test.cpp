// The own controls paint what the user should see: colours from the palette by state, state bitmaps
// by name and density.
#include "bitmaprecorder.h"
#include "densityguard.h"
#include "imagelist.h"
#include "palette.h"
#include "xovbevel.h"
#include "xovbutton.h"
#include "xovcheckbox.h"
#include "xovedit.h"
#include "xovlistview.h"

#include <QApplication>
#include <QEnterEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

using namespace Visualizationconst;

namespace {

// A shown, active window holding one control, so that focus is real focus.
class TControlHost : public QWidget {
public:
    // The host is shown and activated so that setFocus gives real focus. Active waits for the
    // window system to confirm this.
    TControlHost() {
        resize(300, 200);
        show();
        activateWindow();
    }
    // qWaitForWindowActive returns false on timeout, so tests that need focus assert on it.
    bool Active() { return QTest::qWaitForWindowActive(this); }
};

// The enter event is sent straight to the widget, so no real cursor moves and hover comes only
// from the control's own event handling.
void Hover(QWidget* W) {
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), W->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(W, &enter);
}

// PixelsPerInch is the density in force, the four flags set the state, and Expected is the name of
// the bitmap to be drawn.
struct TCheckCase {
    int PixelsPerInch;
    bool Checked, Enabled, Focused, Hovered;
    const char* Expected;
};

class CheckBoxBitmap : public ::testing::TestWithParam<TCheckCase> {};

// TDensityGuard holds the density for this scope, and TBitmapRecorder collects the names of the
// bitmaps drawn. The bitmap sits at the left edge, vertically centred in the 30-pixel-high
// control, so its top row is (30 - h) / 2 for a bitmap h high. Ink is checked at the bitmap's
// top-left and bottom-right corners, and its absence one column right of it at row 15.
TEST_P(CheckBoxBitmap, ChoosesTheBitmapByStateAndDensityAndDrawsIt) {
    const TCheckCase c = GetParam();
    TDensityGuard density(c.PixelsPerInch);
    TBitmapRecorder bitmaps;
    TControlHost host;
    ASSERT_TRUE(host.Active());
    auto* box = new TXovCheckBox(&host);
    box->setGeometry(10, 10, 150, 30);
    box->setText("Zapamiętaj");
    box->show();
    box->setChecked(c.Checked);
    box->setEnabled(c.Enabled);
    if (c.Focused)
        box->setFocus();
    if (c.Hovered)
        Hover(box);
    EXPECT_EQ(box->BitmapName(), c.Expected);
    const QImage image = box->grab().toImage();
    // With nothing recorded, value(-1) gives an empty string, so the comparison fails instead of
    // crashing.
    EXPECT_EQ(bitmaps.Names.value(bitmaps.Names.size() - 1), c.Expected);
    const QSize size = TBitmapRecorder::SizeOf(c.Expected);
    EXPECT_EQ(image.pixel(0, (30 - size.height()) / 2), TBitmapRecorder::Ink);
    EXPECT_EQ(image.pixel(size.width() - 1, (30 - size.height()) / 2 + size.height() - 1), TBitmapRecorder::Ink);
    EXPECT_NE(image.pixel(size.width(), 15), TBitmapRecorder::Ink);
}

// The densities map to buckets: 96 and 107 give 96, 108 to 131 give 120, and 132 and 144 give 144.
// States rank as follows: disabled beats focus and hover (the 108 case), focus beats hover (the
// second 120 case), and hover beats plain enabled.
INSTANTIATE_TEST_SUITE_P(States, CheckBoxBitmap,
                         ::testing::Values(TCheckCase{96, false, true, false, false, "CHECKBOX_UNCHECKED_ENABLED_96"},
                                           TCheckCase{107, true, true, false, true, "CHECKBOX_CHECKED_HOVER_96"},
                                           TCheckCase{108, false, false, true, true, "CHECKBOX_UNCHECKED_DISABLED_120"},
                                           TCheckCase{120, true, true, true, false, "CHECKBOX_CHECKED_FOCUSED_120"},
                                           TCheckCase{120, true, true, true, true, "CHECKBOX_CHECKED_FOCUSED_120"},
                                           TCheckCase{131, false, true, false, true, "CHECKBOX_UNCHECKED_HOVER_120"},
                                           TCheckCase{132, true, false, false, false, "CHECKBOX_CHECKED_DISABLED_144"},
                                           TCheckCase{144, false, true, false, false,
                                                      "CHECKBOX_UNCHECKED_ENABLED_144"}));

// The first row with caption ink (dark pixels) right of the bitmap, -1 when none.
int FirstInkRow(const QImage& Image, int FromX) {
    // The scan goes row by row, so the first dark pixel found lies in the topmost row with ink.
    // Gray below 128 counts as ink.
    for (int y = 0; y < Image.height(); ++y)
        for (int x = FromX; x < Image.width(); ++x)
            if (qGray(Image.pixel(x, y)) < 128)
                return y;
    return -1;
}

// The box is 90 by 40, and the scan starts at column 19 to pass the bitmap. A short caption starts
// below row 5, so it is centred. A caption that wraps past 40 pixels starts within the top 4 rows.
TEST(CheckBox, ACaptionTallerThanTheControlStartsAtTheTopOtherwiseItIsCentred) {
    TDensityGuard density(96);
    TBitmapRecorder bitmaps;
    TControlHost host;
    auto* box = new TXovCheckBox(&host);
    box->setGeometry(10, 10, 90, 40);
    box->setText("Krótki");
    box->show();
    const int centred = FirstInkRow(box->grab().toImage(), 15 + 4);
    ASSERT_GT(centred, 5);
    box->setText("Bardzo długi podpis, który zawija się w wiele wierszy i nie mieści się w polu");
    EXPECT_LE(FirstInkRow(box->grab().toImage(), 15 + 4), 4);
}

// The right-hand corner pixels lie clear of the bitmap and the caption, so they show the panel
// colour. Both controls are checked against the same host palette.
TEST(CheckBox, StandsOnTheColourOfThePanelItIsPlacedOn) {
    TDensityGuard density(96);
    TBitmapRecorder bitmaps;
    TControlHost host;
    QPalette panel = host.palette();
    panel.setColor(QPalette::Window, QColor(WndContentActive));
    host.setPalette(panel);
    for (QAbstractButton* box :
         std::initializer_list<QAbstractButton*>{new TXovCheckBox(&host), new TXovRadioButton(&host)}) {
        box->setGeometry(10, 10, 150, 30);
        box->setText("Tak");
        box->show();
        const QImage image = box->grab().toImage();
        EXPECT_EQ(image.pixel(149, 0), WndContentActive) << box->metaObject()->className();
        EXPECT_EQ(image.pixel(149, 29), WndContentActive) << box->metaObject()->className();
    }
}

TEST(RadioButton, UsesItsOwnBitmapsAndToggles) {
    TDensityGuard density(144);
    TBitmapRecorder bitmaps;
    TControlHost host;
    auto* radio = new TXovRadioButton(&host);
    radio->setGeometry(10, 10, 150, 30);
    radio->setText("Tak");
    radio->show();
    EXPECT_EQ(radio->BitmapName(), "RADIOBUTTON_UNCHECKED_ENABLED_144");
    // The whole control is the button, caption included.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(100, 15));
    EXPECT_TRUE(radio->isChecked());
    EXPECT_EQ(radio->BitmapName(), "RADIOBUTTON_CHECKED_ENABLED_144");
}

struct TButtonCase {
    bool Flat, Down, Hovered, Enabled;
    QRgb Face, Frame;
};

class ButtonColours : public ::testing::TestWithParam<TButtonCase> {};

// With NoFocus set, focus cannot change the colours. The frame is read at two opposite corners and
// the face at (2, 2), just inside the frame.
TEST_P(ButtonColours, FaceAndFrameFollowTheState) {
    const TButtonCase c = GetParam();
    TControlHost host;
    auto* button = new TXovButton(&host);
    button->setGeometry(10, 10, 80, 24);
    button->setFocusPolicy(Qt::NoFocus);
    button->show();
    button->SetFlat(c.Flat);
    button->SetDown(c.Down);
    button->setEnabled(c.Enabled);
    if (c.Hovered)
        Hover(button);
    const QImage image = button->grab().toImage();
    // The first corner checks the frame at the top-left.
    EXPECT_EQ(image.pixel(0, 0), c.Frame);
    EXPECT_EQ(image.pixel(79, 23), c.Frame);
    EXPECT_EQ(image.pixel(2, 2), c.Face);
}

// A flat button neither hovered nor down takes WndContentActive for both face and frame. A flat
// button that is down and hovered takes the Down colours.
INSTANTIATE_TEST_SUITE_P(States, ButtonColours,
                         ::testing::Values(TButtonCase{false, false, false, true, BtnFace, BtnFrame},
                                           TButtonCase{false, false, false, false, BtnFaceDisabled, BtnFrameDisabled},
                                           // Hover is tested before the disabled state.
                                           TButtonCase{false, false, true, false, BtnFaceHover, BtnFrameHover},
                                           TButtonCase{true, false, false, true, WndContentActive, WndContentActive},
                                           TButtonCase{true, false, true, true, BtnFaceHover, BtnFrameHover},
                                           TButtonCase{true, true, true, true, BtnFaceDown, BtnFrameDown}));

// TextColour is queried directly, so the button needs no geometry or show. Releasing it while
// still hovered changes the colour from BtnTextDown to BtnTextHover.
TEST(Button, FlatDownCaptionIsWhite) {
    TControlHost host;
    auto* button = new TXovButton(&host);
    button->SetFlat(true);
    button->SetDown(true);
    Hover(button);
    EXPECT_EQ(button->TextColour(), BtnTextDown);
    button->SetDown(false);
    EXPECT_EQ(button->TextColour(), BtnTextHover);
}

// Each list holds three 16×16 images, and only image 2 carries that list's ink, so the pixel at
// (20, 20), the middle of the 40×40 button, tells which list was drawn. Disabled and hovered at
// once draws the disabled list. Enabled again, after the earlier enter event and with focus, it
// draws the hover list.
TEST(Button, ImageComesFromTheListOfTheState) {
    TControlHost host;
    ASSERT_TRUE(host.Active());
    TImageList normal(16, 16), disabled(16, 16), hover(16, 16);
    const QRgb inks[] = {0xFF102030, 0xFF405060, 0xFF708090};
    TImageList* lists[] = {&normal, &disabled, &hover};
    for (int l = 0; l < 3; ++l)
        for (int i = 0; i < 3; ++i) {
            QPixmap p(16, 16);
            p.fill(i == 2 ? QColor(inks[l]) : Qt::black);
            lists[l]->Add(p);
        }
    auto* button = new TXovButton(&host);
    button->setGeometry(10, 10, 40, 40);
    button->show();
    button->ImageIndex = 2;
    button->Images = &normal;
    button->DisabledImages = &disabled;
    button->HoverImages = &hover;
    EXPECT_EQ(button->grab().toImage().pixel(20, 20), inks[0]);
    button->setEnabled(false);
    Hover(button);
    EXPECT_EQ(button->CurrentImages(), &disabled);
    EXPECT_EQ(button->grab().toImage().pixel(20, 20), inks[1]);
    button->setEnabled(true);
    button->setFocus();
    EXPECT_EQ(button->grab().toImage().pixel(20, 20), inks[2]);
}

TEST(EditBorder, OuterLineAndRingsByState) {
    TControlHost host;
    auto* edit = new TXovEdit(&host);
    edit->setGeometry(10, 10, 120, 24);
    edit->show();
    // The outer pixel is the frame and the fill starts at (1, 1). Row 12 is the middle of the
    // 24-pixel height.
    QImage image = edit->grab().toImage();
    EXPECT_EQ(image.pixel(0, 0), EditFrame);
    EXPECT_EQ(image.pixel(1, 1), EditFill);
    EXPECT_EQ(image.pixel(2, 12), EditFill);
    edit->setEnabled(false);
    image = edit->grab().toImage();
    EXPECT_EQ(image.pixel(0, 12), EditFrameDisabled);
}

// With the memo focused, its frame and fill take the focused colours, checked at mid-height on the
// left and at the bottom-right corner.
TEST(EditBorder, MemoDrawsItsBorderAroundTheScrollArea) {
    TControlHost host;
    ASSERT_TRUE(host.Active());
    auto* memo = new TXovMemo(&host);
    memo->setGeometry(10, 10, 160, 80);
    memo->show();
    memo->setFocus();
    const QImage image = memo->grab().toImage();
    EXPECT_EQ(image.pixel(0, 40), EditFrameFocused);
    EXPECT_EQ(image.pixel(1, 40), EditFillFocused);
    EXPECT_EQ(image.pixel(159, 79), EditFrameFocused);
}

TEST(EditBorder, MemoScrollBarsStandInsideTheBorder) {
    TDensityGuard density(96);
    TControlHost host;
    auto* memo = new TXovMemo(&host);
    memo->setGeometry(10, 10, 160, 80);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->show();
    // n is the border width at 96 pixels per inch. Both scroll bars must lie within the rectangle
    // inset by n on every side.
    const int n = EditBorderWidth(96);
    for (QScrollBar* bar : {memo->verticalScrollBar(), memo->horizontalScrollBar()}) {
        const QRect at(bar->mapTo(memo, QPoint(0, 0)), bar->size());
        EXPECT_TRUE(QRect(n, n, 160 - 2 * n, 80 - 2 * n).contains(at)) << at.x() << "," << at.y();
    }
    // The border runs unbroken past the scroll bars.
    const QImage image = memo->grab().toImage();
    for (int y : {0, 40, 79})
        EXPECT_EQ(image.pixel(159, y), EditFrame) << y;
    for (int x : {0, 80, 159})
        EXPECT_EQ(image.pixel(x, 79), EditFrame) << x;
    // One column in from the right frame, beside the vertical scroll bar, the fill shows.
    EXPECT_EQ(image.pixel(158, 40), EditFill);
}

// The 2-pixel-high bevel is a grey top row over a white bottom row.
TEST(Bevel, GreyLineOverWhite) {
    TControlHost host;
    auto* bevel = new TXovBevel(&host);
    bevel->setGeometry(10, 10, 100, 2);
    bevel->show();
    const QImage image = bevel->grab().toImage();
    EXPECT_EQ(image.pixel(50, 0), EditFrame);
    EXPECT_EQ(image.pixel(50, 1), 0xFFFFFFFF);
}

// No arrow shows before a sort column is set, and only column 2 gets one after. The bool switches
// the hover form of the name. The grab paints the header so the recorder sees the arrow bitmap
// drawn.
TEST(ListView, SortArrowByColumnDirectionAndPress) {
    TDensityGuard density(96);
    TBitmapRecorder bitmaps;
    TControlHost host;
    auto* list = new TXovListView(&host);
    auto* model = new QStandardItemModel(2, 3, list);
    model->setHorizontalHeaderLabels({"A", "B", "C"});
    list->setModel(model);
    list->setGeometry(0, 0, 300, 150);
    list->show();
    EXPECT_EQ(list->SortArrowName(2, false), "");
    list->SetSortColumn(2);
    list->SetSortAscending(false);
    EXPECT_EQ(list->SortArrowName(1, false), "");
    EXPECT_EQ(list->SortArrowName(2, false), "DESC_ENABLED_96");
    EXPECT_EQ(list->SortArrowName(2, true), "DESC_HOVER_96");
    list->horizontalHeader()->grab();
    EXPECT_TRUE(bitmaps.Names.contains("DESC_ENABLED_96"));
    const QImage header = list->horizontalHeader()->grab().toImage();
    // The header's face and its right frame line.
    const int right =
        list->horizontalHeader()->sectionViewportPosition(0) + list->horizontalHeader()->sectionSize(0) - 1;
    EXPECT_EQ(header.pixel(right, 3), BtnFrame);
    EXPECT_EQ(header.pixel(right - 1, 3), BtnFace);
}

// The first and last columns with caption ink within [Left, Right).
std::pair<int, int> InkColumns(const QImage& Image, int Left, int Right) {
    // Columns are scanned left to right, and a column counts as soon as one pixel in it has gray
    // below 100. first keeps the leftmost such column and last the rightmost, and both stay -1
    // when no column has ink.
    int first = -1, last = -1;
    for (int x = Left; x < Right; ++x)
        for (int y = 0; y < Image.height(); ++y)
            if (qGray(Image.pixel(x, y)) < 100) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// Both sections are 200 wide. The left-aligned caption must start between x = 2 and x = 7. The
// centred caption's ink midpoint must lie within 3 pixels of 299.5, the middle of columns 200 to
// 399.
TEST(ListView, HeaderCaptionsFollowTheColumnAlignment) {
    TControlHost host;
    auto* list = new TXovListView(&host);
    auto* model = new QStandardItemModel(1, 2, list);
    model->setHorizontalHeaderLabels({"Tytuł", "Data"});
    model->setHeaderData(1, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    list->setModel(model);
    list->setGeometry(0, 0, 420, 150);
    list->horizontalHeader()->resizeSection(0, 200);
    list->horizontalHeader()->resizeSection(1, 200);
    list->show();
    const QImage header = list->horizontalHeader()->grab().toImage();
    // Left-aligned after one blank; centred in its item (the frame line is its last pixel).
    const auto [leftFirst, leftLast] = InkColumns(header, 0, 199);
    EXPECT_GT(leftFirst, 1);
    EXPECT_LT(leftFirst, 8);
    const auto [centreFirst, centreLast] = InkColumns(header, 200, 399);
    ASSERT_GT(centreFirst, 0);
    EXPECT_NEAR((centreFirst + centreLast) / 2.0, 200 + 99.5, 3.0);
}

TEST(ListView, ItemHeightFixesTheRowsAndZeroKeepsThePlatformHeight) {
    TControlHost host;
    auto* list = new TXovListView(&host);
    auto* model = new QStandardItemModel(3, 2, list);
    list->setModel(model);
    // The platform height is read before any fixed height is set. SetItemHeight(25) makes rows 25
    // pixels high, and 0 restores the default section size to that platform value.
    const int platform = list->rowHeight(0);
    list->SetItemHeight(25);
    EXPECT_EQ(list->rowHeight(1), 25);
    list->SetItemHeight(0);
    EXPECT_EQ(list->verticalHeader()->defaultSectionSize(), platform);
}

} // namespace
