// The owner-drawn window frame: geometry, painting, mouse moving and resizing, caption commands and the
// modal loop.
#include "customwndtemplate.h"

#include "bitmaps.h"
#include "captionimage.h"
#include "density.h"
#include "modalloops.h"
#include "palette.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>

#include <utility>

using namespace Visualizationconst;

namespace {

// Draws a 1-pixel frame along the inside of the rectangle.
void FrameRect(QPainter& Painter, const QRect& Rect, QRgb Colour) {
    Painter.setPen(QPen(QColor(Colour), 1));
    Painter.setBrush(Qt::NoBrush);
    // drawRect with a 1-pixel pen covers one column and one row past the rectangle's size, so Rect
    // is shrunk by one at the right and bottom to keep the frame inside it.
    Painter.drawRect(Rect.adjusted(0, 0, -1, -1));
}

// True only while the application holds focus; the colours and the minimise, maximise and restore
// bitmaps use it, but the close bitmap does not.
bool ApplicationActive() {
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

} // namespace

TCustomWndTemplate::TCustomWndTemplate(QObject* Owner) : TBaseForm(Owner), FPixelsPerInch(ScreenPixelsPerInch()) {
    setObjectName(QStringLiteral("CustomWndTemplate"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);

    // These use integer division: at 96 ppi the borders are 5, 5 and 8 pixels; at 144 ppi they are
    // 7, 7 and 12, because 5 * 144 / 96 = 7.5 is truncated.
    FBorderWidthNone = FPixelsPerInch * 5 / 96;
    FBorderWidthSingle = FPixelsPerInch * 5 / 96;
    FBorderWidthSizeable = FPixelsPerInch * 8 / 96;
    FCaptionButtonWidth = ByDensity(FPixelsPerInch, 22, 27, 33);
    FCaptionHeight = FCaptionButtonWidth;

    FormContent = new QWidget(this);
    FormContent->setObjectName(QStringLiteral("FormContent"));
    FormContent->setAutoFillBackground(true);
    // A cursor of its own keeps the sizing cursors that UpdateCursor sets on the window from
    // showing over the controls.
    FormContent->setCursor(Qt::ArrowCursor);

    auto makeImage = [this](const char* name) {
        auto* image = new TCaptionImage(this);
        image->setObjectName(QLatin1String(name));
        return image;
    };
    CloseButton = makeImage("CloseButton");
    MaximizeButton = makeImage("MaximizeButton");
    MinimizeButton = makeImage("MinimizeButton");
    RestoreButton = makeImage("RestoreButton");
    IconImage = makeImage("IconImage");
    IconImage->SetStretch(true);
    CloseButton->OnClick = [this] { CloseWindow(); };
    MaximizeButton->OnClick = [this] { MaximizeWindow(); };
    MinimizeButton->OnClick = [this] { MinimizeWindow(); };
    RestoreButton->OnClick = [this] { RestoreWindow(); };
    IconImage->OnClick = [this] { IconImageClick(); };
    // Only the four caption buttons get hover bitmaps; the icon keeps its picture.
    const std::pair<TCaptionImage*, const char*> hoverable[] = {{CloseButton, "CLOSE_"},
                                                                {MaximizeButton, "MAXIMIZE_"},
                                                                {MinimizeButton, "MINIMIZE_"},
                                                                {RestoreButton, "RESTORE_"}};
    for (auto [button, element] : hoverable) {
        // The button and its literal prefix are captured by value, so each lambda keeps its own
        // pair. Leaving reloads all four state bitmaps, which also replaces the hover picture.
        button->OnMouseEnter = [this, button, element] { HoverButton(button, QLatin1String(element)); };
        button->OnMouseLeave = [this] { LoadCaptionButtonBitmaps(); };
    }

    SystemMenu = new QMenu(this);
    SystemMenu->setObjectName(QStringLiteral("SystemMenu"));
    auto addItem = [this](const char* name, const QString& caption) {
        QAction* action = SystemMenu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    popMinimize = addItem("popMinimize", QStringLiteral("Minimalizuj"));
    popMaximize = addItem("popMaximize", QStringLiteral("Maksymalizuj"));
    popRestore = addItem("popRestore", QStringLiteral("Przywróć"));
    N1 = SystemMenu->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    popClose = addItem("popClose", QStringLiteral("Zamknij"));
    connect(popMinimize, &QAction::triggered, this, [this] { MinimizeWindow(); });
    connect(popMaximize, &QAction::triggered, this, [this] { MaximizeWindow(); });
    connect(popRestore, &QAction::triggered, this, [this] { RestoreWindow(); });
    connect(popClose, &QAction::triggered, this, [this] { CloseWindow(); });
    // The items' enabled state is recomputed each time the menu opens, so it follows the current
    // maximised state and border settings.
    connect(SystemMenu, &QMenu::aboutToShow, this, [this] { SystemMenuPopup(); });

    // The layout's design size; each window sizes FormContent and ends its constructor with FitToContent.
    const int b = GetBorderWidth();
    // With the default sizeable border at 96 ppi (b = 8, caption 22), FormContent lands at (8, 38)
    // sized 526 by 232, and the recorded margins are 8, 38, 8, 8.
    resize(542, 278);
    FormContent->setGeometry(b, 2 * b + FCaptionHeight, 542 - 2 * b, 278 - 3 * b - FCaptionHeight);
    AnchorContent(true);
}

TCustomWndTemplate::~TCustomWndTemplate() {
    // A window destroyed inside its own modal loop ends the loop, as a dialog does; ShowModal then sees it
    // gone and touches nothing of it.
    if (FModalLoop)
        FModalLoop->quit();
}

void TCustomWndTemplate::AnchorContent(bool Anchored) {
    // Margins are taken from the layout at the moment of anchoring. Unanchoring keeps the old
    // margins, but resizeEvent stops applying them.
    FContentAnchored = Anchored;
    if (Anchored) {
        const QRect g = FormContent->geometry();
        FContentMargins = QMargins(g.left(), g.top(), width() - g.left() - g.width(), height() - g.top() - g.height());
    }
}

void TCustomWndTemplate::resizeEvent(QResizeEvent* Event) {
    TBaseForm::resizeEvent(Event);
    if (FContentAnchored)
        FormContent->setGeometry(rect().marginsRemoved(FContentMargins));
    ArrangeCaption();
}

void TCustomWndTemplate::ArrangeCaption() {
    const int b = GetBorderWidth();
    const int s = FCaptionButtonWidth;
    const int h = FCaptionHeight;
    IconImage->setGeometry(b, b, s, h);
    IconImage->SetPicture(LoadBitmap(QStringLiteral("LOGO_SMALL")));
    IconImage->setVisible(CanShowIcon());

    // Buttons are placed right to left: close, then the shared maximise/restore slot, then
    // minimise, each slot s + b pixels further left. At width 542 with b = 8 and s = 22, they
    // start at 513, 483 and 453.
    int x = width() - b;
    auto place = [&](TCaptionImage* button) {
        button->setGeometry(x - s + 1, b, s, h);
        x -= b + s;
    };
    if (CanClose())
        place(CloseButton);
    CloseButton->setVisible(CanClose());
    if (CanMaximize() || CanRestore()) {
        place(MaximizeButton);
        // FMaximized makes CanMaximize and CanRestore exclusive, so at most one of the two buttons
        // in this slot is visible.
        RestoreButton->setGeometry(MaximizeButton->geometry());
    }
    MaximizeButton->setVisible(CanMaximize());
    RestoreButton->setVisible(CanRestore());
    if (CanMinimize())
        place(MinimizeButton);
    MinimizeButton->setVisible(CanMinimize());
}

void TCustomWndTemplate::FitToContent() {
    const int b = GetBorderWidth();
    const int c = GetCaptionHeight();
    // Unanchoring first keeps resizeEvent from stretching FormContent back to the old margins. The
    // guard re-anchors even if resize throws: with b = 8 and c = 22, a 400 by 200 content gives a
    // 416 by 246 window with margins 8, 38, 8, 8.
    AnchorContent(false);
    {
        const auto anchorAgain = qScopeGuard([this] { AnchorContent(true); });
        resize(2 * b + FormContent->width(), 3 * b + FormContent->height() + c);
        FormContent->move(b, 2 * b + c);
    }
    // A hidden window receives its resize event only when shown, so the caption, bitmaps and
    // colours are set here directly.
    ArrangeCaption();
    LoadCaptionButtonBitmaps();
    ApplyActiveColors();
}

int TCustomWndTemplate::HitTestAtCursor() {
    const QPoint p = GetCursorClientPos();
    return HitTest(p.x(), p.y());
}

int TCustomWndTemplate::HitTest(int X, int Y) {
    // The corner zone k is the caption height plus two borders, far wider than the border. With w
    // = 542, h = 278, b = 8 and k = 38, the point (3, 20) is htTopLeft, (100, 20) is htCaption and
    // (100, 100) is htClient.
    const int b = GetBorderWidth();
    const int k = GetCornerSize();
    const int w = width();
    const int h = height();
    const bool onBorder = (X >= 0 && X < b) || (Y >= 0 && Y < b) || X > w - b || Y > h - b;
    if (!onBorder)
        return Y < 2 * b + GetCaptionHeight() ? htCaption : htClient;
    // The top band is tested first, so a point in both the top and left bands is resolved by X
    // against k; the left and right bands resolve by Y.
    if (Y < b)
        return X < k ? htTopLeft : X > w - k ? htTopRight : htTop;
    if (Y > h - b)
        return X < k ? htBottomLeft : X > w - k ? htBottomRight : htBottom;
    if (X < b)
        return Y < k ? htTopLeft : Y > h - k ? htBottomLeft : htLeft;
    return Y < k ? htTopRight : Y > h - k ? htBottomRight : htRight;
}

QPoint TCustomWndTemplate::GetCursorClientPos() {
    return mapFromGlobal(QCursor::pos());
}

int TCustomWndTemplate::GetBorderWidth() {
    switch (FBorderStyle) {
    case bsNone:
        return FBorderWidthNone;
    case bsSingle:
    case bsToolWindow:
        return FBorderWidthSingle;
    default:
        return FBorderWidthSizeable;
    }
}

int TCustomWndTemplate::GetCornerSize() {
    return GetCaptionHeight() + 2 * GetBorderWidth();
}

int TCustomWndTemplate::GetCaptionHeight() {
    return FCaptionHeight;
}

bool TCustomWndTemplate::HasResizableFrame() const {
    // UpdateCursor and FormMouseDown both consult this test, so the cursor and drag-resizing agree
    // for each style.
    return FBorderStyle == bsSizeable || FBorderStyle == bsDialog || FBorderStyle == bsSizeToolWin;
}

bool TCustomWndTemplate::HasCaptionButtonsFrame() const {
    // Caption buttons and the icon appear only for bsSingle, bsSizeable, bsSizeToolWin and
    // unlisted values.
    return FBorderStyle != bsNone && FBorderStyle != bsDialog && FBorderStyle != bsToolWindow;
}

void TCustomWndTemplate::UpdateCursor(int X, int Y) {
    // While resizing, the zone captured at the press is kept, so the cursor stays the same when
    // the pointer runs past the edge.
    const int zone = FResizing ? FResizeZone : HitTest(X, Y);
    Qt::CursorShape shape = Qt::ArrowCursor;
    // Any border zone (above htCaption) gets a sizing cursor unless a move is under way. htLeft
    // and htRight fall to the default horizontal cursor.
    if (zone > htCaption && HasResizableFrame() && !FMoving) {
        switch (zone) {
        case htTopLeft:
        case htBottomRight:
            shape = Qt::SizeFDiagCursor;
            break;
        case htTop:
        case htBottom:
            shape = Qt::SizeVerCursor;
            break;
        case htTopRight:
        case htBottomLeft:
            shape = Qt::SizeBDiagCursor;
            break;
        default:
            shape = Qt::SizeHorCursor;
            break;
        }
    }
    setCursor(shape);
}

void TCustomWndTemplate::RefreshFrame() {
    // This runs on each activation change and on an opener around a modal loop; repaint draws at
    // once rather than queueing.
    LoadCaptionButtonBitmaps();
    ApplyActiveColors();
    repaint();
}

void TCustomWndTemplate::LoadCaptionButtonBitmaps() {
    LoadMinimizeBitmap();
    LoadRestoreBitmap();
    LoadMaximizeBitmap();
    LoadCloseBitmap();
}

void TCustomWndTemplate::LoadStateBitmap(TCaptionImage* Button, const char* Element, bool Enabled) {
    // The name combines the element prefix, an ENABLED_ or DISABLED_ part and the window's
    // density.
    LoadButtonBitmap(Button, StateBitmapName(QLatin1String(Element),
                                             Enabled ? QStringLiteral("ENABLED_") : QStringLiteral("DISABLED_"),
                                             FPixelsPerInch));
}

void TCustomWndTemplate::LoadMinimizeBitmap() {
    LoadStateBitmap(MinimizeButton, "MINIMIZE_", IsActiveAndEnabled() && ApplicationActive());
}

void TCustomWndTemplate::LoadRestoreBitmap() {
    LoadStateBitmap(RestoreButton, "RESTORE_", IsActiveAndEnabled() && ApplicationActive());
}

void TCustomWndTemplate::LoadMaximizeBitmap() {
    LoadStateBitmap(MaximizeButton, "MAXIMIZE_", IsActiveAndEnabled() && ApplicationActive());
}

// The close button follows the window alone, not the application.
void TCustomWndTemplate::LoadCloseBitmap() {
    LoadStateBitmap(CloseButton, "CLOSE_", IsActiveAndEnabled());
}

void TCustomWndTemplate::LoadButtonBitmap(TCaptionImage* Image, const QString& Name) {
    Image->SetPicture(LoadBitmap(Name));
}

void TCustomWndTemplate::HoverButton(TCaptionImage* Button, const QString& Element) {
    // Hover ignores the active state: the HOVER_ bitmap loads whenever the pointer enters.
    LoadButtonBitmap(Button, StateBitmapName(Element, QStringLiteral("HOVER_"), FPixelsPerInch));
}

void TCustomWndTemplate::ApplyActiveColors() {
    // Unlike paintEvent, which looks only at the window, these colours also turn inactive when the
    // application loses focus.
    const bool active = IsActiveAndEnabled() && ApplicationActive();
    QPalette own = palette();
    own.setColor(QPalette::Window, QColor(active ? WndBackActive : WndBackInactive));
    setPalette(own);
    QPalette content = FormContent->palette();
    content.setColor(QPalette::Window, QColor(active ? WndContentActive : WndContentInactive));
    FormContent->setPalette(content);
}

bool TCustomWndTemplate::IsSmallDpi() {
    return DensityClassOf(FPixelsPerInch) == TDensityClass::Small;
}
bool TCustomWndTemplate::IsMediumDpi() {
    return DensityClassOf(FPixelsPerInch) == TDensityClass::Medium;
}
bool TCustomWndTemplate::IsLargeDpi() {
    return DensityClassOf(FPixelsPerInch) == TDensityClass::Large;
}

bool TCustomWndTemplate::CanMinimize() {
    return (FBorderIcons & biMinimize) && HasCaptionButtonsFrame();
}
bool TCustomWndTemplate::CanMaximize() {
    // Without biMaximize both CanMaximize and CanRestore are false; with it, FMaximized decides
    // which one holds.
    return (FBorderIcons & biMaximize) && HasCaptionButtonsFrame() && !FMaximized;
}
bool TCustomWndTemplate::CanRestore() {
    return (FBorderIcons & biMaximize) && HasCaptionButtonsFrame() && FMaximized;
}
bool TCustomWndTemplate::CanClose() {
    // This is always true, so the close button is always placed, shown and counted as a caption
    // slot.
    return true;
}
bool TCustomWndTemplate::CanShowIcon() {
    // Any non-zero icon set shows the icon, including biSystemMenu alone.
    return HasCaptionButtonsFrame() && FBorderIcons != 0;
}

// These are empty hooks. paintEvent calls BeforePaint first, AdjustCaption just before the title
// is elided and drawn, then AfterCaption, and AfterPaint last.
void TCustomWndTemplate::BeforePaint(QPainter&) {}
void TCustomWndTemplate::AfterPaint(QPainter&) {}
void TCustomWndTemplate::AdjustCaption(QPainter&, QRect&, int&) {}
void TCustomWndTemplate::AfterCaption(QPainter&, QRect&) {}

int TCustomWndTemplate::GetContentWidth() {
    return FormContent->width();
}
int TCustomWndTemplate::GetContentHeight() {
    return FormContent->height();
}

void TCustomWndTemplate::SetContentWidth(int Width) {
    // The frame around the content keeps its size: with a 542 window around a 526 content, a width
    // of 600 gives a 616 window, and the anchored content then stretches to 600.
    resize(Width + width() - FormContent->width(), height());
    repaint();
}

void TCustomWndTemplate::SetContentHeight(int Height) {
    resize(width(), Height + height() - FormContent->height());
    repaint();
}

void TCustomWndTemplate::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    BeforePaint(painter);
    const bool active = IsActiveAndEnabled();
    const int b = GetBorderWidth();

    FrameRect(painter, rect(), active ? WndBorderActive : WndBorderInactive);
    // Two concentric 1-pixel frames make a 2-pixel outer border; the content frame lies one pixel
    // outside FormContent.
    FrameRect(painter, rect().adjusted(1, 1, -1, -1), active ? WndBorderActive : WndBorderInactive);
    FrameRect(painter, FormContent->geometry().adjusted(-1, -1, 1, 1),
              active ? WndContentBorderActive : WndContentBorderInactive);

    QRect caption(QPoint(b, b), QPoint(width() - b - 1, b + FCaptionButtonWidth - 1));
    painter.fillRect(caption, QColor(active ? WndBackActive : WndBackInactive));

    // The text starts after the icon slot and ends before the button slots: at width 542, b = 8
    // and s = 22, with the icon and three slots, it spans columns 38 to 443.
    if (CanShowIcon())
        caption.setLeft(caption.left() + b + FCaptionButtonWidth);
    const int buttons = (CanClose() ? 1 : 0) + (CanMinimize() ? 1 : 0) + (CanMaximize() || CanRestore() ? 1 : 0);
    caption.setRight(caption.right() - (b + FCaptionButtonWidth) * buttons);

    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    font.setBold(true);
    // PaintFont turns 10 points into pixels at the window's density: 13 px at 96 ppi, 20 px at 144
    // ppi.
    painter.setFont(PaintFont(font, FPixelsPerInch));
    painter.setPen(QColor(active ? WndCaptionActive : WndCaptionInactive));
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip;
    AdjustCaption(painter, caption, flags);
    // std::max guards against a negative width when the icon and button slots exceed the strip.
    const QString text = painter.fontMetrics().elidedText(windowTitle(), Qt::ElideRight, std::max(0, caption.width()));
    painter.drawText(caption, flags, text);
    AfterCaption(painter, caption);
    AfterPaint(painter);
}

void TCustomWndTemplate::mousePressEvent(QMouseEvent* Event) {
    FormMouseDown(Event);
}
void TCustomWndTemplate::mouseMoveEvent(QMouseEvent* Event) {
    FormMouseMove(Event);
}
void TCustomWndTemplate::mouseReleaseEvent(QMouseEvent* Event) {
    FormMouseUp(Event);
}
// Double-clicking the caption deliberately does not maximise.
void TCustomWndTemplate::mouseDoubleClickEvent(QMouseEvent* Event) {
    Event->accept();
}

void TCustomWndTemplate::leaveEvent(QEvent* Event) {
    // Without this, a sizing cursor set at the edge would stay after the pointer leaves.
    setCursor(Qt::ArrowCursor);
    TBaseForm::leaveEvent(Event);
}

void TCustomWndTemplate::FormMouseDown(QMouseEvent* Event) {
    // The press is accepted so it does not propagate to a parent. A maximised window neither moves
    // nor resizes.
    Event->accept();
    if (FMaximized)
        return;
    const QPoint p = Event->position().toPoint();
    // htCaption starts a move; any border zone starts a resize only where HasResizableFrame allows
    // it.
    const int zone = HitTest(p.x(), p.y());
    if (zone == htCaption) {
        FMoving = true;
    } else if (zone >= htTopLeft && HasResizableFrame()) {
        // A dialog's border shows no sizing cursor, so it must not size the dialog either.
        FResizing = true;
        FResizeZone = zone;
    }
    if (FMoving || FResizing) {
        // Each later mouse move applies the whole offset from these press-time values rather than
        // a step. For a frameless window, x() and y() match the geometry's position.
        FPressCursorPos = Event->globalPosition().toPoint();
        FPressLeft = x();
        FPressTop = y();
        FPressClientWidth = width();
        FPressClientHeight = height();
    }
    UpdateCursor(p.x(), p.y());
}

void TCustomWndTemplate::FormMouseMove(QMouseEvent* Event) {
    Event->accept();
    if (FMaximized)
        return;
    const QPoint p = Event->position().toPoint();
    // Mouse tracking delivers moves without a pressed button too; they only update the cursor.
    UpdateCursor(p.x(), p.y());
    const QPoint delta = Event->globalPosition().toPoint() - FPressCursorPos;
    if (FMoving) {
        move(FPressLeft + delta.x(), FPressTop + delta.y());
    } else if (FResizing) {
        // Right and bottom edges change only the size; top and left also move that edge, keeping
        // the opposite one fixed. Dragging htTopLeft by (-20, -10) on a 542 by 278 window at (100,
        // 100) gives 562 by 288 at (80, 90).
        QRect r(x(), y(), width(), height());
        const int z = FResizeZone;
        if (z == htTopRight || z == htRight || z == htBottomRight)
            r.setWidth(FPressClientWidth + delta.x());
        if (z == htBottomRight || z == htBottom || z == htBottomLeft)
            r.setHeight(FPressClientHeight + delta.y());
        if (z == htTopLeft || z == htTop || z == htTopRight) {
            r.setHeight(FPressClientHeight - delta.y());
            r.moveTop(FPressTop + delta.y());
        }
        if (z == htBottomLeft || z == htLeft || z == htTopLeft) {
            r.setWidth(FPressClientWidth - delta.x());
            r.moveLeft(FPressLeft + delta.x());
        }
        setGeometry(r);
        repaint();
    }
}

void TCustomWndTemplate::FormMouseUp(QMouseEvent* Event) {
    Event->accept();
    if (FMaximized)
        return;
    // A release ends a move if one is under way, otherwise a resize.
    if (FMoving)
        FMoving = false;
    else
        FResizing = false;
    const QPoint p = Event->position().toPoint();
    UpdateCursor(p.x(), p.y());
}

void TCustomWndTemplate::changeEvent(QEvent* Event) {
    // Activation changes redraw the bitmaps and colours; window-state changes from any source
    // bring FMaximized into line.
    TBaseForm::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange)
        RefreshFrame();
    else if (Event->type() == QEvent::WindowStateChange)
        FollowWindowState();
}

void TCustomWndTemplate::FollowWindowState() {
    // Every way back from the taskbar or the notification area goes through the platform, which may show
    // the window normal or maximised: the frame takes the state the window really has, so its buttons and
    // its mouse handling agree with it. A minimised window keeps the frame's state for its return.
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized)
        return;
    const bool maximized = state & Qt::WindowMaximized;
    if (maximized == FMaximized)
        return;
    FMaximized = maximized;
    if (!maximized)
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    MaximizeButton->setVisible(CanMaximize());
    RestoreButton->setVisible(CanRestore());
    update();
}

