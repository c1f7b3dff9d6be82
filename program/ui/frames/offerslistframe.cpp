// The offers list frame: building its bars, list and preview, swapping and styling their controls, the
// view kind the buttons give, the selected row and its read mark, the counts of the read counter, the
// frame's border and the enabling of its controls. The rows and their order: offerslistrows.cpp.
#include "offerslistframe.h"

#include "buttonimages.h"
#include "controlevents.h"
#include "customwndtemplate.h"
#include "density.h"
#include "listcontrolstates.h"
#include "netclient.h"
#include "offerslistmodel.h"
#include "offersretriever.h"
#include "offerviewframe.h"
#include "palette.h"
#include "replacecontrol.h"
#include "waitcursor.h"
#include "windowdesign.h"
#include "wordhalllink.h"
#include "xovbutton.h"
#include "xovlistview.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <unordered_set>

using namespace Xovdataspace;
using namespace Offerslist;

namespace {

// Layout lengths at 96 pixels per inch.
constexpr int TopPanelHeight = 39;
constexpr int BottomPanelHeight = 84;
constexpr int SplitterHeight = 6;
constexpr int ViewButtonWidth = 116;
// Side lengths of the square bottom and top bar buttons, scaled for the screen in FixControlSizes.
constexpr int BottomButtonSide = 39;
constexpr int TopButtonSide = 30;

// A plain tool button that never takes the keyboard focus; an empty Hint leaves it without a
// tool-tip.
QAbstractButton* NewSpeedButton(QWidget* Parent, const char* Name, const QString& Hint = {}) {
    auto* button = new QToolButton(Parent);
    button->setObjectName(QString::fromLatin1(Name));
    button->setToolTip(Hint);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// An edit of the top bar in a column of its own, so that its distance from the bar's top is the frame's
// to set (FixControlSizes), not the bar's centring.
QVBoxLayout* EditColumn(QWidget* Edit) {
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Edit);
    // The stretch below the edit keeps it at the column's top, so only the column's top margin
    // sets its height in the bar.
    column->addStretch(1);
    return column;
}

// A TXovButton keeps its own down state; any other button reports its checked state, which SetDown
// sets.
bool IsDown(const QAbstractButton* Button) {
    if (auto* own = qobject_cast<const TXovButton*>(Button))
        return own->Down();
    return Button->isChecked();
}

void SetDown(QAbstractButton* Button, bool Down) {
    if (auto* own = qobject_cast<TXovButton*>(Button))
        own->SetDown(Down);
    else {
        // A button that is not checkable ignores setChecked, so it is made checkable first.
        Button->setCheckable(true);
        Button->setChecked(Down);
    }
}

} // namespace

// SelectedDay starts as today's date. The model reads FRows, and the delegate asks for FHoverRow
// at each paint. The controls must exist before BindHandlers hooks their events and before the day
// text, states and preview are set.
TOffersListFrame::TOffersListFrame(QWidget* Parent)
    : QWidget(Parent), SelectedDay(DateOf(Clock::Now())), FLastDayCheck(Clock::Now()) {
    setObjectName("OffersListFrame");
    FModel = new TOffersListModel(FRows, this);
    FDelegate = new TOffersListDelegate(
        FModel, [this] { return FHoverRow; }, this);
    BuildControls();
    BindHandlers();
    EDateLimit->setText(DayText(SelectedDay));
    UpdateControls();
    UpdatePreview();
}

// With its own Retriever the frame clears that retriever's handler; otherwise it clears the shared
// retriever's handler when one is set.
TOffersListFrame::~TOffersListFrame() {
    // The retrieval outlives the frame; its report must not reach a frame that is gone.
    if (Retriever || Xovnetclient::OffersRetriever()->OnFinished)
        UsedRetriever()->OnFinished = nullptr;
}

