// The profiles tree: filling from an account, selecting without firing OnChange, the user's selection,
// the row height by density and the selected row's colours.
#include "customwndtemplate.h"
#include "densityguard.h"
#include "palette.h"
#include "profilestreeframe.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <vector>

using namespace Xovdataspace;

namespace {

class ProfilesTree : public ::testing::Test {
protected:
    void SetUp() override {
        FAccount.Login = "jan";
        for (const char* name : {"Drogi", "Mosty", "Tunele"}) {
            TSearchProfile* profile = FAccount.Profiles->AddNewItem();
            profile->Name = QString::fromUtf8(name);
        }
        FFrame.resize(202, 355);
        FFrame.OnChange = [this](QObject* Sender) {
            ++FChanges;
            EXPECT_EQ(&FFrame, Sender);
        };
        FFrame.Account = &FAccount;
    }

    TSearchProfile* Profile(int Index) const { return FAccount.Profiles->GetItem(Index); }
    QTreeWidgetItem* Root() const { return FFrame.TreeView->topLevelItem(0); }

    TDensityGuard FDensity{96};
    TUserAccount FAccount;
    TProfilesTreeFrame FFrame;
    int FChanges = 0;
};

TEST_F(ProfilesTree, FillShowsTheAccountAndItsProfilesExpandedWithNothingSelected) {
    FFrame.Fill();
    ASSERT_EQ(1, FFrame.TreeView->topLevelItemCount());
    EXPECT_EQ("jan", Root()->text(0));
    ASSERT_EQ(3, Root()->childCount());
    EXPECT_EQ("Mosty", Root()->child(1)->text(0));
    EXPECT_TRUE(Root()->isExpanded());
    EXPECT_TRUE(FFrame.TreeView->selectedItems().isEmpty());
    EXPECT_EQ(nullptr, FFrame.GetSelectedProfile());
    EXPECT_EQ(0, FChanges);
    // A second fill starts over.
    FFrame.Fill();
    EXPECT_EQ(1, FFrame.TreeView->topLevelItemCount());
    EXPECT_EQ(3, Root()->childCount());
}

TEST_F(ProfilesTree, AnAccountWithoutProfilesShowsTheRootAlone) {
    TUserAccount empty;
    empty.Login = "ewa";
    FFrame.Account = &empty;
    FFrame.Fill();
    ASSERT_EQ(1, FFrame.TreeView->topLevelItemCount());
    EXPECT_EQ(0, Root()->childCount());
    FFrame.Account = nullptr;
}

TEST_F(ProfilesTree, SelectingByCodeNeverFiresOnChange) {
    FFrame.Fill();
    FFrame.SelectProfile(Profile(2));
    EXPECT_EQ(Profile(2), FFrame.GetSelectedProfile());
    // A profile not in the tree leaves the selection as it was.
    TSearchProfile stranger;
    FFrame.SelectProfile(&stranger);
    EXPECT_EQ(Profile(2), FFrame.GetSelectedProfile());
    // None selects the account's node, which stands for no profile.
    FFrame.SelectProfile(nullptr);
    EXPECT_EQ(Root(), FFrame.TreeView->currentItem());
    EXPECT_EQ(nullptr, FFrame.GetSelectedProfile());
    EXPECT_EQ(Profile(1), FFrame.NodeProfile(FFrame.FindNode(Root(), Profile(1))));
    EXPECT_EQ(nullptr, FFrame.FindNode(Root(), &stranger));
    FFrame.Clear();
    EXPECT_EQ(0, FFrame.TreeView->topLevelItemCount());
    // On an empty tree nothing happens.
    FFrame.SelectProfile(Profile(0));
    EXPECT_EQ(0, FChanges);
}

// What the handler of OnChange reads, each time the user changes the selection: the new one, never the
// one before it, also for a mouse click (which moves the current node before the selection) and for
// clearing the selection with Ctrl.
TEST_F(ProfilesTree, TheUsersSelectionFiresOnChangeWithTheNewSelection) {
    FFrame.Fill();
    FFrame.SelectProfile(Profile(0));
    FFrame.show();
    std::vector<TSearchProfile*> seen;
    FFrame.OnChange = [&](QObject*) { seen.push_back(FFrame.GetSelectedProfile()); };
    const auto click = [this](QTreeWidgetItem* Node, Qt::KeyboardModifiers Modifiers = {}) {
        QTest::mouseClick(FFrame.TreeView->viewport(), Qt::LeftButton, Modifiers,
                          FFrame.TreeView->visualItemRect(Node).center());
    };

    click(Root()->child(1));
    click(Root()->child(2));
    click(Root());
    click(Root()->child(2));
    click(Root()->child(2), Qt::ControlModifier);
    QTest::keyClick(FFrame.TreeView, Qt::Key_Up);
    QTest::keyClick(FFrame.TreeView, Qt::Key_Down);
    QTest::keyClick(FFrame.TreeView, Qt::Key_Space, Qt::ControlModifier);
    QTest::keyClick(FFrame.TreeView, Qt::Key_Space, Qt::ControlModifier);
    // A click on the node already selected changes nothing.
    click(Root()->child(2));

    const std::vector<TSearchProfile*> expected{Profile(1), Profile(2), nullptr, Profile(2), nullptr,
                                                Profile(1), Profile(2), nullptr, Profile(2)};
    EXPECT_EQ(expected, seen);
    EXPECT_EQ(Profile(2), FFrame.GetSelectedProfile());
}

TEST_F(ProfilesTree, RowHeightFollowsTheDensity) {
    for (const int ppi : {96, 120, 144}) {
        TDensityGuard density(ppi);
        TProfilesTreeFrame frame;
        frame.resize(300, 300);
        frame.Account = &FAccount;
        frame.Fill();
        frame.show();
        EXPECT_EQ(ppi * 25 / 96, frame.TreeView->visualItemRect(frame.TreeView->topLevelItem(0)).height()) << ppi;
    }
}

TEST_F(ProfilesTree, TheSelectedRowIsWhiteOnBlueAlsoWithoutTheFocus) {
    FFrame.Fill();
    FFrame.SelectProfile(Profile(1));
    FFrame.show();
    ASSERT_FALSE(FFrame.TreeView->hasFocus());
    const QImage image = FFrame.TreeView->viewport()->grab().toImage();
    const QRect selected = FFrame.TreeView->visualItemRect(Root()->child(1));
    const QRect other = FFrame.TreeView->visualItemRect(Root()->child(0));
    // The full row, also left of the indented text.
    EXPECT_EQ(QColor(Visualizationconst::BtnFaceDown), image.pixelColor(1, selected.center().y()));
    EXPECT_EQ(QColor(Visualizationconst::BtnFaceDown), image.pixelColor(image.width() - 2, selected.center().y()));
    EXPECT_EQ(QColor(Qt::white), image.pixelColor(1, other.center().y()));
    // The text is drawn in white on the selected row and in black on the others.
    bool white = false, black = false;
    for (int x = selected.left(); x < image.width(); ++x) {
        white = white || image.pixelColor(x, selected.center().y()) == QColor(Qt::white);
        black = black || image.pixelColor(x, other.center().y()) == QColor(Qt::black);
    }
    EXPECT_TRUE(white);
    EXPECT_TRUE(black);
}

class TTreeHostWnd : public TCustomWndTemplate {
public:
    void ReplaceControls() override {}
};

TEST_F(ProfilesTree, TheBorderFollowsTheWindowsState) {
    TTreeHostWnd window;
    auto* frame = new TProfilesTreeFrame(window.FormContent);
    frame->PaintBorder();
    EXPECT_EQ(QColor(Visualizationconst::WndContentBorderInactive), frame->palette().color(QPalette::Window));
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    frame->PaintBorder();
    EXPECT_EQ(QColor(Visualizationconst::WndContentBorderActive), frame->palette().color(QPalette::Window));
    // The frame's colour shows as a line along the top and the right of the tree.
    frame->resize(100, 100);
    EXPECT_EQ(QRect(0, 1, 99, 99), frame->TreeView->geometry());
}

} // namespace
