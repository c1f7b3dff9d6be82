// Layout, keys, link labels and web links of the program's dialogs.
#include "dialogsupport.h"

#include "windowdesign.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Empty until SetShellOpener sets one. While it is empty, links go to the desktop's own handler.
TShellOpener& ShellOpener() {
    static TShellOpener opener;
    return opener;
}

// Key handling sits in an event filter on the window: the keys a control leaves alone travel up to it.
class TDialogKeys : public QObject {
public:
    // A child of the window, so it is destroyed with the window.
    explicit TDialogKeys(TCustomWndTemplate* Wnd) : QObject(Wnd), FWnd(Wnd) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // Only key presses that reach the window itself count; a key a control uses up never
        // arrives here.
        if (Watched != FWnd || Event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(Event);
        // Any modifier except the keypad flag lets the key pass. So Ctrl+Enter and Shift+Esc go
        // on, while the keypad's Enter still counts.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (key->key() == Qt::Key_Escape) {
            if (QAbstractButton* cancel = CancelButton())
                cancel->click();
            else
                FWnd->close();
            // Esc is consumed either way, whether a button was clicked or the window closed.
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter clicks only a focused push button that is enabled and visible; in every other
            // case the key goes on.
            auto* focused = qobject_cast<QPushButton*>(FWnd->focusWidget());
            if (focused && focused->isEnabled() && focused->isVisible()) {
                focused->click();
                return true;
            }
        }
        return false;
    }

private:
    // Looked up at the key press: the window's controls are replaced after the filter is installed.
    QAbstractButton* CancelButton() const {
        // The first marked button in findChildren order that is also visible and enabled wins.
        for (QAbstractButton* button : FWnd->findChildren<QAbstractButton*>())
            if (button->property("Cancel").toBool() && button->isVisible() && button->isEnabled())
                return button;
        return nullptr;
    }

    TCustomWndTemplate* FWnd;
};

class TResizeWatch : public QObject {
public:
    // A child of the watched widget, so it goes when that widget goes.
    TResizeWatch(QWidget* Watched, std::function<void()> Handler) : QObject(Watched), FHandler(std::move(Handler)) {
        Watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::Resize)
            FHandler();
        // Returning false lets the resize still reach the widget.
        return false;
    }

private:
    std::function<void()> FHandler;
};

} // namespace

int DesignLength(const TCustomWndTemplate* Wnd, int Value) {
    // Design values are scaled to the window's density before use.
    return ScaleByDensity(Value, Wnd->PixelsPerInch());
}

QRect DesignRect(const TCustomWndTemplate* Wnd, int Left, int Top, int Width, int Height) {
    const int ppi = Wnd->PixelsPerInch();
    return QRect(ScaleByDensity(Left, ppi), ScaleByDensity(Top, ppi), ScaleByDensity(Width, ppi),
                 ScaleByDensity(Height, ppi));
}

void PlaceControl(QWidget* Control, const char* Name, const QRect& Rect) {
    Control->setObjectName(QLatin1String(Name));
    Control->setGeometry(Rect);
}

QFont DesignFont(int Height) {
    QFont font(QStringLiteral("Arial"));
    // Height is a pixel height at 96 per inch, turned into points: 11 gives 8.25 pt and 13 gives
    // 9.75 pt.
    font.setPointSizeF(Height * 72.0 / 96.0);
    return font;
}

void InstallDialogKeys(TCustomWndTemplate* Wnd) {
    Wnd->installEventFilter(new TDialogKeys(Wnd));
}

void OnContentResized(TCustomWndTemplate* Wnd, std::function<void()> Handler) {
    // The handler runs at every resize of the content area, not of the outer window.
    new TResizeWatch(Wnd->FormContent, std::move(Handler));
}

TLinkLabel::TLinkLabel(QWidget* Parent) : QLabel(Parent) {
    // A link's text is an address, often the service's: markup in it is shown, never drawn.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
}

void TLinkLabel::changeEvent(QEvent* Event) {
    QLabel::changeEvent(Event);
    if (Event->type() != QEvent::FontChange)
        return;
    // Whatever font the layout gives it, a link stays underlined.
    if (!font().underline()) {
        QFont underlined = font();
        underlined.setUnderline(true);
        // This setFont raises another FontChange. The font is then underlined, so that second pass
        // only elides.
        setFont(underlined);
    }
    Elide();
}

void TLinkLabel::SetLinkText(const QString& Text) {
    FText = Text;
    setToolTip(Text);
    Elide();
}

void TLinkLabel::Elide() {
    // The full text stays in FText and the tooltip. The shown text is cut with an ellipsis to the
    // width inside the margins, and that width is never below zero.
    setText(fontMetrics().elidedText(FText, Qt::ElideRight, std::max(0, contentsRect().width())));
}

void TLinkLabel::resizeEvent(QResizeEvent* Event) {
    QLabel::resizeEvent(Event);
    Elide();
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* Event) {
    QLabel::mouseReleaseEvent(Event);
    // A click counts only when the left button is released inside the label, so dragging off the
    // label cancels it.
    if (Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint()) && OnClick)
        OnClick();
}

bool OpenWebLink(const QString& Url, const QStringList& Schemes) {
    // The trimmed text is parsed strictly. For example, "mailto:a@b" has no host and is refused. A
    // scheme not in Schemes is refused too; schemes are compared without regard to case.
    const QUrl url(Url.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !Schemes.contains(url.scheme(), Qt::CaseInsensitive))
        return false;
    if (ShellOpener())
        ShellOpener()(url);
    else
        QDesktopServices::openUrl(url);
    // True means the link was handed on, not that anything opened it.
    return true;
}

void SetShellOpener(TShellOpener Opener) {
    // An empty opener sends links back to the desktop handler.
    ShellOpener() = std::move(Opener);
}