void TCustomWndTemplate::CloseWindow() {
    // A window disabled by another window's modal loop does not close from its caption or menu.
    if (IsActiveAndEnabled())
        close();
}

void TCustomWndTemplate::RepaintFrame() {
    RefreshFrame();
}

void TCustomWndTemplate::MaximizeWindow() {
    if (!CanMaximize())
        return;
    // The cap keeps the frameless window's maximised size within the screen's available area.
    if (const QScreen* s = screen())
        setMaximumSize(s->availableGeometry().size());
    showMaximized();
    FMaximized = true;
    MaximizeButton->setVisible(CanMaximize());
    RestoreButton->setVisible(CanRestore());
    repaint();
}

void TCustomWndTemplate::MinimizeWindow() {
    if (!CanMinimize())
        return;
    // FMaximized is left unchanged, and FollowWindowState ignores the minimised state, so the
    // frame keeps its normal or maximised state while minimised.
    showMinimized();
    repaint();
}

void TCustomWndTemplate::RestoreWindow() {
    if (!CanRestore())
        return;
    // The cap is lifted before showNormal so the restored size is not limited to the available
    // area.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    showNormal();
    FMaximized = false;
    MaximizeButton->setVisible(CanMaximize());
    RestoreButton->setVisible(CanRestore());
    repaint();
}

