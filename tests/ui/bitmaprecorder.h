// A stand-in for the program's bitmap resources: every name asked for is recorded and answered with a
// magenta picture of the size the name stands for (white-transparent elements get a white rim).
#pragma once

#include "bitmaps.h"

#include <QPainter>
#include <QStringList>

class TBitmapRecorder {
public:
    static constexpr QRgb Ink = 0xFFFF00FF;

    TBitmapRecorder() {
        SetBitmapSource([this](const QString& Name) {
            Names.append(Name);
            return Picture(Name);
        });
    }
    ~TBitmapRecorder() { SetBitmapSource({}); }

    static QSize SizeOf(const QString& Name) {
        const int suffix = Name.section(QLatin1Char('_'), -1).toInt();
        const int density = suffix == 96 ? 0 : suffix == 120 ? 1 : 2;
        auto square = [density](int Small, int Medium, int Large) {
            const int sides[] = {Small, Medium, Large};
            return QSize(sides[density], sides[density]);
        };
        if (Name.startsWith("RADIOBUTTON_") && density == 2)
            return QSize(23, 22);
        if (Name.startsWith("CHECKBOX_") || Name.startsWith("RADIOBUTTON_"))
            return square(15, 19, 22);
        if (Name.startsWith("DROP_") || Name.startsWith("ASC_") || Name.startsWith("DESC_"))
            return square(9, 12, 16);
        if (Name == "LOGO_SMALL")
            return QSize(32, 32);
        return square(22, 27, 33);
    }

    QStringList Names;

private:
    static QPixmap Picture(const QString& Name) {
        const QSize size = SizeOf(Name);
        QPixmap pixmap(size);
        pixmap.fill(Qt::white);
        QPainter painter(&pixmap);
        const int rim = IsDrawnWhiteTransparent(Name) ? 1 : 0;
        painter.fillRect(QRect(QPoint(rim, rim), size - QSize(2 * rim, 2 * rim)), QColor(Ink));
        return pixmap;
    }
};
