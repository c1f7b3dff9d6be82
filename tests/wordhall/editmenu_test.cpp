// The edit menu: its items, and which commands it enables for the focused control.
#include "editmenu.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window with one line edit and one drop-down list, shown and active so that focus is real.
class EditMenuTest : public ::testing::Test {
protected:
    // Focus only moves inside an active window, so setup waits for activation and fails the test
    // if it never comes.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        edit = new QLineEdit(u"Zażółć gęślą"_qs, &window);
        list = new QComboBox(&window);
        list->addItems({u"jeden"_qs, u"dwa"_qs});
        layout->addWidget(edit);
        layout->addWidget(list);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Processing events lets the focus change take effect before it is checked.
    void Focus(QWidget* widget) {
        widget->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(widget->hasFocus());
    }
    struct Enabled {
        bool selectAll, copy, cut, paste, del;
        bool operator==(const Enabled&) const = default;
    };
    // Collects the enabled state of the five command items in a fixed order, so one comparison
    // covers them all.
    static Enabled EnabledOf(const TEditMenu& menu) {
        return {menu.FSelectAll->isEnabled(), menu.FCopy->isEnabled(), menu.FCut->isEnabled(), menu.FPaste->isEnabled(),
                menu.FDelete->isEnabled()};
    }

    QWidget window;
    QLineEdit* edit = nullptr;
    QComboBox* list = nullptr;
};

// Constructed with false, the menu builds six actions in order. The second is a separator named
// N1. The captions are Polish with & accelerators. Copy has Ctrl+C, while Delete has no shortcut.
TEST(EditMenuItemsTest, BuildsTheNamedPolishItemsWhereThePlatformHasNoEditMenus) {
    TEditMenu menu(nullptr, false);
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 6);
    const char* names[] = {"SelectAll", "N1", "Copy", "Cut", "Paste", "Delete"};
    const QString captions[] = {u"&Zaznacz wszystko"_qs, QString(),    u"&Kopiuj"_qs,
                                u"&Wytnij"_qs,           u"W&klej"_qs, u"&Usuń"_qs};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(actions[i]->objectName(), QLatin1String(names[i]));
        EXPECT_EQ(actions[i]->text(), captions[i]);
    }
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(menu.FCopy->shortcut(), QKeySequence(u"Ctrl+C"_qs));
    EXPECT_TRUE(menu.FDelete->shortcut().isEmpty());
    EXPECT_TRUE(menu.FAutoEnable);
    EXPECT_STREQ(menu.metaObject()->className(), "TEditMenu");
}

// GetEditMenu returns the same object on each call. Here, where IsWindows7 reports true, that menu
// has no actions and does not auto-enable. Attaching it leaves a line edit's default context menu
// policy in place.
TEST(EditMenuItemsTest, StaysEmptyWhereThePlatformBringsItsOwn) {
    EXPECT_TRUE(TEditMenu::IsWindows7());
    TEditMenu* shared = Editmenu::GetEditMenu();
    EXPECT_EQ(shared, Editmenu::GetEditMenu());
    EXPECT_TRUE(shared->actions().isEmpty());
    EXPECT_FALSE(shared->FAutoEnable);
    QLineEdit edit;
    TEditMenu::AttachToControls(&edit);
    EXPECT_EQ(edit.contextMenuPolicy(), Qt::DefaultContextMenu);
}

// DoPopup sets enablement from the focused control. A read-only edit with a selection, with text
// on the clipboard, still allows only Select All and Copy.
TEST_F(EditMenuTest, AReadOnlyEditWithASelectionMayOnlyBeCopiedAndSelected) {
    edit->setReadOnly(true);
    Focus(edit);
    edit->setSelection(0, 3);
    QApplication::clipboard()->setText(u"schowek"_qs);
    TEditMenu menu(nullptr, false);
    menu.DoPopup();
    EXPECT_EQ(EnabledOf(menu), (Enabled{true, true, false, false, false}));
}

// Copy, Cut and Delete need a selection, and Paste needs text on the clipboard. With neither
// present, only Select All stays enabled.
TEST_F(EditMenuTest, AnEditableEditEnablesEverythingThatApplies) {
    Focus(edit);
    edit->setSelection(0, 3);
    QApplication::clipboard()->setText(u"schowek"_qs);
    TEditMenu menu(nullptr, false);
    menu.DoPopup();
    EXPECT_EQ(EnabledOf(menu), (Enabled{true, true, true, true, true}));
    edit->deselect();
    QApplication::clipboard()->clear();
    menu.DoPopup();
    EXPECT_EQ(EnabledOf(menu), (Enabled{true, false, false, false, false}));
}

// A combo box that is not editable counts as read-only, so the editing commands stay off while
// Select All remains.
TEST_F(EditMenuTest, ADropDownListIsReadOnly) {
    Focus(list);
    QApplication::clipboard()->setText(u"schowek"_qs);
    TEditMenu menu(nullptr, false);
    menu.DoPopup();
    EXPECT_FALSE(menu.FCut->isEnabled());
    EXPECT_FALSE(menu.FDelete->isEnabled());
    EXPECT_FALSE(menu.FPaste->isEnabled());
    EXPECT_TRUE(menu.FSelectAll->isEnabled());
}

// Commands act on whatever FindFocusedControl returns, with or without a window to search. Copying
// the first seven characters and deleting them leaves "gęślą". Pasting at the end appends them.
// Cutting the first five then leaves the pasted part and puts "gęślą" on the clipboard.
TEST_F(EditMenuTest, CommandsActOnTheFocusedEdit) {
    Focus(edit);
    TEditMenu menu(nullptr, false);
    EXPECT_EQ(TEditMenu::FindFocusedControl(), edit);
    EXPECT_EQ(TEditMenu::FindFocusedControl(&window), edit);
    menu.SelectAllClick();
    EXPECT_EQ(edit->selectedText(), edit->text());
    edit->setSelection(0, 7);
    menu.CopyClick();
    EXPECT_EQ(QApplication::clipboard()->text(), u"Zażółć "_qs);
    menu.DeleteClick();
    EXPECT_EQ(edit->text(), u"gęślą"_qs);
    edit->setCursorPosition(edit->text().size());
    menu.PasteClick();
    EXPECT_EQ(edit->text(), u"gęśląZażółć "_qs);
    edit->setSelection(0, 5);
    menu.CutClick();
    EXPECT_EQ(edit->text(), u"Zażółć "_qs);
    EXPECT_EQ(QApplication::clipboard()->text(), u"gęślą"_qs);
}

} // namespace