bool TCustomWndTemplate::IsActiveAndEnabled() {
    return isActiveWindow() && isEnabled();
}

void TCustomWndTemplate::IconImageClick() {
    // The menu opens at FormContent's top-left corner, just under the caption strip.
    SystemMenu->popup(FormContent->mapToGlobal(QPoint(0, 0)));
}

void TCustomWndTemplate::SystemMenuPopup() {
    popMinimize->setEnabled(CanMinimize());
    popMaximize->setEnabled(CanMaximize());
    popRestore->setEnabled(CanRestore());
    popClose->setEnabled(CanClose());
}

void TCustomWndTemplate::SetModalResult(int Result) {
    // A result set before the loop starts, for example in FormShow, keeps ExecModalLoop from
    // entering the loop.
    FModalResult = Result;
    if (Result != mrNone && FModalLoop)
        FModalLoop->quit();
}

int TCustomWndTemplate::ShowModal() {
    const QPointer<QWidget> savedPopupParent = PopupParent();
    const TPopupMode savedPopupMode = PopupMode();
    // The opener is the program's window that is active now; a message box or another program is none.
    QPointer<TCustomWndTemplate> opener = qobject_cast<TCustomWndTemplate*>(QApplication::activeWindow());
    // When the window itself is active, there is no opener to disable.
    if (opener == this)
        opener = nullptr;
    // The destructor ends the loop, so afterwards self tells whether this window still exists
    // before any member is touched.
    const QPointer<TCustomWndTemplate> self = this;
    // The guard runs on every exit, including a show failure rethrown by ExecModalLoop, so the
    // opener is enabled again and redrawn.
    const auto restore = qScopeGuard([&] {
        if (opener) {
            opener->setEnabled(true);
            opener->RepaintFrame();
        }
        if (self) {
            SetPopupParent(savedPopupParent);
            SetPopupMode(savedPopupMode);
        }
    });
    if (opener) {
        opener->setEnabled(false);
        opener->RepaintFrame();
        // An existing popup parent is kept; the opener becomes the explicit parent only when there
        // is none.
        if (!savedPopupParent) {
            SetPopupMode(pmExplicit);
            SetPopupParent(opener);
        }
    }
    // Cleared so a result left from an earlier showing does not end the new loop at once.
    FModalResult = mrNone;
    // The window is for the user to work in, also when it was opened from inside a slow action: the arrow
    // covers the wait cursor while it is open, and the caller's cursor comes back after it.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto cursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    ExecModalLoop();
    return self ? FModalResult : int(mrCancel);
}