void TOffersListFrame::BuildControls() {
    const int ppi = ScreenPixelsPerInch();
    // Turns a length given at 96 pixels per inch into pixels for the screen's density.
    const auto scaled = [ppi](int Value) { return ScaleByDensity(Value, ppi); };
    resize(scaled(805), scaled(385));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(Visualizationconst::WndContentActive));
    setPalette(palette);
    setAutoFillBackground(true);

    TopPanel = new QWidget(this);
    TopPanel->setObjectName("TopPanel");
    TopPanel->setFixedHeight(scaled(TopPanelHeight));
    auto* top = new QHBoxLayout(TopPanel);
    top->setContentsMargins(0, 0, scaled(4), 0);
    top->setSpacing(scaled(2));
    QFont viewFont(QStringLiteral("Arial"));
    // The layout's heights of -11, -12 and -13 pixels at 96 pixels per inch, as points; the controls turn
    // points into pixels for their density.
    viewFont.setPointSizeF(8.25);
    viewFont.setBold(true);
    const char* viewNames[] = {"SBOffers", "SBResults", "SBClipboard"};
    const char* viewCaptions[] = {"OFERTY", "WYNIKI", "SCHOWEK"};
    QAbstractButton** viewButtons[] = {&SBOffers, &SBResults, &SBClipboard};
    // Each view button is stored through viewButtons into its member, so SBOffers, SBResults and
    // SBClipboard are set by this loop.
    for (int i = 0; i < 3; ++i) {
        QAbstractButton* button = NewSpeedButton(TopPanel, viewNames[i]);
        button->setText(QString::fromUtf8(viewCaptions[i]));
        button->setFont(viewFont);
        top->addWidget(button);
        *viewButtons[i] = button;
    }
    // The frame opens in the offers view, since GetViewKind checks SBOffers first.
    SetDown(SBOffers, true);
    top->addSpacing(scaled(12));

    QFont editFont(QStringLiteral("Arial"));
    editFont.setPointSize(9);
    EDateLimit = new QLineEdit(TopPanel);
    EDateLimit->setObjectName("EDateLimit");
    // The day is only shown here: the edit is read-only and grey, and the day changes through
    // SBDateLimit.
    EDateLimit->setReadOnly(true);
    EDateLimit->setAlignment(Qt::AlignCenter);
    EDateLimit->setFocusPolicy(Qt::NoFocus);
    EDateLimit->setFont(editFont);
    QPalette grey = EDateLimit->palette();
    grey.setColor(QPalette::Text, Qt::gray);
    EDateLimit->setPalette(grey);
    top->addLayout(EditColumn(EDateLimit));
    SBDateLimit = NewSpeedButton(TopPanel, "SBDateLimit");
    top->addWidget(SBDateLimit);
    top->addSpacing(scaled(12));

    EFilterOffers = new QLineEdit(TopPanel);
    EFilterOffers->setObjectName("EFilterOffers");
    EFilterOffers->setFont(editFont);
    QPalette navy = EFilterOffers->palette();
    navy.setColor(QPalette::Text, QColor(0, 0, 0x80));
    EFilterOffers->setPalette(navy);
    EFilterOffers->setMinimumWidth(scaled(120));
    // Stretch 1 gives the phrase edit all free width of the bar, never less than 120 units scaled.
    top->addLayout(EditColumn(EFilterOffers), 1);
    SBFilterOffers = NewSpeedButton(TopPanel, "SBFilterOffers", QString::fromUtf8("Filtruj wg frazy w tytule"));
    SBUnfilterOffers = NewSpeedButton(TopPanel, "SBUnfilterOffers", QString::fromUtf8("Wyłącz filtrowanie wg frazy"));
    SBOfferFilters = NewSpeedButton(TopPanel, "SBOfferFilters", QString::fromUtf8("Filtry zaawansowane..."));
    top->addWidget(SBFilterOffers);
    top->addWidget(SBUnfilterOffers);
    top->addSpacing(scaled(12));
    top->addWidget(SBOfferFilters);

    ListViewPanel = new QWidget;
    ListViewPanel->setObjectName("ListViewPanel");
    ListViewPanel->setAutoFillBackground(true);
    // The frame gets the panel's events in its event filter, so it can react to the panel itself.
    ListViewPanel->installEventFilter(this);
    auto* list = new QTableView(ListViewPanel);
    list->setObjectName("ListView");
    QFont listFont(QStringLiteral("Arial"));
    listFont.setPointSizeF(9.75);
    list->setFont(listFont);
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setShowGrid(false);
    // Tracking on the view and on its viewport lets moves without a pressed button reach the hover
    // row.
    list->setMouseTracking(true);
    list->viewport()->setMouseTracking(true);
    list->setModel(FModel);
    list->setItemDelegate(FDelegate);
    ListView = list;
    BindListView();
    TrackHoverWhileScrolling();

    OfferViewFrame = new TOfferViewFrame;
    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName("Splitter");
    // Neither the list nor the preview can be dragged down to nothing.
    Splitter->setChildrenCollapsible(false);
    Splitter->setHandleWidth(scaled(SplitterHeight));
    Splitter->setOpaqueResize(true);
    Splitter->addWidget(ListViewPanel);
    Splitter->addWidget(OfferViewFrame);
    // When the frame grows, the extra height goes to the preview and the list keeps its height.
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);
    // The split is pulled back within its limits before SplitterMoved sees the new position.
    connect(Splitter, &QSplitter::splitterMoved, this, [this] {
        KeepSplitWithinLimits();
        SplitterMoved();
    });

    BottomPanel = new QWidget(this);
    BottomPanel->setObjectName("BottomPanel");
    BottomPanel->setFixedHeight(scaled(BottomPanelHeight));
    auto* bottom = new QVBoxLayout(BottomPanel);
    bottom->setContentsMargins(scaled(8), scaled(6), scaled(8), scaled(8));
    bottom->setSpacing(scaled(4));
    LReadInformation = new QLabel(BottomPanel);
    LReadInformation->setObjectName("LReadInformation");
    LReadInformation->setFont(editFont);
    bottom->addWidget(LReadInformation);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(scaled(4));
    bottom->addLayout(buttons);
    // Looks up the hint by key in the frame's language section, drops a leading "@", and falls
    // back to the built-in text when nothing is left.
    const auto hint = [](const char* Key, const char* BuiltIn) {
        QString text = WHL_LngStrW("OFFERSLISTFRAME", Key);
        // The shell marks a hint with a leading "@"; the tool-tip is the text after it.
        if (text.startsWith(QLatin1Char('@')))
            text.remove(0, 1);
        return text.isEmpty() ? QString::fromUtf8(BuiltIn) : text;
    };
    SBGetOfferDetails =
        NewSpeedButton(BottomPanel, "SBGetOfferDetails", hint("SBGetOfferDetails", "Pokaż szczegóły..."));
    SBAddToClipboard = NewSpeedButton(BottomPanel, "SBAddToClipboard", hint("SBAddToClipboard", "Dodaj do schowka"));
    SBDeleteFromClipboard =
        NewSpeedButton(BottomPanel, "SBDeleteFromClipboard", hint("SBDeleteFromClipboard", "Usuń ze schowka"));
    SBClipboardNote =
        NewSpeedButton(BottomPanel, "SBClipboardNote", hint("SBClipboardNote", "Notatka do ogłoszenia..."));
    SBGetProfileDetails =
        NewSpeedButton(BottomPanel, "SBGetProfileDetails", hint("SBGetProfileDetails", "Informacje o profilu..."));
    SBMarkAllAsRead =
        NewSpeedButton(BottomPanel, "SBMarkAllAsRead", hint("SBMarkAllAsRead", "Zaznacz widoczne jako przeczytane..."));
    SBRefreshOffers = NewSpeedButton(BottomPanel, "SBRefreshOffers", hint("SBRefreshOffers", "Odśwież"));
    SBDualView = NewSpeedButton(BottomPanel, "SBDualView", hint("SBDualView", "Widok dwudzielny"));
    SBTripleView = NewSpeedButton(BottomPanel, "SBTripleView", hint("SBTripleView", "Widok trójdzielny"));
    // Bar order: the four buttons for the selected document, a gap, profile, read marks and
    // refresh, then the two layout buttons pushed to the right edge.
    for (QAbstractButton* button : {SBGetOfferDetails, SBAddToClipboard, SBDeleteFromClipboard, SBClipboardNote})
        buttons->addWidget(button);
    buttons->addSpacing(scaled(12));
    for (QAbstractButton* button : {SBGetProfileDetails, SBMarkAllAsRead, SBRefreshOffers})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(SBDualView);
    buttons->addWidget(SBTripleView);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->addWidget(TopPanel);
    // Only the splitter stretches; both panels keep their fixed heights.
    frame->addWidget(Splitter, 1);
    frame->addWidget(BottomPanel);

    // Each timer is owned by the frame and calls its member handler on timeout; none runs until
    // started.
    const auto timer = [this](const char* Name, int Interval, void (TOffersListFrame::*Handler)()) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(Name));
        t->setInterval(Interval);
        connect(t, &QTimer::timeout, this, Handler);
        return t;
    };
    ResizeTimer = timer("ResizeTimer", 100, &TOffersListFrame::ResizeTimerTimer);
    RefreshTimer = timer("RefreshTimer", 1000, &TOffersListFrame::RefreshTimerTimer);
    ApplyRefreshTimer = timer("ApplyRefreshTimer", 1000, &TOffersListFrame::ApplyRefreshTimerTimer);
    AutoDateTimer = timer("AutoDateTimer", 60000, &TOffersListFrame::AutoDateTimerTimer);
    // Only the day timer runs from the start, firing once a minute.
    AutoDateTimer->start();
    FixControlSizes();
    PaintBorder();
}

