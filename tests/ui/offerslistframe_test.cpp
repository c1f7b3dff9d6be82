// The offers list frame as the user sees it: the rows' colours and fonts from grab(), the selection that
// follows its row through a sort, the phrase filter, the counters, the splitter, the views, the
// clipboard actions when the service refuses them, and the details window's rules.
#include "listframefixture.h"

#include "densityguard.h"
#include "offerviewframe.h"
#include "xovlistview.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>

using namespace Xovdataspace;

namespace {

// These helpers read the painted list: pixel colours from an offscreen grab, ink counts for the
// font weight, and points inside a row's last cell.
class ListFrame : public ListFrameTest {
protected:
    // grab() renders the viewport into an image, so the test reads the colours the delegate
    // actually painted.
    QImage Viewport() { return Frame->ListView->viewport()->grab().toImage(); }
    // A point inside the row's last column, right of any text.
    QPoint InRow(int Row) {
        const QRect rect = Frame->ListView->visualRect(Frame->Model()->index(Row, 4));
        return QPoint(rect.right() - 3, rect.center().y());
    }
    // Pixels darker than mid-grey inside the row's subject cell.
    int InkInSubject(const QImage& Image, int Row) {
        const QRect rect = Frame->ListView->visualRect(Frame->Model()->index(Row, 1));
        int ink = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                ink += qGray(Image.pixel(x, y)) < 128;
        return ink;
    }
    // The list paints a selection as focused only in the active window with focus; processEvents
    // delivers the activation and focus events first.
    void Activate() {
        QApplication::setActiveWindow(Frame.get());
        Frame->ListView->setFocus();
        QApplication::processEvents();
    }
};

// By default the rows are listed by descending id. Row 1 is id 3, which is read and regular, and
// row 2 is id 2, unread and bold. Odd and even row indexes get different backgrounds.
TEST_F(ListFrame, RowsArePaintedInTheListColours) {
    for (uint32_t id = 1; id <= 4; ++id)
        Data.Header(id, "Przetarg na roboty budowlane");
    Data.Profile->Offers->FindById(3)->IsRead = true;
    ShowData();
    ASSERT_EQ(ListedIds(), (std::vector<uint32_t>{4, 3, 2, 1}));
    Activate();
    Select(0);
    ASSERT_TRUE(Frame->ListView->hasFocus());
    QImage image = Viewport();
    EXPECT_EQ(image.pixel(InRow(0)), TOffersListDelegate::SelectedFocusedBack) << "selected, focused";
    EXPECT_EQ(image.pixel(InRow(1)), TOffersListDelegate::OddBack);
    EXPECT_EQ(image.pixel(InRow(2)), TOffersListDelegate::EvenBack);
    EXPECT_GT(InkInSubject(image, 2), InkInSubject(image, 1)) << "unread rows are bold";

    // Moving focus to a button leaves the selection in place but switches it to the unfocused
    // colour.
    Frame->SBRefreshOffers->setFocus();
    QApplication::processEvents();
    image = Viewport();
    EXPECT_EQ(image.pixel(InRow(0)), TOffersListDelegate::SelectedBack) << "selected in an unfocused list";

    // A move with no button pressed makes row 3 the hover row, which is painted with the same
    // colour as a selected row.
    QMouseEvent move(QEvent::MouseMove, InRow(3), Frame->ListView->viewport()->mapToGlobal(InRow(3)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Frame->ListView->viewport(), &move);
    EXPECT_EQ(Frame->HoverRow(), 3);
    EXPECT_EQ(Viewport().pixel(InRow(3)), TOffersListDelegate::SelectedBack) << "under the mouse";
    // Leave clears the hover row to -1, and row 3 returns to the odd-row background.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Frame->ListView->viewport(), &leave);
    EXPECT_EQ(Frame->HoverRow(), -1);
    EXPECT_EQ(Viewport().pixel(InRow(3)), TOffersListDelegate::OddBack);
}

// 40 rows start in descending id order, so row 0 is id 40 ("Żwirownia40"). Sorting by subject
// moves it near the end. The frame is shortened so the rows overflow, and the test checks that the
// selection is kept and scrolled into view.
TEST_F(ListFrame, TheSelectionFollowsItsRowThroughASort) {
    const char* subjects[] = {"Żwirownia", "Asfalt", "Łącznik", "Beton", "Most"};
    for (uint32_t id = 1; id <= 40; ++id)
        Data.Header(id, QString::fromUtf8(subjects[id % 5]) + QString::number(id));
    ShowData();
    Frame->resize(900, 400);
    Select(0); // id 40
    // The first click on a new column sorts ascending. A second click on the same column flips the
    // order, so "Ż" comes first.
    Frame->ListViewColumnClick(1);
    EXPECT_EQ(Frame->SortColumn(), 1);
    EXPECT_TRUE(Frame->SortAscending());
    auto* list = qobject_cast<TXovListView*>(Frame->ListView);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->SortColumn(), 1) << "the header shows the arrow";
    EXPECT_EQ(Frame->GetSelectedDocumentId(), 40u);
    const QModelIndex current = Frame->ListView->currentIndex();
    EXPECT_EQ(Frame->Model()->data(Frame->Model()->index(current.row(), 0)).toString(), QStringLiteral("40"));
    EXPECT_TRUE(Frame->ListView->viewport()->rect().intersects(Frame->ListView->visualRect(current)))
        << "scrolled into view";
    EXPECT_TRUE(Frame->Model()->data(Frame->Model()->index(0, 1)).toString().startsWith("Asfalt"));
    Frame->ListViewColumnClick(1);
    EXPECT_FALSE(Frame->SortAscending());
    EXPECT_TRUE(Frame->Model()->data(Frame->Model()->index(0, 1)).toString().startsWith(QString::fromUtf8("Żwir")));
    EXPECT_EQ(Frame->GetSelectedDocumentId(), 40u);
}

// The counter reads "unread / visible" in Polish. The filter button stays disabled while the edit
// is empty.
TEST_F(ListFrame, PhraseFilterEnterAndCounters) {
    Data.Header(1, "Budowa drogi");
    Data.Header(2, "Remont mostu");
    Data.Profile->Offers->FindById(2)->IsRead = true;
    ShowData();
    EXPECT_EQ(Frame->LReadInformation->text(), QStringLiteral("1 nieprzeczytanych / 2 widocznych"));
    EXPECT_FALSE(Frame->SBFilterOffers->isEnabled());

    // Return in the edit acts like the filter button; with nothing typed, no filter is set.
    QTest::keyClick(Frame->EFilterOffers, Qt::Key_Return);
    EXPECT_FALSE(Frame->PhraseFilter()) << "Enter in an empty edit filters nothing";
    EXPECT_EQ(ListedIds().size(), 2u);

    // "MOST" matches "Remont mostu" regardless of case. Typing is enough to enable the filter
    // button.
    QTest::keyClicks(Frame->EFilterOffers, "MOST");
    EXPECT_TRUE(Frame->SBFilterOffers->isEnabled());
    QTest::keyClick(Frame->EFilterOffers, Qt::Key_Return);
    EXPECT_EQ(ListedIds(), (std::vector<uint32_t>{2}));
    EXPECT_TRUE(Frame->SBUnfilterOffers->isEnabled());
    EXPECT_EQ(Frame->LReadInformation->text(), QStringLiteral("0 nieprzeczytanych / 1 widocznych"));

    Frame->EFilterOffers->setText("tunel");
    Frame->SBFilterOffersClick();
    EXPECT_TRUE(ListedIds().empty());
    EXPECT_EQ(Frame->LReadInformation->text(), QStringLiteral("0 nieprzeczytanych / 0 widocznych"));
    // Removing the filter lists both rows again but keeps the typed phrase in the edit.
    Frame->SBUnfilterOffersClick();
    EXPECT_EQ(ListedIds().size(), 2u);
    EXPECT_EQ(Frame->EFilterOffers->text(), QStringLiteral("tunel"));
}

// Frame->Profile is never set. The three entries are listed newest id first, although only entry 1
// has a document, and only entry 1 is read, so 2 of 3 are counted unread.
TEST_F(ListFrame, TheClipboardViewCountsWhatItShowsAlsoWithoutAProfile) {
    Data.Full(1, "Oferta", ListDay - 9);
    Data.Entry(1, 1)->IsRead = true;
    Data.Entry(2, 1);
    Data.Entry(3, 2);
    // The view is switched before the list is set, and RebuildList is called directly, so the
    // profile stays null.
    Frame->SBClipboard->click();
    Frame->ClipboardItems = Data.Account->Clipboard;
    Frame->RebuildList();
    EXPECT_EQ(ListedIds(), (std::vector<uint32_t>{3, 2, 1}));
    EXPECT_EQ(Frame->CountRows(), 3);
    EXPECT_EQ(Frame->CountUnreadRows(), 2);
    EXPECT_EQ(Frame->LReadInformation->text(), QStringLiteral("2 nieprzeczytanych / 3 widocznych"));
    EXPECT_TRUE(Frame->SBMarkAllAsRead->isEnabled());
}

// At first, the list takes half of the two panes' height. A split the user set must survive
// selection changes and UpdateControls.
TEST_F(ListFrame, TheUsersSplitSurvivesSelectionChanges) {
    Data.Header(1, "a");
    Data.Header(2, "b");
    ShowData();
    const int total = Frame->Splitter->sizes()[0] + Frame->Splitter->sizes()[1];
    EXPECT_NEAR(Frame->Splitter->sizes()[0], total / 2, 2) << "half of the free height at first";
    Frame->Splitter->setSizes({total - 150, 150});
    Select(0);
    Select(1);
    Frame->UpdateControls();
    EXPECT_EQ(Frame->Splitter->sizes()[1], 150);

    // The list-only layout hides the preview and swaps the dual-view button for the triple-view
    // one. Going back gives the list two fifths of the frame's height, not of the two panes.
    Frame->SBDualViewClick();
    EXPECT_EQ(Frame->Layout(), Offerslist::lyListOnly);
    EXPECT_TRUE(Frame->OfferViewFrame->isHidden());
    EXPECT_FALSE(Frame->SBDualView->isVisible());
    EXPECT_TRUE(Frame->SBTripleView->isVisible());
    Frame->SBTripleViewClick();
    EXPECT_FALSE(Frame->OfferViewFrame->isHidden());
    EXPECT_NEAR(Frame->Splitter->sizes()[0], Frame->height() * 2 / 5, 2);
}

// After results are sorted on column 2, switching to the clipboard falls back to column 0,
// descending. Column 1, chosen in the clipboard, is kept when switching to offers.
TEST_F(ListFrame, ViewSwitchesKeepOnlyTheCommonSortColumns) {
    Data.Header(1, "a");
    ShowData();
    Frame->SBResults->click();
    Frame->ListViewColumnClick(2);
    EXPECT_EQ(Frame->SortColumn(), 2);
    Frame->SBClipboard->click();
    EXPECT_EQ(Frame->SortColumn(), 0);
    EXPECT_FALSE(Frame->SortAscending());
    Frame->ListViewColumnClick(1);
    Frame->SBOffers->click();
    EXPECT_EQ(Frame->SortColumn(), 1);
    EXPECT_EQ(Frame->GetViewKind(), Offerslist::vkOffers);
    EXPECT_EQ(ListedIds(), (std::vector<uint32_t>{1}));
}

// Client.Refuse names the request the fake client rejects by throwing EProtocolError. A refused
// save must leave the clipboard and the buttons as they were.
TEST_F(ListFrame, AnEntryTheServiceRefusedIsNotAdded) {
    Data.Header(1, "Oferta");
    ShowData();
    Select(0);
    ASSERT_TRUE(Frame->SBAddToClipboard->isEnabled());
    Client.Refuse = "save";
    EXPECT_THROW(Frame->SBAddToClipboardClick(), Xovnetclient::EProtocolError);
    EXPECT_EQ(Data.Account->Clipboard->Count(), 0) << "the refused entry is freed (the sanitizer build sees a leak)";
    EXPECT_TRUE(Frame->SBAddToClipboard->isEnabled());

    Client.Refuse.clear();
    // Once accepted, the entry takes the offer's id, type 1 and the read flag. The add button
    // hides and the delete button becomes enabled.
    Frame->SBAddToClipboardClick();
    ASSERT_EQ(Data.Account->Clipboard->Count(), 1);
    const TClipboardItem* entry = Data.Account->Clipboard->GetItem(0);
    EXPECT_EQ(entry->Id, 1u);
    EXPECT_EQ(entry->DocumentType, 1);
    EXPECT_TRUE(entry->IsRead);
    EXPECT_FALSE(Frame->SBAddToClipboard->isVisible());
    EXPECT_TRUE(Frame->SBDeleteFromClipboard->isEnabled());

    Frame->SBClipboard->click();
    EXPECT_EQ(ListedIds(), (std::vector<uint32_t>{1}));
    Select(0);
    // A refused delete keeps the entry; an accepted one removes it, and the clipboard view empties
    // straight away.
    Client.Refuse = "delete";
    EXPECT_THROW(Frame->SBDeleteFromClipboardClick(), Xovnetclient::EProtocolError);
    EXPECT_EQ(Data.Account->Clipboard->Count(), 1);
    Client.Refuse.clear();
    Frame->SBDeleteFromClipboardClick();
    EXPECT_EQ(Data.Account->Clipboard->Count(), 0);
    EXPECT_TRUE(ListedIds().empty()) << "the clipboard view follows";
    Frame->RebuildList(); // frees the removed entry
}

// Dialogs.NewNote is what the note dialog returns. A refused save restores "stara", while an
// accepted one changes both the entry and its column 3 cell.
TEST_F(ListFrame, ANoteTheServiceRefusedGoesBackToItsOldText) {
    Data.Entry(5, 2, "stara");
    Frame->SBClipboard->click();
    ShowData();
    Select(0);
    Dialogs.NewNote = QStringLiteral("nowa");
    Client.Refuse = "save";
    EXPECT_THROW(Frame->SBClipboardNoteClick(), Xovnetclient::EProtocolError);
    EXPECT_EQ(Data.Account->Clipboard->GetItem(0)->Note, QStringLiteral("stara"));
    Client.Refuse.clear();
    Frame->SBClipboardNoteClick();
    EXPECT_EQ(Data.Account->Clipboard->GetItem(0)->Note, QStringLiteral("nowa"));
    EXPECT_EQ(Frame->Model()->data(Frame->Model()->index(0, 3)).toString(), QStringLiteral("nowa"));
}

// Entry 8 has no stored document, so the preview is empty. Clearing the token makes the frame
// signed out for this test.
TEST_F(ListFrame, DetailsOfAClipboardEntryWithoutItsDocument) {
    Data.Entry(8, 1);
    Client.FToken.clear();
    Frame->SBClipboard->click();
    ShowData();
    Select(0);
    EXPECT_TRUE(Frame->OfferViewFrame->IsNoPreview());
    // TScriptedMessages records the messages shown while it exists, in place of real boxes.
    TScriptedMessages messages;
    Frame->ListViewDblClick();
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Text,
              QString::fromUtf8("Zaloguj się, aby pobrać szczegółowe informacje o tym obiekcie."));
    EXPECT_EQ(Dialogs.DetailsShown, 0);

