// Control replacement: the table of what is carried over, the handlers, the tab order and the place in
// the layout; the replacement has no name.
#include "controlevents.h"
#include "replacecontrol.h"
#include "xovbevel.h"
#include "xovbutton.h"
#include "xovcheckbox.h"
#include "xovedit.h"
#include "xovlistview.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A control as a window's layout makes it: named, placed, with a font.
template <class T> T* Placed(QWidget* Parent, const char* Name) {
    // The control is created as a child of Parent, so Parent owns it. Each test keeps the returned
    // field and later checks whether ReplaceControl swapped the pointer in it.
    auto* control = new T(Parent);
    control->setObjectName(Name);
    // ExpectPlacedLikeTheLayout checks these exact geometry and font values after the replacement,
    // so a change here must be made there too.
    control->setGeometry(12, 34, 110, 26);
    QFont font("Arial");
    font.setPointSize(11);
    control->setFont(font);
    // The font's colour, as the layouts give their edits navy text.
    QPalette palette = control->palette();
    palette.setColor(QPalette::Text, Qt::darkBlue);
    palette.setColor(QPalette::WindowText, Qt::darkBlue);
    // Base is made yellow only so the check can tell the two kinds of colour apart. Text and
    // WindowText count as the font's colour and must survive the replacement, while the control's
    // own background must not.
    palette.setColor(QPalette::Base, Qt::yellow);
    control->setPalette(palette);
    return control;
}

