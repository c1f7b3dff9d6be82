// The filters window: the mapping of every stored filter value to its chooser and back, clearing,
// cancelling, and the order the Tab key walks.
#include "comboframe.h"
#include "dialogtesting.h"
#include "documenttexts.h"
#include "offerfilterswnd.h"
#include "settings.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Each case gets a fresh window, so chooser indexes and focus left by one case never reach the
// next. The stored filters it reads and writes are reached through Settings().
class OfferFilters : public DialogTest {
protected:
    // ReplaceControls runs right after construction, so the choosers and buttons the cases use
    // exist before any case touches them.
    void SetUp() override {
        DialogTest::SetUp();
        FWnd = std::make_unique<TOfferFiltersWnd>();
        FWnd->ReplaceControls();
    }
    // The window is destroyed before the base fixture's own tear-down, the reverse of the order
    // SetUp built them in.
    void TearDown() override {
        FWnd.reset();
        DialogTest::TearDown();
    }
    std::unique_ptr<TOfferFiltersWnd> FWnd;
};

// The chooser index a stored value shows, and the value stored back from it.
struct Mapping {
    int Index;
    int StoredBack;
};

// The category chooser has no entry for 6, so values after the gap sit one index lower. For
// example, 3 shows index 3 and 8 shows index 7. The values 0, 6 and 10–255 show index 0, the
// "(wszystkie)" entry, and store back as 0.
Mapping CategoryMapping(int Value) {
    if (Value >= 1 && Value <= 5)
        return {Value, Value};
    if (Value >= 7 && Value <= 9)
        return {Value - 1, Value};
    return {0, 0};
}

TEST_F(OfferFilters, EveryStoredValueShowsAndStoresBackAsItShould) {
    // Every byte value is tried, so values outside each chooser's range are checked to fall back
    // to index 0 rather than to an index past the list's end.
    for (int value = 0; value <= 255; ++value) {
        Settings()->FCategoryFilter = uint8_t(value);
        Settings()->FRegionFilter = uint8_t(value);
        Settings()->FStatusFilter = uint8_t(value);
        FWnd->LoadFilters();
        const Mapping category = CategoryMapping(value);
        // Regions map one to one onto indexes 1–16, which with the index-0 entry makes the 17
        // items the next test expects; status has only 1 and 2.
        const Mapping region = value >= 1 && value <= 16 ? Mapping{value, value} : Mapping{0, 0};
        const Mapping status = value == 1 || value == 2 ? Mapping{value, value} : Mapping{0, 0};
        EXPECT_EQ(category.Index, FWnd->CategoryFrame->ItemIndex) << value;
        EXPECT_EQ(region.Index, FWnd->RegionFrame->ItemIndex) << value;
        EXPECT_EQ(status.Index, FWnd->StatusFrame->ItemIndex) << value;
        FWnd->StoreFilters();
        EXPECT_EQ(category.StoredBack, Settings()->FCategoryFilter) << value;
        EXPECT_EQ(region.StoredBack, Settings()->FRegionFilter) << value;
        EXPECT_EQ(status.StoredBack, Settings()->FStatusFilter) << value;
    }
}

TEST_F(OfferFilters, NoChoiceStoresAll) {
    Settings()->FCategoryFilter = 3;
    Settings()->FRegionFilter = 3;
    Settings()->FStatusFilter = 2;
    // Index -1 means nothing is chosen, and it must store 0 just as the index-0 entry does.
    for (TComboFrame* frame : {FWnd->CategoryFrame, FWnd->RegionFrame, FWnd->StatusFrame})
        frame->SetItemIndex(-1);
    FWnd->StoreFilters();
    EXPECT_EQ(0, Settings()->FCategoryFilter);
    EXPECT_EQ(0, Settings()->FRegionFilter);
    EXPECT_EQ(0, Settings()->FStatusFilter);
}