    // With a token, the document is fetched, shown together with the entry, and stored in the
    // account, whose offers count becomes 1.
    Client.FToken = "t";
    Frame->ListViewDblClick();
    EXPECT_EQ(Dialogs.DetailsShown, 1);
    ASSERT_TRUE(Dialogs.ShownOffer);
    EXPECT_EQ(Dialogs.ShownOffer->Id, 8u);
    EXPECT_EQ(Dialogs.ShownOffer->Subject, QStringLiteral("Pobrane szczegóły"));
    EXPECT_EQ(Dialogs.ShownEntry, Data.Account->Clipboard->GetItem(0));
    EXPECT_EQ(Data.Account->Offers->Count(), 1);
}

// WhileDetails runs while the details window is open; here it adds the offer to the clipboard and
// reports it through OnAdded. The frame must then show the delete button.
TEST_F(ListFrame, DetailsOfAnOfferAssociateItAndReportClipboardChanges) {
    Data.Header(3, "Nagłówek");
    ShowData();
    Select(0);
    Dialogs.WhileDetails = [this](auto OnAdded, auto) {
        TClipboardItem* item = Data.Entry(3, 1);
        OnAdded(nullptr, item);
    };
    Frame->SBGetOfferDetailsClick();
    ASSERT_TRUE(Dialogs.ShownOffer);
    EXPECT_TRUE(Dialogs.ShownOffer->ProfileAssociations->Contains(Data.Profile->Id));
    EXPECT_EQ(Client.DetailsFetched, 1) << "fetched for the preview, not again for the window";
    EXPECT_TRUE(Frame->SBDeleteFromClipboard->isVisible());
}

