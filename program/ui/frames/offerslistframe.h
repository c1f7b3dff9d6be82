// The right-hand part of the main window: the list of one profile's offers or results of one day, or of
// the clipboard, with its top bar, preview and bottom bar, and the refresh cycle that fills it.
#pragma once

#include "dataspace.h"
#include "listcontrolstates.h"
#include "listsort.h"

#include <QPoint>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QAbstractButton;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QSplitter;
class QTableView;
class QTimer;
class TCustomWndTemplate;
class TImageList;
class TOfferViewFrame;
class TOffersListDelegate;
class TOffersListModel;

namespace Xovnetclient {
class TNetClient;
class TThreadOffersRetriever;
} // namespace Xovnetclient

class TOffersListFrame : public QWidget {
    Q_OBJECT

public:
    // Sender is always the frame.
    using TNotifyEvent = std::function<void(QObject* Sender)>;
    // Allow is false on entry; an unassigned event leaves it false.
    using TAllowEvent = std::function<void(QObject* Sender, bool& Allow)>;

    explicit TOffersListFrame(QWidget* Parent = nullptr);
    ~TOffersListFrame() override;

    // Components, by their component names; a swapped control keeps its name in the ComponentName
    // property, so FindComponent (replacecontrol.h) finds it by that name.
    QWidget* TopPanel;
    QAbstractButton* SBOffers;
    QAbstractButton* SBResults;
    QAbstractButton* SBClipboard;
    QAbstractButton* SBFilterOffers;
    QAbstractButton* SBUnfilterOffers;
    QTimer* ResizeTimer;
    QLineEdit* EFilterOffers;
    QAbstractButton* SBDateLimit;
    QLineEdit* EDateLimit;
    TImageList* FilterImageList = nullptr;
    TImageList* FilterDisabledImageList = nullptr;
    TImageList* FilterHoverImageList = nullptr;
    TImageList* OfferImageList = nullptr;
    TImageList* OfferDisabledImageList = nullptr;
    TImageList* OfferHoverImageList = nullptr;
    QSplitter* Splitter;
    TOfferViewFrame* OfferViewFrame;
    QAbstractButton* SBOfferFilters;
    QTimer* RefreshTimer;
    QWidget* BottomPanel;
    QAbstractButton* SBGetOfferDetails;
    QAbstractButton* SBAddToClipboard;
    QAbstractButton* SBGetProfileDetails;
    QAbstractButton* SBRefreshOffers;
    QAbstractButton* SBDeleteFromClipboard;
    QAbstractButton* SBTripleView;
    QAbstractButton* SBDualView;
    QAbstractButton* SBClipboardNote;
    QAbstractButton* SBMarkAllAsRead;
    QWidget* ListViewPanel;
    QTableView* ListView;
    QTimer* AutoDateTimer;
    QTimer* ApplyRefreshTimer;
    QLabel* LReadInformation;

    // Not owned; the main window assigns both directly and then calls RebuildList.
    Xovdataspace::TSearchProfile* Profile = nullptr;
    Xovdataspace::TClipboardItemsList* ClipboardItems = nullptr;
    // The day whose offers and results are listed (a date, midnight).
    TDateTime SelectedDay;

    bool ManualRefreshDone = false;
    bool RefreshApplied = false;

    TAllowEvent OnCanAutoRefresh;
    TAllowEvent OnCanApplyRefresh;
    TNotifyEvent OnRefreshApplied;
    TNotifyEvent OnItemsChanged;
    TNotifyEvent OnRefreshFinished;
    TNotifyEvent OnRefreshStarted;

    // The retrieval and the web-service client the frame uses; null means the program's shared ones.
    // Tests put fakes here.
    Xovnetclient::TThreadOffersRetriever* Retriever = nullptr;
    Xovnetclient::TNetClient* Client = nullptr;

    void RebuildRows();
    Offerslist::TViewKind GetViewKind();
    void ShowDetails();
    void SetLayout(Offerslist::TListLayout Layout);
    void StyleBottomButton(QAbstractButton*& Button, int ImageIndex);
    void StyleTopButton(QAbstractButton*& Button, int ImageIndex);
    void UpdatePreview();
    void ClipboardItemAdded(Xovdataspace::TClipboardItem* Item);
    void ClipboardItemRemoved(Xovdataspace::TClipboardItem* Item);
    void DetailsWndClipboardItemAdded(QObject* Sender, Xovdataspace::TClipboardItem* Item);
    void DetailsWndClipboardItemRemoved(QObject* Sender, Xovdataspace::TClipboardItem* Item);
    Xovdataspace::TClipboardItem* GetSelectedClipboardItem();
    uint32_t GetSelectedDocumentId();
    void MarkSelectedRead();
    // A negative Index means the selected row.
    bool IsRowRead(int Index);
    void SortRows();
    // Three-way comparison of two rows by the current sort column, ascending or descending.
    int CompareRows(Xovdataspace::TBasicDataObject* A, Xovdataspace::TBasicDataObject* B);
    void CollectDocumentIds(std::vector<uint32_t>& Ids);
    bool SameIds(std::vector<uint32_t>& A, std::vector<uint32_t>& B);
    TCustomWndTemplate* FindOwnerWindow();
    void ResetSort();
    void RetrieverFinished(QObject* Sender);
    void SelectRowById(uint32_t Id);
    void StartRefresh(bool Auto);
    bool CanRefresh(bool Report);
    bool IsRefreshRunning();
    bool CheckRefreshRunning();
    int CountReadRows();
    int CountUnreadRows();
    int CountRows();
    void RebuildList();
    void RefreshIfPossible();
    // Called once by the main window when it swaps its controls.
    void InitControls();
    // Forgets every row and the preview's document without reading them, so the data space may free
    // what they point at (a sign-in that replaces the accounts).
    void ClearItems();
    void SetAutoRefresh(bool Enabled, int Minutes);
    void UpdateControls();
    void PaintBorder();
    void LoadSettings();
    void SaveSettings();
    void MarkAllRead();
    void FrameResize();