// Every replaced control must show the geometry and point size Placed gave it, the navy text
// colours, a Base other than yellow, and an empty object name.
void ExpectPlacedLikeTheLayout(QWidget* Control) {
    EXPECT_EQ(Control->geometry(), QRect(12, 34, 110, 26));
    EXPECT_EQ(Control->font().pointSize(), 11);
    EXPECT_EQ(Control->palette().color(QPalette::Text), QColor(Qt::darkBlue));
    EXPECT_EQ(Control->palette().color(QPalette::WindowText), QColor(Qt::darkBlue));
    // The control's own colour is not the font's.
    EXPECT_NE(Control->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_TRUE(Control->objectName().isEmpty());
}

TEST(ReplaceControl, NullAndOtherKindsStayAsTheyAre) {
    QWidget window;
    QWidget* none = nullptr;
    // A null field is passed by reference and must come back still null, without a throw.
    ReplaceControl(none);
    EXPECT_EQ(none, nullptr);
    QLabel* label = Placed<QLabel>(&window, "LName");
    QLabel* before = label;
    // A QLabel has no replacement, so both the pointer and the object name stay as they were.
    ReplaceControl(label);
    EXPECT_EQ(label, before);
    EXPECT_EQ(label->objectName(), "LName");
}

TEST(ReplaceControl, PushButtonKeepsCaptionStateAndClickButNotNameHintOrDefault) {
    QWidget window;
    QPushButton* button = Placed<QPushButton>(&window, "BOK");
    // The doubled ampersand is compared literally afterwards, so the caption must be copied as the
    // raw text.
    button->setText("Zapisz && wyjdź");
    button->setToolTip("hint");
    button->setDefault(true);
    button->setEnabled(false);
    // A dynamic property on the old button that the replacement must still read as true.
    button->setProperty("Cancel", true);
    int clicks = 0;
    Events(button)->OnClick = [&](QObject* Sender) {
        ++clicks;
        // Sender must be the replacement, so the click handler has to reach the new button.
        EXPECT_TRUE(qobject_cast<TXovButton*>(Sender));
    };
    ReplaceControl(button);
    auto* own = qobject_cast<TXovButton*>(button);
    ASSERT_NE(own, nullptr);
    ExpectPlacedLikeTheLayout(own);
    EXPECT_EQ(own->text(), "Zapisz && wyjdź");
    EXPECT_FALSE(own->isEnabled());
    EXPECT_TRUE(own->toolTip().isEmpty());
    EXPECT_FALSE(own->isDefault());
    EXPECT_TRUE(own->property("Cancel").toBool());
    EXPECT_FALSE(own->Flat());
    // The disabled state was carried over, and a disabled button takes no mouse click, so it is
    // enabled before the click.
    own->setEnabled(true);
    window.show();
    QTest::mouseClick(own, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    // Only one push button remains under the window, so the old button and its replacement do not
    // stand side by side.
    EXPECT_EQ(window.findChildren<QPushButton*>().size(), 1);
}

// The replacement has no object name, so no later translation reaches it, but people and tests still
// find it by the component name of the control it replaced, also when it is replaced again.
TEST(ReplaceControl, AReplacementIsFoundByTheComponentNameItReplaced) {
    QWidget window;
    auto* panel = new QWidget(&window);
    panel->setObjectName("Panel");
    QLineEdit* edit = Placed<QLineEdit>(panel, "EFilter");
    // The field now holds the TXovEdit, which has an empty object name while ComponentName still
    // reports the replaced control's name.
    ReplaceControl(edit);
    EXPECT_TRUE(edit->objectName().isEmpty());
    EXPECT_EQ(ComponentName(edit), "EFilter");
    EXPECT_EQ(FindComponent<TXovEdit>(&window, "EFilter"), edit);
    // FindComponent matches the type as well as the name, so the right name with the wrong type
    // gives null.
    EXPECT_EQ(FindComponent<QPushButton>(&window, "EFilter"), nullptr) << "no TXovEdit is a push button";
    EXPECT_EQ(FindComponent(&window, "Panel"), panel);
    EXPECT_EQ(FindComponent(&window, "Missing"), nullptr);
    // Replacing the edit a second time must keep the same component name, and the edit must still
    // be found under it.
    ReplaceControl(edit);
    EXPECT_EQ(ComponentName(edit), "EFilter");
    EXPECT_EQ(FindComponent(&window, "EFilter"), edit);
}

TEST(ReplaceControl, SpeedButtonBecomesAFlatButtonWithoutTabStopThatKeepsItsHint) {
    QWidget window;
    QToolButton* tool = Placed<QToolButton>(&window, "SBRefresh");
    tool->setText("R");
    tool->setToolTip("Odśwież");
    tool->setFocusPolicy(Qt::StrongFocus);
    int clicks = 0;
    Events(tool)->OnClick = [&](QObject*) { ++clicks; };
    // The field is typed as QAbstractButton so it can hold the TXovButton. A field typed
    // QToolButton is refused, as the next test shows.
    QAbstractButton* field = tool;
    ReplaceControl(field);
    auto* own = qobject_cast<TXovButton*>(field);
    ASSERT_NE(own, nullptr);
    ExpectPlacedLikeTheLayout(own);
    // The replacement is flat and takes no focus, even though StrongFocus was set above. Unlike
    // the push button, it keeps its tooltip.
    EXPECT_TRUE(own->Flat());
    EXPECT_EQ(own->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(own->toolTip(), "Odśwież");
    own->click();
    EXPECT_EQ(clicks, 1);
}

TEST(ReplaceControl, AFieldThatCannotHoldTheReplacementIsRefusedBeforeAnyChange) {
    QWidget window;
    QToolButton* tool = Placed<QToolButton>(&window, "SBRefresh");
    QToolButton* before = tool;
    // The refusal must come before anything changes: afterwards the field, the control and its
    // name are all checked unchanged.
    EXPECT_THROW(ReplaceControl(tool), std::logic_error);
    EXPECT_EQ(tool, before);
    EXPECT_EQ(tool->objectName(), "SBRefresh");
}

TEST(ReplaceControl, EditKeepsTextModesAndItsHandlers) {
    QWidget window;
    QLineEdit* edit = Placed<QLineEdit>(&window, "EPassword");
    edit->setText("sekret");
    edit->setAlignment(Qt::AlignCenter);
    edit->setEchoMode(QLineEdit::Password);
    edit->setReadOnly(true);
    int changes = 0, keys = 0;
    Events(edit)->OnChange = [&](QObject*) { ++changes; };
    Events(edit)->OnKeyDown = [&](QObject*, QKeyEvent*) {
        ++keys;
        return false;
    };
    ReplaceControl(edit);
    auto* own = qobject_cast<TXovEdit*>(edit);
    ASSERT_NE(own, nullptr);
    ExpectPlacedLikeTheLayout(own);
    EXPECT_EQ(own->text(), "sekret");
    EXPECT_EQ(own->alignment(), Qt::AlignCenter);
    EXPECT_EQ(own->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(own->isReadOnly());
    // Read-only was carried over. Clearing it here keeps the edit in its ordinary state for the
    // setText and key press below.
    own->setReadOnly(false);
    own->setText("nowy");
    // A setText by code fires OnChange once, so the replacement reports changes made by code as
    // well as by typing.
    EXPECT_EQ(changes, 1);
    QTest::keyClick(own, Qt::Key_A);
    // The key press reached OnKeyDown, so that handler moved to the replacement too.
    EXPECT_EQ(keys, 1);
}

TEST(ReplaceControl, MemoKeepsTextScrollBarsAndTabs) {
    QWidget window;
    QPlainTextEdit* memo = Placed<QPlainTextEdit>(&window, "MNote");
    memo->setPlainText("linia 1\nlinia 2");
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setTabChangesFocus(true);
    ReplaceControl(memo);
    auto* own = qobject_cast<TXovMemo*>(memo);
    ASSERT_NE(own, nullptr);
    ExpectPlacedLikeTheLayout(own);
    EXPECT_EQ(own->toPlainText(), "linia 1\nlinia 2");
    EXPECT_EQ(own->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Tab-changes-focus must be copied, or Tab would type a tab character into the memo instead of
    // moving on.
    EXPECT_TRUE(own->tabChangesFocus());
}

TEST(ReplaceControl, CheckBoxAndRadioKeepCaptionButNotTheCheck) {
    QWidget window;
    QCheckBox* box = Placed<QCheckBox>(&window, "CBRememberMe");
    box->setText("Zapamiętaj mnie");
    box->setChecked(true);
    QRadioButton* radio = Placed<QRadioButton>(&window, "RBYes");
    radio->setText("Tak");
    ReplaceControl(box);
    ReplaceControl(radio);
    ASSERT_NE(qobject_cast<TXovCheckBox*>(box), nullptr);
    ASSERT_NE(qobject_cast<TXovRadioButton*>(radio), nullptr);
    ExpectPlacedLikeTheLayout(box);
    EXPECT_EQ(box->text(), "Zapamiętaj mnie");
    // The check state is not carried over: the box was checked before and is unchecked after.
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(radio->text(), "Tak");
}

TEST(ReplaceControl, CheckBoxClickFollowsTheCheckAlsoWhenSetByCode) {
    QWidget window;
    QCheckBox* box = Placed<QCheckBox>(&window, "CBListAutoRefresh");
    QRadioButton* yes = Placed<QRadioButton>(&window, "RBYes");
    QRadioButton* no = Placed<QRadioButton>(&window, "RBNo");
    int boxClicks = 0, radioClicks = 0;
    Events(box)->OnClick = [&](QObject*) { ++boxClicks; };
    Events(yes)->OnClick = [&](QObject*) { ++radioClicks; };
    Events(no)->OnClick = [&](QObject*) { ++radioClicks; };
    ReplaceControl(box);
    ReplaceControl(yes);
    ReplaceControl(no);
    // Setting the check by code fires OnClick on the replacement once per change. True and then
    // false give 2, and the mouse click below makes 3.
    box->setChecked(true);
    box->setChecked(false);
    EXPECT_EQ(boxClicks, 2);
    window.show();
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(boxClicks, 3);
    yes->setChecked(true);
    no->setChecked(true);
    // The count is 2, one per setChecked(true) call, even though checking no unchecks its sibling
    // yes.
    EXPECT_EQ(radioClicks, 2);
}

TEST(ReplaceControl, ListViewTakesTheDataSourceAndTheColumnClickHandler) {
    QWidget window;
    QTableView* view = Placed<QTableView>(&window, "ListView");
    // The model is a child of the old view. The replacement must take over both the model and its
    // ownership, so the model's lifetime follows the new view.
    auto* model = new QStandardItemModel(4, 3, view);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setShowGrid(false);
    int clickedColumn = -1;
    Events(view)->OnColumnClick = [&](QObject*, int Column) { clickedColumn = Column; };
    int selectedRow = -1;
    Events(view)->OnSelectItem = [&](QObject*, int Row, bool) { selectedRow = Row; };
    ReplaceControl(view);
    auto* own = qobject_cast<TXovListView*>(view);
    ASSERT_NE(own, nullptr);
    ExpectPlacedLikeTheLayout(own);
    EXPECT_EQ(own->model(), model);
    EXPECT_EQ(model->parent(), own);
    EXPECT_EQ(own->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_FALSE(own->showGrid());
    // Emitting the header's signal directly stands in for a click on column 2, so OnColumnClick is
    // reached without showing the window.
    emit own->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(clickedColumn, 2);
    // Moving the current index to row 3 must fire OnSelectItem with that row.
    own->setCurrentIndex(model->index(3, 0));
    EXPECT_EQ(selectedRow, 3);
}

TEST(ReplaceControl, LineFrameBecomesABevel) {
    QWidget window;
    QFrame* line = Placed<QFrame>(&window, "Bevel1");
    line->setFrameShape(QFrame::HLine);
    QFrame* panel = Placed<QFrame>(&window, "Panel");
    panel->setFrameShape(QFrame::StyledPanel);
    QFrame* keptPanel = panel;
    // Only the horizontal line becomes a bevel. The StyledPanel frame keeps its pointer.
    ReplaceControl(line);
    ReplaceControl(panel);
    EXPECT_NE(qobject_cast<TXovBevel*>(line), nullptr);
    EXPECT_EQ(panel, keptPanel);
}

TEST(ReplaceControl, KeepsTheTabSequenceAndThePlaceInTheLayout) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QLineEdit* first = Placed<QLineEdit>(&window, "EFirst");
    QLineEdit* middle = Placed<QLineEdit>(&window, "EMiddle");
    QLineEdit* last = Placed<QLineEdit>(&window, "ELast");
    for (QWidget* w : {first, middle, last})
        layout->addWidget(w);
    QWidget::setTabOrder(first, middle);
    QWidget::setTabOrder(middle, last);
    // The replacement must take the middle edit's index 1 in the layout and its place between
    // first and last in the focus chain.
    ReplaceControl(middle);
    EXPECT_EQ(layout->indexOf(middle), 1);
    EXPECT_EQ(first->nextInFocusChain(), middle);
    EXPECT_EQ(middle->nextInFocusChain(), last);
}

} // namespace