// With both sources nulled, ClearItems must empty the model, the rows and the preview. Otherwise
// later painting or UpdateControls would read objects that are gone.
TEST_F(ListFrame, ClearItemsLeavesNothingThatReadsTheOldObjects) {
    Data.Header(1, "a");
    ShowData();
    Select(0);
    EXPECT_TRUE(Frame->OfferViewFrame->Offer);
    Frame->Profile = nullptr;
    Frame->ClipboardItems = nullptr;
    Frame->ClearItems();
    EXPECT_EQ(Frame->Model()->rowCount(), 0);
    EXPECT_TRUE(Frame->Rows().empty());
    EXPECT_EQ(Frame->OfferViewFrame->Offer, nullptr);
    EXPECT_TRUE(Frame->OfferViewFrame->IsNoPreview());
    Frame->UpdateControls();
    EXPECT_EQ(Frame->LReadInformation->text(), QStringLiteral("0 nieprzeczytanych / 0 widocznych"));
}

// Columns keep their share of the list: rescaled once the resizing pauses, by the width's growth, with
// the last column reaching exactly to the list's edge, so no horizontal scroll bar appears, growing or
// shrinking.
TEST_F(ListFrame, ColumnsAreRescaledOnceTheResizingPausesAndFillTheList) {
    Data.Header(1, "a");
    ShowData();
    QHeaderView* header = Frame->ListView->horizontalHeader();
    // qWaitFor keeps processing events until ResizeTimer has stopped, that is, until a rescale has
    // run.
    const auto paused = [this] { return QTest::qWaitFor([this] { return !Frame->ResizeTimer->isActive(); }); };
    // The burst of the first showing ends.
    ASSERT_TRUE(paused());
    ASSERT_EQ(5, header->count());
    std::vector<int> before;
    // The last column is left out: it takes whatever width remains, not a scaled share.
    for (int i = 0; i < header->count() - 1; ++i)
        before.push_back(header->sectionSize(i));
    ASSERT_EQ(900, Frame->width());

    // Only the final width counts. Going from 900 to 1350 is a factor of 1.5, so each column
    // should grow 1.5 times, within a pixel.
    Frame->resize(1800, Frame->height());
    Frame->resize(1350, Frame->height());
    EXPECT_EQ(before[1], header->sectionSize(1)) << "not while resizing";
    EXPECT_TRUE(Frame->ResizeTimer->isActive());
    ASSERT_TRUE(paused());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(before[i] * 1.5, header->sectionSize(int(i)), 1) << i;

    // After each pause, the header's length equals the viewport's width and no horizontal scroll
    // bar appears. Back at 900 after four rescales, the columns are within 3 pixels of their first
    // sizes.
    for (const int width : {1700, 900, 1700, 900}) {
        Frame->resize(width, Frame->height());
        ASSERT_TRUE(paused()) << width;
        QTableView* list = Frame->ListView;
        EXPECT_TRUE(QTest::qWaitFor([list] { return !list->horizontalScrollBar()->isVisible(); }, 1000)) << width;
        EXPECT_EQ(list->viewport()->width(), header->length()) << width;
    }
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(before[i], header->sectionSize(int(i)), 3) << i << " after growing and shrinking back";
}