void TCustomWndTemplate::ExecModalLoop() {
    // A modality change takes effect only when a window is shown, so a visible window is hidden
    // first and shown again below.
    if (isVisible())
        hide();
    const Qt::WindowModality savedModality = windowModality();
    setWindowModality(Qt::ApplicationModal);
    // The loop lives on this stack frame, and FModalLoop points at it only while this function
    // runs.
    QEventLoop loop;
    FModalLoop = &loop;
    const QPointer<TCustomWndTemplate> self = this;
    // FModalLoop is cleared before hide, so hideEvent neither sets a result nor quits the finished
    // loop.
    const auto leave = qScopeGuard([&] {
        if (!self)
            return;
        FModalLoop = nullptr;
        hide();
        setWindowModality(savedModality);
    });
    // Only exceptions from the Show event delivered inside this show() call are caught by event().
    FKeepShowFailure = true;
    FShowFailure = nullptr;
    show();
    FKeepShowFailure = false;
    // A window that could not fill itself (its page not written, say) is not left open showing what it
    // showed before: the showing ends with the failure.
    if (FShowFailure)
        std::rethrow_exception(std::exchange(FShowFailure, nullptr));
    raise();
    activateWindow();
    // The loop is skipped if FormShow already set a result or hid the window; the guard then hides
    // it.
    if (FModalResult == mrNone && isVisible()) {
        const TModalLoopScope running;
        loop.exec(QEventLoop::DialogExec);
    }
}

