// Painting of check boxes and radio buttons.
#include "xovcheckbox.h"

#include "bitmaps.h"
#include "density.h"

#include <QPainter>

QString CheckBitmapName(const QAbstractButton* Control, const QString& Element, bool Hover) {
    const QString checked = Control->isChecked() ? QStringLiteral("CHECKED_") : QStringLiteral("UNCHECKED_");
    // Focus wins over hover, so hovering a focused box keeps its bitmap.
    const QString state = !Control->isEnabled() ? QStringLiteral("DISABLED_")
                          : Control->hasFocus() ? QStringLiteral("FOCUSED_")
                          : Hover               ? QStringLiteral("HOVER_")
                                                : QStringLiteral("ENABLED_");
    return StateBitmapName(Element + checked, state, PixelsPerInchOf(Control));
}

void PaintCheckControl(QAbstractButton* Control, const QString& BitmapName) {
    QPainter painter(Control);
    // The control's colour is the one it takes from the panel it stands on (the button role would give
    // the platform's grey box instead).
    painter.fillRect(Control->rect(), Control->palette().color(QPalette::Window));
    const QPixmap bitmap = LoadBitmap(BitmapName);
    painter.drawPixmap(0, (Control->height() - bitmap.height()) / 2, bitmap);

    const int ppi = PixelsPerInchOf(Control);
    QRect text(bitmap.width() + ppi * 4 / 96, 0, 0, Control->height());
    text.setRight(Control->width() - 1);
    painter.setFont(PaintFont(Control->font(), ppi));
    // The caption keeps the default text colour, also when the control is disabled.
    painter.setPen(Qt::black);
    const int flags = Qt::AlignLeft | Qt::TextWordWrap;
    const QRect measured = painter.boundingRect(QRect(text.left(), 0, text.width(), 0), flags, Control->text());
    if (measured.height() > Control->height()) {
        painter.setClipRect(Control->rect());
    } else {
        text.setTop((Control->height() - measured.height()) / 2);
        text.setHeight(measured.height());
    }
    painter.drawText(text, flags, Control->text());
}