// Rows scroll under a mouse that stands still: the row now under it is the hover row, and the one that
// was is painted as any other row.
TEST_F(ListFrame, TheHoverFollowsTheRowsScrollingUnderTheMouse) {
    // 60 rows are more than the list shows, so it can scroll.
    for (uint32_t id = 1; id <= 60; ++id)
        Data.Header(id, "Oferta");
    ShowData();
    QTableView* list = Frame->ListView;
    QApplication::processEvents();
    const QRect last = list->visualRect(Frame->Model()->index(3, 4));
    const QPoint mouse(last.right() - 3, last.center().y());
    QMouseEvent move(QEvent::MouseMove, mouse, list->viewport()->mapToGlobal(mouse), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    ASSERT_EQ(3, Frame->HoverRow());

    // The list scrolls with no mouse event, so only the scroll itself can move the hover row.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + 2);

    // The row now under the still mouse is further down the list, and it must be the hover row.
    const int under = list->indexAt(mouse).row();
    ASSERT_GT(under, 3);
    EXPECT_EQ(under, Frame->HoverRow());
    const QImage image = list->viewport()->grab().toImage();
    EXPECT_EQ(TOffersListDelegate::SelectedBack, image.pixel(mouse)) << "the row under the mouse";
    const QRect old = list->visualRect(Frame->Model()->index(3, 4));
    ASSERT_TRUE(list->viewport()->rect().contains(old.center())) << "still in view, higher up";
    // Row 3 is odd, so once it loses the hover it shows the odd-row background.
    EXPECT_EQ(TOffersListDelegate::OddBack, image.pixel(old.right() - 3, old.center().y()));
}

} // namespace