void TOffersListFrame::FixControlSizes() {
    const int ppi = ScreenPixelsPerInch();
    const auto scaled = [ppi](int Value) { return ScaleByDensity(Value, ppi); };
    for (QAbstractButton* button : {SBOffers, SBResults, SBClipboard})
        button->setFixedSize(scaled(ViewButtonWidth), scaled(TopPanelHeight));
    for (QAbstractButton* button : {SBDateLimit, SBFilterOffers, SBUnfilterOffers, SBOfferFilters})
        button->setFixedSize(scaled(TopButtonSide), scaled(TopButtonSide));
    // The edits stand in the middle of the bar's height, one pixel higher on small screens.
    QLayout* bar = TopPanel->layout();
    for (QLineEdit* edit : {EDateLimit, EFilterOffers}) {
        edit->setFixedHeight(scaled(24));
        // For a 39-pixel bar and a 24-pixel edit, (39 - 24) / 2 = 7, less one below 120 pixels per
        // inch, so 6; a negative result becomes a zero margin.
        const int top = (TopPanel->height() - edit->height()) / 2 - (ppi < 120 ? 1 : 0);
        // The edit is found through its column layout (EditColumn), and that column's top margin
        // places it.
        for (int i = 0; i < bar->count(); ++i)
            if (QLayout* column = bar->itemAt(i)->layout(); column && column->indexOf(edit) >= 0)
                column->setContentsMargins(0, std::max(0, top), 0, 0);
    }
    EDateLimit->setFixedWidth(scaled(90));
    for (QAbstractButton* button : {SBGetOfferDetails, SBAddToClipboard, SBDeleteFromClipboard, SBClipboardNote,
                                    SBGetProfileDetails, SBMarkAllAsRead, SBRefreshOffers, SBDualView, SBTripleView})
        button->setFixedSize(scaled(BottomButtonSide), scaled(BottomButtonSide));
}

