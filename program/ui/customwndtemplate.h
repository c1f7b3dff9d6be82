// The base class of every window of the program: a frameless window that paints its own border,
// caption bar, icon and caption buttons, moves and resizes itself from the mouse, offers a small system
// menu and runs modal loops with its opener disabled.
#pragma once

#include "baseform.h"
#include "waitcursor.h"

#include <QMargins>
#include <QPoint>

#include <exception>

class QEventLoop;
class QMenu;
class QAction;
class TCaptionImage;

enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7
};

class TCustomWndTemplate : public TBaseForm {
    Q_OBJECT

public:
    enum TBorderIcon : unsigned char { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
    // The frame the window imitates.
    enum TFormBorderStyle : int {
        bsNone = 0,
        bsSingle = 1,
        bsSizeable = 2,
        bsDialog = 3,
        bsToolWindow = 4,
        bsSizeToolWin = 5
    };
    // Hit-test zones.
    enum : int {
        htClient = 0,
        htCaption = 1,
        htTopLeft = 2,
        htTop = 3,
        htTopRight = 4,
        htRight = 5,
        htBottomRight = 6,
        htBottom = 7,
        htBottomLeft = 8,
        htLeft = 9
    };

    // The window's density is the screen's at construction (see density.h for the injectable value).
    explicit TCustomWndTemplate(QObject* Owner = nullptr);
    ~TCustomWndTemplate() override;

    // The panel that holds the window's controls; its size defines the window's size.
    QWidget* FormContent;
    TCaptionImage* CloseButton;
    TCaptionImage* MaximizeButton;
    TCaptionImage* MinimizeButton;
    TCaptionImage* RestoreButton;
    TCaptionImage* IconImage;
    QMenu* SystemMenu;
    QAction* popMinimize;
    QAction* popMaximize;
    QAction* popRestore;
    QAction* N1;
    QAction* popClose;

    void ArrangeCaption();
    void FitToContent();
    int HitTestAtCursor();
    int HitTest(int X, int Y);
    QPoint GetCursorClientPos();
    int GetBorderWidth();
    int GetCornerSize();
    int GetCaptionHeight();
    void UpdateCursor(int X, int Y);
    virtual void RefreshFrame();
    void LoadCaptionButtonBitmaps();
    void LoadMinimizeBitmap();
    void LoadRestoreBitmap();
    void LoadMaximizeBitmap();
    void LoadCloseBitmap();
    void LoadButtonBitmap(TCaptionImage* Image, const QString& Name);
    void ApplyActiveColors();
    bool IsSmallDpi();
    bool IsMediumDpi();
    bool IsLargeDpi();
    bool CanMinimize();
    bool CanMaximize();
    bool CanRestore();
    bool CanClose();
    bool CanShowIcon();
    virtual void BeforePaint(QPainter& Painter);
    virtual void AfterPaint(QPainter& Painter);
    // Flags: Qt::AlignmentFlag and Qt::TextFlag values; the caption is elided at its right end.
    virtual void AdjustCaption(QPainter& Painter, QRect& Rect, int& Flags);
    virtual void AfterCaption(QPainter& Painter, QRect& Rect);
    int GetContentWidth();
    int GetContentHeight();
    void SetContentWidth(int Width);
    void SetContentHeight(int Height);
    void CloseWindow();
    void RepaintFrame();
    void MaximizeWindow();
    void MinimizeWindow();
    void RestoreWindow();
    bool IsActiveAndEnabled();
    // Each window swaps its standard controls for the program's own ones (ReplaceControl).
    virtual void ReplaceControls() = 0;

    // Shows the window modally above the program's active window, which stays disabled until the loop
    // ends, by any path. Returns ModalResult.
    int ShowModal();
    int ModalResult() const { return FModalResult; }
    // A result other than mrNone ends a running modal loop.
    void SetModalResult(int Result);

    int PixelsPerInch() const { return FPixelsPerInch; }
    bool Maximized() const { return FMaximized; }
    unsigned char BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(unsigned char Icons) { FBorderIcons = Icons; }
    int BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(int Style) { FBorderStyle = Style; }

    // Handlers bound to the frame's pieces.
    void IconImageClick();
    void SystemMenuPopup();

protected:
    // The modal loop itself; runs until a modal result is set or the window closes.
    virtual void ExecModalLoop();
    // Runs each time the program shows the window, not when the platform shows it again after a
    // minimise; the windows prepare their controls here.
    virtual void FormShow() {}

    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    bool event(QEvent* Event) override;

    void FormMouseDown(QMouseEvent* Event);
    void FormMouseMove(QMouseEvent* Event);
    void FormMouseUp(QMouseEvent* Event);

    int FPixelsPerInch;
    int FBorderWidthNone;
    int FBorderWidthSingle;
    int FBorderWidthSizeable;
    int FCaptionButtonWidth;
    int FCaptionHeight;
    bool FMaximized = false;
    unsigned char FBorderIcons = biSystemMenu | biMinimize | biMaximize;
    int FBorderStyle = bsSizeable;
    bool FMoving = false;
    bool FResizing = false;
    int FResizeZone = htClient;
    QPoint FPressCursorPos;
    int FPressLeft = 0;
    int FPressTop = 0;
    int FPressClientWidth = 0;
    int FPressClientHeight = 0;

private:
    void HoverButton(TCaptionImage* Button, const QString& Element);
    void LoadStateBitmap(TCaptionImage* Button, const char* Element, bool Enabled);
    bool HasResizableFrame() const;
    bool HasCaptionButtonsFrame() const;
    void AnchorContent(bool Anchored);
    // The frame's maximised state follows the window's after the platform changed it.
    void FollowWindowState();

    // FormContent follows the window's edges at these distances while anchored.
    bool FContentAnchored = false;
    QMargins FContentMargins;

    int FModalResult = mrNone;
    QEventLoop* FModalLoop = nullptr;
    // While ShowModal shows the window, a failure of its show handler is kept here instead of reaching the
    // platform's event dispatch; ShowModal then hides the window again and passes the failure on.
    bool FKeepShowFailure = false;
    std::exception_ptr FShowFailure;
};
