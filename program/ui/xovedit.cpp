// Own borders of edits and memos.
#include "xovedit.h"

#include "density.h"
#include "palette.h"

#include <QPainter>

using namespace Visualizationconst;

int EditBorderWidth(int PixelsPerInch) {
    return std::max(1, 3 * PixelsPerInch / 96);
}

void PaintEditBorder(QPainter& Painter, const QRect& Rect, int Rings, bool Enabled, bool Focused) {
    const QRgb fill = !Enabled ? EditFillDisabled : Focused ? EditFillFocused : EditFill;
    const QRgb frame = !Enabled ? EditFrameDisabled : Focused ? EditFrameFocused : EditFrame;
    Painter.setBrush(Qt::NoBrush);
    Painter.setPen(QColor(fill));
    for (int i = 0; i < Rings; ++i)
        Painter.drawRect(Rect.adjusted(i, i, -1 - i, -1 - i));
    Painter.setPen(QColor(frame));
    Painter.drawRect(Rect.adjusted(0, 0, -1, -1));
}

TXovEdit::TXovEdit(QWidget* Parent) : QLineEdit(Parent) {
    setFrame(false);
    const int n = EditBorderWidth(PixelsPerInchOf(this));
    setTextMargins(n, n, n, n);
}

void TXovEdit::paintEvent(QPaintEvent* Event) {
    QLineEdit::paintEvent(Event);
    QPainter painter(this);
    // The state at paint time decides; a focus change repaints the edit anyway.
    PaintEditBorder(painter, rect(), EditBorderWidth(PixelsPerInchOf(this)), isEnabled(), hasFocus());
}

TXovMemo::TXovMemo(QWidget* Parent) : QPlainTextEdit(Parent) {
    // A plain frame as wide as the border rings: the scroll bars then stand inside the border, as the
    // platform's scroll bars stand inside a control's edge, and the border is painted over the frame.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(EditBorderWidth(PixelsPerInchOf(this)));
    setMidLineWidth(0);
}

bool TXovMemo::event(QEvent* Event) {
    const bool result = QPlainTextEdit::event(Event);
    if (Event->type() == QEvent::Paint) {
        QPainter painter(this);
        PaintEditBorder(painter, rect(), EditBorderWidth(PixelsPerInchOf(this)), isEnabled(), hasFocus());
    }
    return result;
}
