// The window base class: centring, finding the enclosing window, ownership and class-name recognition.
#include "baseform.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// TDerivedForm adds nothing to TBaseForm; it gives IsOfClassName an object of a class below
// TBaseForm to check.
class TDerivedForm : public TBaseForm {
public:
    using TBaseForm::TBaseForm;
};

TEST(BaseForm, CenterOnDesktopCentresAndKeepsTheLeftEdgeOnTheDesktop) {
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    TBaseForm form;
    form.resize(201, 101);
    form.CenterOnDesktop();
    // The odd sizes show integer halving: 201 / 2 is 100, so on a desktop 1920 wide starting at 0
    // the form's left edge is at 860.
    EXPECT_EQ(form.x(), desktop.width() / 2 + desktop.left() - 201 / 2);
    EXPECT_EQ(form.y(), desktop.height() / 2 + desktop.top() - 101 / 2);
    EXPECT_EQ(form.size(), QSize(201, 101));
    // A form larger than the desktop would be centred off its top-left corner, so it is placed at
    // the corner instead.
    form.resize(desktop.width() + 300, desktop.height() + 300);
    form.CenterOnDesktop();
    EXPECT_EQ(form.pos(), desktop.topLeft());
}

TEST(BaseForm, FindParentFormWalksUpFromTheParent) {
    TBaseForm form;
    auto* panel = new QWidget(&form);
    auto* label = new QLabel(panel);
    // The label's enclosing window is found two levels up, past the plain panel.
    EXPECT_EQ(form.FindParentForm(label), &form);
    EXPECT_EQ(form.FindParentBaseForm(label), &form);
    // The given control itself is not tested.
    EXPECT_EQ(form.FindParentForm(&form), nullptr);
    EXPECT_EQ(form.FindParentForm(nullptr), nullptr);
    QWidget plain;
    auto* inPlain = new QLabel(&plain);
    // FindParentForm accepts any top-level widget, while FindParentBaseForm accepts only a
    // TBaseForm.
    EXPECT_EQ(form.FindParentForm(inPlain), &plain);
    EXPECT_EQ(form.FindParentBaseForm(inPlain), nullptr);
}

TEST(BaseForm, RecognisedByTheClassNameUpTheChain) {
    TDerivedForm derived;
    QWidget plain;
    EXPECT_TRUE(IsOfClassName(&derived, "TBaseForm"));
    EXPECT_TRUE(IsOfClassName(&derived, "QWidget"));
    // The class-name match is case-sensitive, and nullptr never matches.
    EXPECT_FALSE(IsOfClassName(&derived, "tbaseform"));
    EXPECT_FALSE(IsOfClassName(&plain, "TBaseForm"));
    EXPECT_FALSE(IsOfClassName(nullptr, "TBaseForm"));
}

TEST(BaseForm, OwnerListsItsWindowsThenItsChildrenAndForgetsFreedWindows) {
    QObject app;
    auto* child = new QObject(&app);
    auto* first = new TBaseForm(&app);
    auto* second = new TBaseForm(&app);
    // TBaseForm children come first in creation order, then the other children; deleting a form
    // removes it from the list.
    EXPECT_EQ(OwnedComponents(&app), (QObjectList{first, second, child}));
    delete first;
    EXPECT_EQ(OwnedComponents(&app), (QObjectList{second, child}));
    delete second;
    EXPECT_EQ(OwnedComponents(&app), QObjectList{child});
}

TEST(BaseForm, PopupParentIsTheWindowsTransientParent) {
    TBaseForm opener;
    TBaseForm popup;
    opener.show();
    // The transient parent is checked on the native window, which exists only after show().
    popup.InitializeDynamicPopup(&opener);
    EXPECT_EQ(popup.PopupMode(), TBaseForm::pmExplicit);
    popup.show();
    ASSERT_NE(popup.windowHandle(), nullptr);
    EXPECT_EQ(popup.windowHandle()->transientParent(), opener.windowHandle());
    popup.UninitializeDynamicPopup();
    EXPECT_EQ(popup.PopupParent(), nullptr);
    EXPECT_EQ(popup.windowHandle()->transientParent(), nullptr);
}

TEST(BaseForm, MakeActiveRestoresAMinimisedWindowToItsFormerState) {
    // Both a normal and a maximised window are minimised, then MakeActive must restore each to the
    // state it had before.
    for (bool maximised : {false, true}) {
        TBaseForm form;
        form.resize(200, 100);
        if (maximised)
            form.showMaximized();
        else
            form.show();
        form.showMinimized();
        ASSERT_TRUE(form.isMinimized());
        form.MakeActive();
        EXPECT_FALSE(form.isMinimized());
        EXPECT_EQ(form.isMaximized(), maximised);
        EXPECT_TRUE(form.isVisible());
    }
}

TEST(BaseForm, TagsAreZeroUntilSet) {
    QLabel label;
    // An untouched widget has tag 0; SetComponentTag then stores the given value.
    EXPECT_EQ(ComponentTag(&label), 0);
    SetComponentTag(&label, 1204);
    EXPECT_EQ(ComponentTag(&label), 1204);
}

} // namespace