    // Handlers; public so that tests tick the timers and press the buttons directly.
    void RefreshTimerTimer();
    void ApplyRefreshTimerTimer();
    void AutoDateTimerTimer();
    void ResizeTimerTimer();
    void SBOffersClick(QObject* Sender);
    void SBFilterOffersClick();
    void SBUnfilterOffersClick();
    void SBOfferFiltersClick();
    void SBRefreshOffersClick();
    void SBDateLimitClick();
    void SBGetOfferDetailsClick();
    void SBAddToClipboardClick();
    void SBDeleteFromClipboardClick();
    void SBClipboardNoteClick();
    void SBGetProfileDetailsClick();
    void SBMarkAllAsReadClick();
    void SBDualViewClick();
    void SBTripleViewClick();
    void ListViewColumnClick(int Column);
    void ListViewSelectItem();
    void ListViewDblClick();
    void ListViewMouseMove(QMouseEvent* Event);
    void ListViewMouseLeave();
    void SplitterMoved();
    // Whether the user may drag the split so that the list is NewSize high.
    bool SplitterCanResize(int NewSize);
    void ListViewPanelResize();

    // State readers for the main window and tests.
    int SortColumn() const { return FSortColumn; }
    bool SortAscending() const { return FSortAscending; }
    Offerslist::TListLayout Layout() const { return FLayout; }
    int RefreshCountdown() const { return FRefreshCountdown; }
    int RefreshInterval() const { return FRefreshInterval; }
    bool PhraseFilter() const { return FPhraseFilter; }
    const Offerslist::TRows& Rows() const { return FRows; }
    TOffersListModel* Model() const { return FModel; }
    int HoverRow() const { return FHoverRow; }
    // The selected day as the day field shows it.
    static QString DayText(TDateTime Day);

protected:
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

    TDateTime FLastDayCheck;
    bool FUpdating = false;
    bool FResizePending = false;
    int FResizeStartWidth = 0;
    int FHoverRow = -1;
    // Where the mouse stands in the list's viewport, while it is over it.
    std::optional<QPoint> FHoverPoint;
    bool FSortAscending = false;
    int FSortColumn = -1;
    bool FManualRefreshRequested = false;
    Offerslist::TRows FRows;
    QString FPhrase;
    bool FPhraseFilter = false;
    Offerslist::TListLayout FLayout = Offerslist::lyListWithPreview;
    int FRefreshCountdown = 0;
    int FRefreshInterval = 0;

private:
    void BuildControls();
    // Replaces the button by the program's own and gives it its picture from the three image lists.
    void StyleButton(QAbstractButton*& Button, int ImageIndex, TImageList* Images, TImageList* DisabledImages,
                     TImageList* HoverImages);
    void FixControlSizes();
    void BindHandlers();
    void BindListView();
    Xovnetclient::TThreadOffersRetriever* UsedRetriever();
    Xovnetclient::TNetClient* UsedClient();
    bool SignedIn();
    int SelectedIndex();
    Xovdataspace::TBasicDataObject* SelectedRow();
    void SelectIndex(int Index);
    void SetViewKindDown(QAbstractButton* Button);
    void ApplyColumnWidths();
    void SetSplit(int ListHeight);
    void RefreshList();
    void RedrawRow(int Index);
    // The row under the mouse becomes the hover row; the two rows concerned are redrawn.
    void HoverRowAt(int Row);
    // The list scrolling under a mouse that stands still brings another row under it.
    void TrackHoverWhileScrolling();
    // The lowest and the highest list SplitterCanResize accepts.
    std::pair<int, int> SplitterLimits();
    // A drag beyond SplitterCanResize's limits stops at the limit.
    void KeepSplitWithinLimits();
    // The document the preview or the details window shows for the selected row, fetched or made
    // as needed; null when none can be shown (Refused: the user was told or the preview stays empty).
    Xovdataspace::TBasicDataObject* PrepareSelectedDocument(bool ForPreview, Xovdataspace::TOffer*& Offer,
                                                            Xovdataspace::TResult*& Result);
    void DetachPreview();
    // Frees what the data space set aside once no row, preview or pending merge can point at it.
    void ReleaseRetiredIfIdle();

    TOffersListModel* FModel;
    TOffersListDelegate* FDelegate;
    Offerslist::TRowSorter FSorter;
    // A merge handler runs, from its guard to its end (nested event loops included).
    bool FApplying = false;
    bool FSplitPlaced = false;
    int FLastWidth = 0;
};