void TOffersListFrame::BindHandlers() {
    // All three view buttons share one handler, which tells them apart by Sender.
    for (QAbstractButton* button : {SBOffers, SBResults, SBClipboard})
        Events(button)->OnClick = [this](QObject* Sender) { SBOffersClick(Sender); };
    Events(SBFilterOffers)->OnClick = [this](QObject*) { SBFilterOffersClick(); };
    Events(SBUnfilterOffers)->OnClick = [this](QObject*) { SBUnfilterOffersClick(); };
    Events(SBOfferFilters)->OnClick = [this](QObject*) { SBOfferFiltersClick(); };
    Events(SBDateLimit)->OnClick = [this](QObject*) { SBDateLimitClick(); };
    Events(EFilterOffers)->OnChange = [this](QObject*) { UpdateControls(); };
    // Return and Enter apply the phrase filter as its button does and count as handled; any other
    // key returns false.
    Events(EFilterOffers)->OnKeyDown = [this](QObject*, QKeyEvent* Key) {
        if (Key->key() != Qt::Key_Return && Key->key() != Qt::Key_Enter)
            return false;
        SBFilterOffersClick();
        return true;
    };
    Events(SBGetOfferDetails)->OnClick = [this](QObject*) { SBGetOfferDetailsClick(); };
    Events(SBAddToClipboard)->OnClick = [this](QObject*) { SBAddToClipboardClick(); };
    Events(SBDeleteFromClipboard)->OnClick = [this](QObject*) { SBDeleteFromClipboardClick(); };
    Events(SBClipboardNote)->OnClick = [this](QObject*) { SBClipboardNoteClick(); };
    Events(SBGetProfileDetails)->OnClick = [this](QObject*) { SBGetProfileDetailsClick(); };
    Events(SBMarkAllAsRead)->OnClick = [this](QObject*) { SBMarkAllAsReadClick(); };
    Events(SBRefreshOffers)->OnClick = [this](QObject*) { SBRefreshOffersClick(); };
    Events(SBDualView)->OnClick = [this](QObject*) { SBDualViewClick(); };
    Events(SBTripleView)->OnClick = [this](QObject*) { SBTripleViewClick(); };
}

