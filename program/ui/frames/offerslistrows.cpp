// The offers list frame's rows: rebuilding and clearing them, their order, the selection that follows
// them, the view kinds, the filters, the two layouts and the column widths.
#include "offerslistframe.h"

#include "density.h"
#include "listcontrolstates.h"
#include "offerslistdialogs.h"
#include "offerslistmodel.h"
#include "offersretriever.h"
#include "offerviewframe.h"
#include "waitcursor.h"
#include "xovbutton.h"
#include "xovlistview.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTimer>

#include <unordered_map>

using namespace Xovdataspace;
using namespace Offerslist;

void TOffersListFrame::ClearItems() {
    FUpdating = true;
    const auto done = qScopeGuard([this] { FUpdating = false; });
    FModel->BeginUpdate();
    FModel->SetItemCount(0);
    FModel->EndUpdate();
    // Emptied too, so that nothing (counters, selection queries) reads the objects before the next rebuild.
    FRows.clear();
    FHoverRow = -1;
    DetachPreview();
}

void TOffersListFrame::DetachPreview() {
    OfferViewFrame->Offer = nullptr;
    OfferViewFrame->Result = nullptr;
    OfferViewFrame->Profile = nullptr;
    OfferViewFrame->SetNoPreview(true);
}

void TOffersListFrame::RebuildList() {
    FUpdating = true;
    FModel->BeginUpdate();
    FHoverRow = -1;
    // Sorting, ending the update, the preview and the controls follow also after a failed rebuild;
    // they may raise themselves (the preview asks the service), so they run outside any destructor.
    const auto finish = [this] {
        if (FSortColumn < 0)
            ResetSort();
        FUpdating = false;
        SortRows();
        FModel->EndUpdate();
        ApplyColumnWidths();
        UpdatePreview();
        UpdateControls();
        ReleaseRetiredIfIdle();
    };
    try {
        FModel->SetItemCount(0);
        const TViewKind kind = GetViewKind();
        if (ViewHasSource(kind, Profile, ClipboardItems))
            FModel->SetColumns(ColumnsOf(kind));
        FModel->SetKind(kind);
        RebuildRows();
        FModel->SetItemCount(int(FRows.size()));
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TOffersListFrame::RebuildRows() {
    BuildRows(FRows, GetViewKind(), Profile, ClipboardItems, SelectedDay, CurrentFilters(FPhraseFilter, FPhrase));
}

void TOffersListFrame::ApplyColumnWidths() {
    const std::vector<TColumnSpec>& columns = FModel->Columns();
    const int width = ListView->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 1;
    for (size_t i = 0; i < columns.size(); ++i)
        ListView->horizontalHeader()->resizeSection(int(i), int(width * columns[i].Fraction));
    // The widths fit the list as it is now: a rescaling still waiting scales only what changes from here.
    if (FResizePending)
        FResizeStartWidth = this->width();
}

void TOffersListFrame::ReleaseRetiredIfIdle() {
    // The rows were rebuilt from the live lists and the preview shows a listed row or nothing. A merge
    // under way, or one waiting, and a running retrieval still hold the account they were started for.
    if (FApplying || ApplyRefreshTimer->isActive() || IsRefreshRunning())
        return;
    ReleaseRetiredObjects();
}

void TOffersListFrame::ResetSort() {
    FSortColumn = 0;
    FSortAscending = false;
    if (auto* list = qobject_cast<TXovListView*>(ListView)) {
        list->SetSortColumn(FSortColumn);
        list->SetSortAscending(FSortAscending);
    }
}

int TOffersListFrame::CompareRows(TBasicDataObject* A, TBasicDataObject* B) {
    const int result = FSorter.CompareRows(A, B, GetViewKind(), FSortColumn);
    return FSortAscending ? result : -result;
}

void TOffersListFrame::SortRows() {
    if (FRows.empty())
        return;
    TWaitCursor wait;
    // The selected and the current row are remembered by object, so both follow their row.
    TBasicDataObject* selected = SelectedRow();
    TBasicDataObject* current = FModel->RowAt(ListView->currentIndex().row());
    FUpdating = true;
    FModel->BeginUpdate();
    const auto finish = qScopeGuard([&] {
        FModel->EndUpdate();
        FUpdating = false;
        int selectedAt = -1, currentAt = -1;
        for (int i = 0; i < int(FRows.size()) && (selected || current); ++i) {
            if (FRows[size_t(i)] == selected)
                selectedAt = i, selected = nullptr;
            if (FRows[size_t(i)] == current)
                currentAt = i, current = nullptr;
        }
        QItemSelectionModel* selection = ListView->selectionModel();
        const QSignalBlocker block(selection);
        if (currentAt >= 0)
            selection->setCurrentIndex(FModel->index(currentAt, 0), QItemSelectionModel::NoUpdate);
        if (selectedAt >= 0) {
            selection->select(FModel->index(selectedAt, 0),
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            ListView->scrollTo(FModel->index(selectedAt, 0));
        }
        ListView->viewport()->update();
    });
    FSorter.Sort(FRows, GetViewKind(), FSortColumn, FSortAscending);
}

void TOffersListFrame::ListViewColumnClick(int Column) {
    if (Column == FSortColumn)
        FSortAscending = !FSortAscending;
    else {
        FSortColumn = Column;
        FSortAscending = true;
    }
    if (auto* list = qobject_cast<TXovListView*>(ListView)) {
        list->SetSortColumn(FSortColumn);
        list->SetSortAscending(FSortAscending);
    }
    SortRows();
}

void TOffersListFrame::SelectRowById(uint32_t Id) {
    if (Id == 0)
        return;
    const TViewKind kind = GetViewKind();
    for (int i = 0; i < FModel->ItemCount() && size_t(i) < FRows.size(); ++i) {
        TBasicDataObject* row = FRows[size_t(i)];
        const bool typed = AsOffer(row, kind) || AsResult(row, kind) || AsClipboardItem(row, kind);
        if (typed && RowId(row) == Id) {
            {
                const QSignalBlocker block(ListView->selectionModel());
                SelectIndex(i);
            }
            UpdatePreview();
            UpdateControls();
            return;
        }
    }
}

void TOffersListFrame::SetViewKindDown(QAbstractButton* Button) {
    for (QAbstractButton* button : {SBOffers, SBResults, SBClipboard}) {
        if (auto* own = qobject_cast<TXovButton*>(button))
            own->SetDown(button == Button);
        else {
            button->setCheckable(true);
            button->setChecked(button == Button);
        }
    }
}

void TOffersListFrame::SBOffersClick(QObject* Sender) {
    auto* button = qobject_cast<QAbstractButton*>(Sender);
    if (!button)
        return;
    const TViewKind before = GetViewKind();
    SetViewKindDown(button);
    // Only "Numer" and "Tytuł" mean the same in every view.
    if (GetViewKind() != before && FSortColumn > 1)
        ResetSort();
    // The rows of the previous view are typed by it, so a change of view always rebuilds (without a
    // source the list is then empty), the clipboard view without a profile included.
    TWaitCursor wait;
    RebuildList();
}

void TOffersListFrame::SBFilterOffersClick() {
    FPhraseFilter = true;
    FPhrase = EFilterOffers->text();
    // An empty phrase matches no subject; filtering by it would only empty the list.
    if (FPhrase.isEmpty())
        FPhraseFilter = false;
    RebuildList();
    UpdateControls();
}

void TOffersListFrame::SBUnfilterOffersClick() {
    FPhraseFilter = false;
    FPhrase.clear();
    RebuildList();
    UpdateControls();
}

void TOffersListFrame::SBOfferFiltersClick() {
    if (OffersListDialogs()->EditFilters())
        RebuildList();
}

void TOffersListFrame::SetLayout(TListLayout Layout) {
    if (Layout == FLayout)
        return;
    FLayout = Layout;
    UpdateControls();
    if (FLayout == lyListWithPreview)
        SetSplit(height() * 2 / 5);
    FrameResize();
}

void TOffersListFrame::SBDualViewClick() {
    TWaitCursor wait;
    SetLayout(lyListOnly);
    UpdatePreview();
}

void TOffersListFrame::SBTripleViewClick() {
    TWaitCursor wait;
    SetLayout(lyListWithPreview);
    UpdatePreview();
}

void TOffersListFrame::FrameResize() {
    // With the preview hidden the list takes the splitter's whole height by itself; the explicit sizes
    // only keep a later return of the preview from starting at a stale split.
    if (FLayout == lyListOnly)
        Splitter->setSizes({height() - TopPanel->height() - BottomPanel->height(), 0});
}

std::pair<int, int> TOffersListFrame::SplitterLimits() {
    const int ppi = PixelsPerInchOf(this);
    return {ppi * 120 / 120, height() - 2 * SBGetOfferDetails->height() - ppi * 150 / 120};
}

bool TOffersListFrame::SplitterCanResize(int NewSize) {
    const auto [lowest, highest] = SplitterLimits();
    return lowest <= NewSize && NewSize <= highest;
}

void TOffersListFrame::KeepSplitWithinLimits() {
    const int list = Splitter->sizes().value(0);
    if (SplitterCanResize(list))
        return;
    const auto [lowest, highest] = SplitterLimits();
    // A frame too low for any split the limits allow keeps the split UpdateControls gives it.
    SetSplit(lowest <= highest ? std::clamp(list, lowest, highest)
                               : (height() - TopPanel->height() - BottomPanel->height() - Splitter->handleWidth()) / 2);
}

void TOffersListFrame::SplitterMoved() {
    FrameResize();
    RefreshList();
}

void TOffersListFrame::ListViewPanelResize() {
    ListView->setGeometry(1, 1, ListViewPanel->width() - 1, ListViewPanel->height() - 2);
    PaintBorder();
}

bool TOffersListFrame::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == ListViewPanel && Event->type() == QEvent::Resize)
        ListViewPanelResize();
    return QWidget::eventFilter(Watched, Event);
}

void TOffersListFrame::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    if (Event->size() != Event->oldSize()) {
        if (!FResizePending) {
            FResizeStartWidth = Event->oldSize().width() > 0 ? Event->oldSize().width() : 0;
            FResizePending = true;
        }
        ResizeTimer->stop();
        ResizeTimer->start();
    }
    if (FLayout == lyListWithPreview && !FSplitPlaced)
        SetSplit((height() - TopPanel->height() - BottomPanel->height() - Splitter->handleWidth()) / 2);
    FrameResize();
}