TEST_F(OfferFilters, TheChoosersOfferTheNamedCategoriesRegionsAndStates) {
    QStringList categories{QStringLiteral("(wszystkie)")};
    // The expected list skips 6, matching the gap in CategoryMapping, so index i of this list is
    // the entry CategoryMapping sends a value to.
    for (int category : {1, 2, 3, 4, 5, 7, 8, 9})
        categories << Xovdataspace::OfferCategoryText(uint8_t(category));
    EXPECT_EQ(categories, FWnd->CategoryFrame->Items);
    EXPECT_FALSE(categories[1].isEmpty());
    ASSERT_EQ(17, FWnd->RegionFrame->Items.size());
    EXPECT_EQ(QString::fromUtf8("dolnośląskie"), FWnd->RegionFrame->Items[1]);
    EXPECT_EQ(QString::fromUtf8("łódzkie"), FWnd->RegionFrame->Items[5]);
    EXPECT_EQ(QString::fromUtf8("zachodnio-pomorskie"), FWnd->RegionFrame->Items[16]);
    EXPECT_EQ(QStringList({"(wszystkie)", "nieprzeczytane", "przeczytane"}), FWnd->StatusFrame->Items);
    // The chosen text shows on the chooser's button.
    Settings()->FRegionFilter = 12;
    FWnd->LoadFilters();
    EXPECT_EQ(QString::fromUtf8("śląskie"), FWnd->RegionFrame->Button->text());
}

TEST_F(OfferFilters, ClearingThenCancellingKeepsTheFilters) {
    Settings()->FCategoryFilter = 8;
    Settings()->FRegionFilter = 16;
    Settings()->FStatusFilter = 1;
    FWnd->LoadFilters();
    // Both ways out of the dialog, the Cancel button and Escape, are tried on the same loaded
    // filters.
    for (bool escape : {false, true}) {
        WhenModal([this, escape] {
            FWnd->BClear->click();
            EXPECT_EQ(0, FWnd->CategoryFrame->ItemIndex);
            EXPECT_EQ(0, FWnd->RegionFrame->ItemIndex);
            EXPECT_EQ(0, FWnd->StatusFrame->ItemIndex);
            if (escape)
                QTest::keyClick(FWnd.get(), Qt::Key_Escape);
            else
                FWnd->BCancel->click();
        });
        // Cancelling leaves the stored values as loaded before the dialog, even though the
        // choosers were cleared inside it.
        EXPECT_EQ(mrCancel, FWnd->ShowModal()) << escape;
        EXPECT_EQ(8, Settings()->FCategoryFilter);
        EXPECT_EQ(16, Settings()->FRegionFilter);
        EXPECT_EQ(1, Settings()->FStatusFilter);
    }
    WhenModal([this] {
        FWnd->BClear->click();
        FWnd->BOK->click();
    });
    ASSERT_EQ(mrOk, FWnd->ShowModal());
    // The test calls StoreFilters itself, so these zeros show that the choosers stayed cleared
    // after closing with OK.
    FWnd->StoreFilters();
    EXPECT_EQ(0, Settings()->FCategoryFilter);
    EXPECT_EQ(0, Settings()->FRegionFilter);
    EXPECT_EQ(0, Settings()->FStatusFilter);
}

TEST_F(OfferFilters, TabWalksTheChoosersThenTheButtons) {
    FWnd->LoadFilters();
    std::vector<QWidget*> walked;
    WhenModal([this, &walked] {
        walked.push_back(FWnd->focusWidget());
        // Six presses from the first focused widget pass the five stops and wrap once, which gives
        // the seven entries of expected. The loop ends early if focus is lost.
        for (int i = 0; i < 6 && FWnd->focusWidget(); ++i) {
            QTest::keyClick(FWnd->focusWidget(), Qt::Key_Tab);
            walked.push_back(FWnd->focusWidget());
        }
        FWnd->BCancel->click();
    });
    FWnd->ShowModal();
    const std::vector<QWidget*> expected{FWnd->CategoryFrame->Button,
                                         FWnd->RegionFrame->Button,
                                         FWnd->StatusFrame->Button,
                                         FWnd->BClear,
                                         FWnd->BOK,
                                         FWnd->BCancel,
                                         FWnd->CategoryFrame->Button};
    EXPECT_EQ(expected, walked);
}

} // namespace