void TOffersListFrame::BindListView() {
    TControlEvents* events = Events(ListView);
    events->OnColumnClick = [this](QObject*, int Column) { ListViewColumnClick(Column); };
    events->OnDblClick = [this](QObject*) { ListViewDblClick(); };
    events->OnMouseMove = [this](QObject*, QMouseEvent* Event) { ListViewMouseMove(Event); };
    events->OnMouseLeave = [this](QObject*) { ListViewMouseLeave(); };
    // The preview follows the selection, which a click can change without moving the current row (the
    // list makes the first row current when it gets the focus).
    connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ListViewSelectItem(); });
}

// The day in the default locale's short date format.
QString TOffersListFrame::DayText(TDateTime Day) {
    return QLocale().toString(DateTimeToClockTime(Day).date(), QLocale::ShortFormat);
}

// A Retriever set on the frame takes the place of the shared retriever; UsedClient does the same
// for the client.
Xovnetclient::TThreadOffersRetriever* TOffersListFrame::UsedRetriever() {
    return Retriever ? Retriever : Xovnetclient::OffersRetriever();
}

Xovnetclient::TNetClient* TOffersListFrame::UsedClient() {
    return Client ? Client : Xovnetclient::NetClient();
}

bool TOffersListFrame::SignedIn() {
    return UsedClient()->IsAuthenticated();
}

