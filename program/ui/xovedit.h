// The program's edit and memo: the platform's text editing inside a border of the palette's colours.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

// Width of the border rings at a density (the platform's fixed dialog-frame width).
int EditBorderWidth(int PixelsPerInch);
// Paints the border of an edit or memo of the given state over the outer rings of Rect.
void PaintEditBorder(QPainter& Painter, const QRect& Rect, int Rings, bool Enabled, bool Focused);

class TXovEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TXovEdit(QWidget* Parent = nullptr);

protected:
    void paintEvent(QPaintEvent* Event) override;
};

class TXovMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TXovMemo(QWidget* Parent = nullptr);

protected:
    // The border lies outside the viewport, on the scroll area itself, whose painting goes through event().
    bool event(QEvent* Event) override;
};