void TOffersListFrame::ResizeTimerTimer() {
    ResizeTimer->stop();
    FResizePending = false;
    if (FResizeStartWidth <= 0)
        return;
    const double factor = double(width()) / FResizeStartWidth;
    QHeaderView* header = ListView->horizontalHeader();
    // The last column reaches to the list's edge, so its width is the others' remainder plus the slack
    // of the old width; scaled as well, it would carry that slack past the new edge. It takes what the
    // scaled columns leave.
    const int scaled = header->stretchLastSection() ? header->count() - 1 : header->count();
    for (int i = 0; i < scaled; ++i)
        header->resizeSection(i, int(header->sectionSize(i) * factor + 0.5));
}

void TOffersListFrame::RefreshList() {
    ListView->viewport()->update();
}

void TOffersListFrame::RedrawRow(int Index) {
    if (Index < 0 || Index >= FModel->ItemCount())
        return;
    ListView->viewport()->update(
        QRect(0, ListView->rowViewportPosition(Index), ListView->viewport()->width(), ListView->rowHeight(Index)));
}

void TOffersListFrame::ListViewMouseMove(QMouseEvent* Event) {
    FHoverPoint = Event->position().toPoint();
    const QModelIndex index = ListView->indexAt(*FHoverPoint);
    HoverRowAt(index.isValid() ? index.row() : -1);
}

void TOffersListFrame::HoverRowAt(int Row) {
    if (Row == FHoverRow)
        return;
    const int old = FHoverRow;
    FHoverRow = Row;
    RedrawRow(Row);
    RedrawRow(old);
}

void TOffersListFrame::TrackHoverWhileScrolling() {
    connect(ListView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!FHoverPoint || FUpdating)
            return;
        const QModelIndex index = ListView->indexAt(*FHoverPoint);
        HoverRowAt(index.isValid() ? index.row() : -1);
    });
}

void TOffersListFrame::ListViewMouseLeave() {
    FHoverPoint.reset();
    const int old = FHoverRow;
    FHoverRow = -1;
    RedrawRow(old);
    RefreshList();
}

void TOffersListFrame::ListViewSelectItem() {
    if (FUpdating)
        return;
    {
        TWaitCursor wait;
        UpdatePreview();
    }
    UpdateControls();
}

void TOffersListFrame::ListViewDblClick() {
    ShowDetails();
    ListView->setFocus();
}