namespace {
// A real mouse click selects the row, shows it in the preview and enables the details button.
TEST_F(ListFrame, AClickedRowIsPreviewed) {
    Data.Header(1, "Kliknięta");
    ShowData();
    const QRect rect = Frame->ListView->visualRect(Frame->Model()->index(0, 1));
    QTest::mouseClick(Frame->ListView->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(Frame->GetSelectedDocumentId(), 1u);
    EXPECT_FALSE(Frame->OfferViewFrame->IsNoPreview());
    EXPECT_TRUE(Frame->SBGetOfferDetails->isEnabled());
}
} // namespace

namespace {
// The sizes are fixed in pixels: the bars are one button high, and the bottom bar is 84 pixels.
TEST_F(ListFrame, ReplacedControlsKeepTheirSizes) {
    EXPECT_EQ(Frame->SBOffers->size(), QSize(116, 39));
    EXPECT_EQ(Frame->SBGetOfferDetails->size(), QSize(39, 39));
    EXPECT_EQ(Frame->TopPanel->height(), 39);
    EXPECT_EQ(Frame->BottomPanel->height(), 84);
}
} // namespace

namespace {

// The day field is read-only and not in the tab chain. No tooltip may start with '@', and the
// details button's tooltip reads "Pokaż szczegóły...".
TEST_F(ListFrame, TheDayFieldIsNoTabStopAndNoHintShowsItsMarker) {
    EXPECT_FALSE(Frame->EDateLimit->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(Frame->EDateLimit->isReadOnly());
    // Tab walks the frame's controls without ever stopping on the day field.
    Data.Header(1, "a");
    ShowData();
    QApplication::setActiveWindow(Frame.get());
    Frame->EFilterOffers->setFocus();
    ASSERT_EQ(Frame->EFilterOffers, QApplication::focusWidget());
    // At most 20 Tab presses; the loop stops early if focus leaves the application.
    for (int i = 0; i < 20 && QApplication::focusWidget(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(Frame->EDateLimit, QApplication::focusWidget()) << i;
    }
    EXPECT_EQ(QString::fromUtf8("Pokaż szczegóły..."), Frame->SBGetOfferDetails->toolTip());
    for (QWidget* widget : Frame->findChildren<QWidget*>())
        EXPECT_FALSE(widget->toolTip().startsWith(QLatin1Char('@'))) << qPrintable(widget->toolTip());
}

// The list/preview split as the user drags it: never lower than one inch of list, never so high that less
// than two bottom-bar buttons and one and a quarter inches stay below it.
class ListFrameByDensity : public ListFrameTest, public ::testing::WithParamInterface<int> {
protected:
    // The guard sets the test's screen density to the parameter for the fixture's lifetime.
    TDensityGuard FDensity{GetParam()};
};

// Splitter limits for the list pane, in pixels.
TEST_P(ListFrameByDensity, RefusesADragBeyondItsLimits) {
    const int ppi = GetParam();
    Data.Header(1, "a");
    ShowData();
    const int lowest = ppi;
    // The highest split leaves two button heights plus ppi × 150 / 120 below it, which is 120
    // pixels at 96 ppi and 180 at 144 ppi.
    const int highest = Frame->height() - 2 * Frame->SBGetOfferDetails->height() - ppi * 150 / 120;
    ASSERT_LT(lowest, highest);
    QSplitterHandle* handle = Frame->Splitter->handle(1);
    const QPoint grip = handle->rect().center();
    // SplitterCanResize accepts the current size and refuses one pixel beyond either limit.
    EXPECT_TRUE(Frame->SplitterCanResize(Frame->Splitter->sizes()[0]));
    EXPECT_FALSE(Frame->SplitterCanResize(lowest - 1));
    EXPECT_FALSE(Frame->SplitterCanResize(highest + 1));

    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    // Dragging 2000 pixels up or down clamps at the limit rather than being refused.
    QTest::mouseMove(handle, grip - QPoint(0, 2000));
    EXPECT_EQ(lowest, Frame->Splitter->sizes()[0]) << "dragged up";
    QTest::mouseMove(handle, handle->rect().center() + QPoint(0, 2000));
    EXPECT_EQ(highest, Frame->Splitter->sizes()[0]) << "dragged down";
    // The handle has moved, so its new centre is the start of this move; 20 pixels up stays within
    // the limits.
    QTest::mouseMove(handle, handle->rect().center() - QPoint(0, 20));
    EXPECT_EQ(highest - 20, Frame->Splitter->sizes()[0]) << "within the limits the drag is free";
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->rect().center());
    // After release, the list panel's height equals the split the drag left.
    EXPECT_EQ(highest - 20, Frame->ListViewPanel->height());
}

// The edits of the top bar stand in the middle of its height, one pixel higher below 120 pixels per inch.
TEST_P(ListFrameByDensity, TheTopBarsEditsStandInItsMiddle) {
    // Uses integer division: an edit 21 pixels high in a 39-pixel bar gives (39 − 21) / 2 = 9, and
    // below 120 ppi it must stand at 8.
    const int ppi = GetParam();
    for (QLineEdit* edit : {Frame->EDateLimit, Frame->EFilterOffers}) {
        const int middle = (Frame->TopPanel->height() - edit->height()) / 2;
        EXPECT_EQ(ppi < 120 ? middle - 1 : middle, edit->y()) << ppi;
    }
}

// Runs each density test at 96, 120 and 144 ppi, named Ppi96, Ppi120 and Ppi144.
INSTANTIATE_TEST_SUITE_P(Densities, ListFrameByDensity, ::testing::Values(96, 120, 144),
                         [](const auto& Info) { return "Ppi" + std::to_string(Info.param); });

} // namespace
