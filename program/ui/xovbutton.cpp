// Painting of the program's buttons.
#include "xovbutton.h"

#include "density.h"
#include "imagelist.h"
#include "palette.h"

#include <QEvent>
#include <QPainter>

using namespace Visualizationconst;

TXovButton::TXovButton(QWidget* Parent) : QPushButton(Parent) {
    setAttribute(Qt::WA_Hover, true);
}

// Repaints only a visible button that has a parent; the setters and event handlers call it after
// each change, so a hidden button shows its state at its next paint.
void TXovButton::Redraw() {
    if (parentWidget() && isVisible())
        update();
}

void TXovButton::SetFlat(bool Value) {
    FFlat = Value;
    Redraw();
}

void TXovButton::SetDown(bool Value) {
    FDown = Value;
    Redraw();
}

// A flat button shows down, then hover, and otherwise blends with the window content; a raised
// button lets hover win over disabled and focus.
QRgb TXovButton::FaceColour() const {
    if (FFlat)
        return FDown ? BtnFaceDown : FHover ? BtnFaceHover : WndContentActive;
    if (FHover)
        return BtnFaceHover;
    if (!isEnabled())
        return BtnFaceDisabled;
    return hasFocus() ? BtnFaceFocused : BtnFace;
}

QRgb TXovButton::FrameColour() const {
    if (FFlat)
        return FDown ? BtnFrameDown : FHover ? BtnFrameHover : WndContentActive;
    if (FHover)
        return BtnFrameHover;
    if (!isEnabled())
        return BtnFrameDisabled;
    return hasFocus() ? BtnFrameFocused : BtnFrame;
}

// Down only counts on a flat button; hover again wins over disabled and focus.
QRgb TXovButton::TextColour() const {
    if (FFlat && FDown)
        return BtnTextDown;
    if (FHover)
        return BtnTextHover;
    if (!isEnabled())
        return BtnTextDisabled;
    return hasFocus() ? BtnTextFocused : BtnText;
}

// The hover list is used only while enabled. The hover and disabled lists each fall back to Images
// when unassigned.
TImageList* TXovButton::CurrentImages() const {
    if (ImageIndex < 0 || !Images)
        return nullptr;
    if ((FHover || hasFocus()) && isEnabled() && HoverImages)
        return HoverImages;
    if (!isEnabled() && DisabledImages)
        return DisabledImages;
    return Images;
}

// A one-pixel pen draws a rectangle one pixel wider and taller than given, so the outline is
// shrunk to stay inside the button.
void TXovButton::PaintFrame(QPainter& Painter) {
    Painter.fillRect(rect(), QColor(FaceColour()));
    Painter.setPen(QColor(FrameColour()));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// An image, centred, replaces the caption entirely; otherwise the caption is elided at the right
// to the button's width.
void TXovButton::PaintFace(QPainter& Painter) {
    if (TImageList* list = CurrentImages()) {
        list->Draw(Painter, (width() - list->Width()) / 2, (height() - list->Height()) / 2, ImageIndex);
        return;
    }
    Painter.setPen(QColor(TextColour()));
    Painter.setFont(PaintFont(font(), PixelsPerInchOf(this)));
    // No prefix characters: an ampersand shows as itself.
    const QString caption = Painter.fontMetrics().elidedText(text(), Qt::ElideRight, width());
    Painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, caption);
}

// An assigned OnPaint takes over: neither frame nor face is drawn.
void TXovButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (OnPaint) {
        OnPaint(this, painter);
        return;
    }
    PaintFrame(painter);
    PaintFace(painter);
}

// The colour functions read FHover, so it is kept up to date here and the button repaints.
void TXovButton::enterEvent(QEnterEvent* Event) {
    FHover = true;
    Redraw();
    QPushButton::enterEvent(Event);
}

void TXovButton::leaveEvent(QEvent* Event) {
    FHover = false;
    Redraw();
    QPushButton::leaveEvent(Event);
}

// Enabling or disabling changes the face, frame and text colours, so the button repaints.
void TXovButton::changeEvent(QEvent* Event) {
    QPushButton::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange)
        Redraw();
}