void TOffersListFrame::InitControls() {
    const int ppi = PixelsPerInchOf(this);
    // ReplaceControl puts a new view in ListView, so the selection signal is connected again on
    // the new view's selection model and hover tracking is set up again.
    ReplaceControl(ListView);
    connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ListViewSelectItem(); });
    TrackHoverWhileScrolling();
    if (auto* list = qobject_cast<TXovListView*>(ListView)) {
        // Rows are 25 pixels at 96 pixels per inch; at 144 the integer division gives 3600 / 96 =
        // 37.
        list->SetItemHeight(ppi * 25 / 96);
        // The last column reaches the edge, so no bare header stands beside it while no scroll bar shows.
        list->horizontalHeader()->setStretchLastSection(true);
        list->horizontalHeader()->setSectionsClickable(true);
        // The new view takes over the frame's sort column and direction.
        list->SetSortColumn(FSortColumn);
        list->SetSortAscending(FSortAscending);
    }
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewPanelResize();

    // Six image sets, enabled, disabled and hover for each bar, which must exist before the Style
    // calls below hand them to the buttons.
    FilterImageList = MakeButtonImageList(TButtonImageSet::ListTop, TButtonImageState::Enabled, ppi, this);
    FilterDisabledImageList = MakeButtonImageList(TButtonImageSet::ListTop, TButtonImageState::Disabled, ppi, this);
    FilterHoverImageList = MakeButtonImageList(TButtonImageSet::ListTop, TButtonImageState::Hover, ppi, this);
    OfferImageList = MakeButtonImageList(TButtonImageSet::ListBottom, TButtonImageState::Enabled, ppi, this);
    OfferDisabledImageList = MakeButtonImageList(TButtonImageSet::ListBottom, TButtonImageState::Disabled, ppi, this);
    OfferHoverImageList = MakeButtonImageList(TButtonImageSet::ListBottom, TButtonImageState::Hover, ppi, this);

    ReplaceControl(EDateLimit);
    // The day field only shows the day: it stays out of the tab order, as it was laid out.
    EDateLimit->setFocusPolicy(Qt::NoFocus);
    // An image index is the button's place in its image set, not in the bar: the note button is
    // fourth in the bar and uses image 7.
    StyleTopButton(SBDateLimit, 0);
    ReplaceControl(EFilterOffers);
    StyleTopButton(SBFilterOffers, 1);
    StyleTopButton(SBUnfilterOffers, 2);
    StyleTopButton(SBOfferFilters, 3);
    StyleBottomButton(SBGetOfferDetails, 0);
    StyleBottomButton(SBAddToClipboard, 1);
    StyleBottomButton(SBDeleteFromClipboard, 2);
    StyleBottomButton(SBGetProfileDetails, 3);
    StyleBottomButton(SBRefreshOffers, 4);
    StyleBottomButton(SBDualView, 5);
    StyleBottomButton(SBTripleView, 6);
    StyleBottomButton(SBClipboardNote, 7);
    StyleBottomButton(SBMarkAllAsRead, 8);
    // The view kind is read before the view buttons are replaced and set again on the
    // replacements; with no kind the offers button is down.
    const TViewKind kind = GetViewKind();
    for (QAbstractButton** button : {&SBOffers, &SBResults, &SBClipboard}) {
        ReplaceControl(*button);
        (*button)->setFocusPolicy(Qt::NoFocus);
    }
    SetDown(SBOffers, kind == vkOffers || kind == vkNone);
    SetDown(SBResults, kind == vkResults);
    SetDown(SBClipboard, kind == vkClipboard);
    // A replacement takes the old control's place and geometry, not its size limits.
    FixControlSizes();
    // Without an owner window the splitter keeps its palette; with one it takes the colour of the
    // owner's content area.
    if (TCustomWndTemplate* owner = FindOwnerWindow()) {
        QPalette palette = Splitter->palette();
        palette.setColor(QPalette::Window, owner->FormContent->palette().color(QPalette::Window));
        Splitter->setPalette(palette);
    }
    UpdateControls();
}

void TOffersListFrame::StyleTopButton(QAbstractButton*& Button, int ImageIndex) {
    StyleButton(Button, ImageIndex, FilterImageList, FilterDisabledImageList, FilterHoverImageList);
}

void TOffersListFrame::StyleBottomButton(QAbstractButton*& Button, int ImageIndex) {
    StyleButton(Button, ImageIndex, OfferImageList, OfferDisabledImageList, OfferHoverImageList);
}

// Button is a reference, so the member now points to the replacement; the images are given only
// when that replacement is a TXovButton.
void TOffersListFrame::StyleButton(QAbstractButton*& Button, int ImageIndex, TImageList* Images,
                                   TImageList* DisabledImages, TImageList* HoverImages) {
    ReplaceControl(Button);
    if (auto* button = qobject_cast<TXovButton*>(Button)) {
        button->Images = Images;
        button->DisabledImages = DisabledImages;
        button->HoverImages = HoverImages;
        button->ImageIndex = ImageIndex;
    }
}

