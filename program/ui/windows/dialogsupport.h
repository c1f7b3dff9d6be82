// What the program's dialogs share beyond their frame: layout rectangles and fonts given at 96 pixels
// per inch, the keys a dialog answers, link labels, and handing web links to the desktop.
#pragma once

#include "customwndtemplate.h"

#include <QFont>
#include <QLabel>
#include <QStringList>
#include <QUrl>
#include <functional>

// A layout length or rectangle given at 96 pixels per inch, at the window's density.
int DesignLength(const TCustomWndTemplate* Wnd, int Value);
QRect DesignRect(const TCustomWndTemplate* Wnd, int Left, int Top, int Width, int Height);
// Arial whose characters are Height pixels high at 96 pixels per inch (a layout's negative font height);
// as a point size, so that it follows the density like every font of the program.
QFont DesignFont(int Height);
// Gives a control of a window's layout its component name and its rectangle (already at the window's
// density, see DesignRect).
void PlaceControl(QWidget* Control, const char* Name, const QRect& Rect);

// The keys of a dialog, which Qt gives only to QDialog: Esc clicks the visible, enabled button whose
// "Cancel" property is true, or, when the window has none, closes it like the caption's close button.
// Enter and Return click the push button that has the focus and nothing else: none of the program's
// dialogs has a default button, so Enter in an edit or a memo never confirms it.
void InstallDialogKeys(TCustomWndTemplate* Wnd);

// Runs Handler whenever the content panel of the window changes its size; resizable windows place the
// controls anchored to its right and bottom edges there.
void OnContentResized(TCustomWndTemplate* Wnd, std::function<void()> Handler);

// A label that is a link: plain text, hand cursor, underlined, the text shortened with an ellipsis when it
// does not fit, and a click handler.
class TLinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLinkLabel(QWidget* Parent = nullptr);

    // The whole text, as set; the label shows it shortened to its width.
    void SetLinkText(const QString& Text);
    QString LinkText() const { return FText; }
    std::function<void()> OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    void Elide();
    QString FText;
};

// Hands a web address to the desktop's browser when its scheme is one of Schemes (compared without
// regard to case) and it names a host; anything else (a file, a program, a script) is refused. The
// desktop's answer is not looked at: a link without a program to open it simply does not open.
// Returns whether the address was handed on.
bool OpenWebLink(const QString& Url, const QStringList& Schemes = {QStringLiteral("http"), QStringLiteral("https")});

// The desktop's "open" for addresses OpenWebLink lets through; tests record instead. Empty restores
// the desktop's.
using TShellOpener = std::function<void(const QUrl& Url)>;
void SetShellOpener(TShellOpener Opener);
