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
    setFrameShape(QFrame::NoFrame);
    const int n = EditBorderWidth(PixelsPerInchOf(this));
    setViewportMargins(n, n, n, n);
}

bool TXovMemo::event(QEvent* Event) {
    const bool result = QPlainTextEdit::event(Event);
    if (Event->type() == QEvent::Paint) {
        QPainter painter(this);
        PaintEditBorder(painter, rect(), EditBorderWidth(PixelsPerInchOf(this)), isEnabled(), hasFocus());
    }
    return result;
}