TViewKind TOffersListFrame::GetViewKind() {
    // The first button found down decides; vkNone when none is down.
    if (IsDown(SBOffers))
        return vkOffers;
    if (IsDown(SBResults))
        return vkResults;
    if (IsDown(SBClipboard))
        return vkClipboard;
    return vkNone;
}

// The nearest ancestor that is a TCustomWndTemplate, or null when there is none.
TCustomWndTemplate* TOffersListFrame::FindOwnerWindow() {
    for (QWidget* parent = parentWidget(); parent; parent = parent->parentWidget())
        if (auto* window = qobject_cast<TCustomWndTemplate*>(parent))
            return window;
    return nullptr;
}

void TOffersListFrame::PaintBorder() {
    TCustomWndTemplate* owner = FindOwnerWindow();
    // The active border colour is used when there is no owner window or the owner is active and
    // enabled; otherwise the inactive one.
    const QRgb colour = !owner || owner->IsActiveAndEnabled() ? Visualizationconst::WndContentBorderActive
                                                              : Visualizationconst::WndContentBorderInactive;
    QPalette palette = ListViewPanel->palette();
    palette.setColor(QPalette::Window, QColor(colour));
    ListViewPanel->setPalette(palette);
}

int TOffersListFrame::SelectedIndex() {
    // -1 while FUpdating is set, when the view has no selection model, or when nothing is
    // selected; with single selection the first selected row is the only one.
    if (FUpdating || !ListView->selectionModel())
        return -1;
    const QModelIndexList rows = ListView->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

TBasicDataObject* TOffersListFrame::SelectedRow() {
    return FModel->RowAt(SelectedIndex());
}

void TOffersListFrame::SelectIndex(int Index) {
    const QModelIndex index = FModel->index(Index, 0);
    // The row becomes current and the only selection; the selection change runs ListViewSelectItem
    // through the connection made in BindListView.
    ListView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ListView->scrollTo(index);
}

uint32_t TOffersListFrame::GetSelectedDocumentId() {
    const int index = SelectedIndex();
    // 0 when nothing is selected or the index lies past FRows.
    if (index < 0 || size_t(index) >= FRows.size())
        return 0;
    return RowId(FRows[size_t(index)]);
}

TClipboardItem* TOffersListFrame::GetSelectedClipboardItem() {
    // Null without a clipboard or without a selection.
    if (!ClipboardItems || SelectedIndex() < 0)
        return nullptr;
    const TViewKind kind = GetViewKind();
    // By type and id: an offer and a result may share a number.
    if (kind == vkOffers)
        return ClipboardItems->FindDocument(TOffer::DocumentTypeCode, GetSelectedDocumentId());
    if (kind == vkResults)
        return ClipboardItems->FindDocument(TResult::DocumentTypeCode, GetSelectedDocumentId());
    // In the clipboard view the selected row is itself a clipboard item.
    if (kind == vkClipboard)
        return AsClipboardItem(SelectedRow(), kind);
    return nullptr;
}

void TOffersListFrame::MarkSelectedRead() {
    const int index = SelectedIndex();
    // Nothing happens when RowAt gives no row; otherwise only that row's range is reported to the
    // model as changed.
    if (TBasicDataObject* row = FModel->RowAt(index)) {
        MarkRowRead(row);
        FModel->RowsChanged(index, index);
    }
}

bool TOffersListFrame::IsRowRead(int Index) {
    // A negative Index stands for the selected row; false when there is none or it lies past
    // FRows.
    if (Index < 0)
        Index = SelectedIndex();
    if (Index < 0 || size_t(Index) >= FRows.size())
        return false;
    return RowIsRead(FRows[size_t(Index)]);
}

int TOffersListFrame::CountRows() {
    // What the view shows is counted, the clipboard view without a profile included.
    return ViewHasSource(GetViewKind(), Profile, ClipboardItems) ? int(FRows.size()) : 0;
}

int TOffersListFrame::CountReadRows() {
    if (!ViewHasSource(GetViewKind(), Profile, ClipboardItems))
        return 0;
    // Zero when the view has no source, as CountRows gives, so the unread count is never negative
    // from this pair.
    return int(std::count_if(FRows.begin(), FRows.end(), RowIsRead));
}

int TOffersListFrame::CountUnreadRows() {
    return CountRows() - CountReadRows();
}

void TOffersListFrame::UpdateControls() {
    TControlInputs in;
    in.Kind = GetViewKind();
    in.HasProfile = Profile;
    in.HasClipboard = ClipboardItems;
    in.SignedIn = SignedIn();
    in.HasSelection = SelectedIndex() >= 0;
    in.SelectedInClipboard = GetSelectedClipboardItem();
    in.PhraseFilter = FPhraseFilter;
    in.PhraseEmpty = EFilterOffers->text().isEmpty();
    in.Layout = FLayout;
    // ComputeControlStates decides every state from these inputs; the lines below only apply them
    // to the widgets.
    const TControlStates out = ComputeControlStates(in);

    EFilterOffers->setEnabled(out.PhraseEditEnabled);
    SBFilterOffers->setEnabled(out.FilterEnabled);
    SBUnfilterOffers->setEnabled(out.UnfilterEnabled);
    SBGetOfferDetails->setEnabled(out.DetailsEnabled);
    SBAddToClipboard->setEnabled(out.AddEnabled);
    SBAddToClipboard->setVisible(out.AddVisible);
    SBDeleteFromClipboard->setEnabled(out.DeleteEnabled);
    SBDeleteFromClipboard->setVisible(out.DeleteVisible);
    SBClipboardNote->setEnabled(out.NoteEnabled);
    SBGetProfileDetails->setEnabled(out.ProfileDetailsEnabled);
    SBRefreshOffers->setEnabled(out.RefreshEnabled);
    SBDualView->setVisible(out.DualViewVisible);
    SBTripleView->setVisible(out.TripleViewVisible);
    // isHidden reads the preview's own hidden flag, which holds even while the frame itself is not
    // shown yet.
    const bool previewShown = !OfferViewFrame->isHidden();
    OfferViewFrame->setVisible(out.PreviewVisible);
    // The split goes back to half of the free height only when the preview comes back, so a position
    // the user chose lasts while the preview stays.
    if (out.PreviewVisible && (!previewShown || !FSplitPlaced))
        SetSplit((height() - TopPanel->height() - BottomPanel->height() - Splitter->handleWidth()) / 2);
    SBMarkAllAsRead->setEnabled(out.CounterEnabled);
    LReadInformation->setEnabled(out.CounterEnabled);
    // One pass over the rows: each read mark lies in another document.
    const int rows = CountRows();
    const QString unread = QString::number(rows - CountReadRows());
    const QString all = QString::number(rows);
    // Unread and all are passed as the two arguments of the language text; when the text is empty
    // the built-in counter is used.
    QString counter = WHL_LngStrW("OFFERSLISTFRAME", "ReadInformation", WHL_StrArgsW(unread, all), 2);
    if (counter.isEmpty())
        counter = QStringLiteral("%1 nieprzeczytanych / %2 widocznych").arg(unread, all);
    LReadInformation->setText(counter);
}

void TOffersListFrame::SetSplit(int ListHeight) {
    const int total = height() - TopPanel->height() - BottomPanel->height() - Splitter->handleWidth();
    // Nothing changes while the frame has no free height yet or the wanted height is not positive.
    if (total <= 0 || ListHeight <= 0)
        return;
    // A height over the free space is cut to it: with 256 free and 300 wanted, the list gets 256
    // and the preview 0.
    ListHeight = std::min(ListHeight, total);
    Splitter->setSizes({ListHeight, total - ListHeight});
    // Until the frame is shown its size is the layout's, not the window's; the split is placed again then.
    FSplitPlaced = isVisible();
}