bool TCustomWndTemplate::event(QEvent* Event) {
    // Outside ShowModal's show() call, and for every other event, exceptions pass through
    // unchanged.
    if (Event->type() != QEvent::Show || !FKeepShowFailure)
        return TBaseForm::event(Event);
    try {
        return TBaseForm::event(Event);
    } catch (...) {
        FShowFailure = std::current_exception();
        // The event counts as handled; ExecModalLoop rethrows the stored failure after show()
        // returns.
        return true;
    }
}

void TCustomWndTemplate::closeEvent(QCloseEvent* Event) {
    // Closing during a loop without a result yields mrCancel; the hide of an accepted close then
    // ends the loop through hideEvent.
    if (FModalLoop && FModalResult == mrNone)
        FModalResult = mrCancel;
    TBaseForm::closeEvent(Event);
}

void TCustomWndTemplate::showEvent(QShowEvent* Event) {
    TBaseForm::showEvent(Event);
    // Spontaneous shows come from the platform, such as a return from minimised, and skip
    // FormShow.
    if (!Event->spontaneous())
        FormShow();
}

void TCustomWndTemplate::hideEvent(QHideEvent* Event) {
    TBaseForm::hideEvent(Event);
    // A hide by the program ends the loop with mrCancel unless a result was set; a platform hide,
    // such as minimising, leaves the loop running.
    if (FModalLoop && !Event->spontaneous()) {
        if (FModalResult == mrNone)
            FModalResult = mrCancel;
        FModalLoop->quit();
    }
}
