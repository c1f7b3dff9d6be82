// Screen density and the bitmap-suffix rule.
#include "density.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {
// Zero means no override; any positive value replaces the screen's density everywhere below.
int InjectedPixelsPerInch = 0;
}

int ScreenPixelsPerInch() {
    if (InjectedPixelsPerInch > 0)
        return InjectedPixelsPerInch;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, the density falls back to 96.
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

int PixelsPerInchOf(const QWidget* Widget) {
    if (InjectedPixelsPerInch > 0 || !Widget)
        return ScreenPixelsPerInch();
    return Widget->logicalDpiY();
}

void SetPixelsPerInchOverride(int PixelsPerInch) {
    InjectedPixelsPerInch = PixelsPerInch;
}

// For example, 107 ppi is small, 108 to 131 is medium, and 132 and up is large.
TDensityClass DensityClassOf(int PixelsPerInch) {
    if (PixelsPerInch < 108)
        return TDensityClass::Small;
    if (PixelsPerInch < 132)
        return TDensityClass::Medium;
    return TDensityClass::Large;
}

QString DensitySuffix(int PixelsPerInch) {
    // The suffix names the class's nominal density: 110 ppi gives "120".
    return QString::number(ByDensity(PixelsPerInch, 96, 120, 144));
}

int ByDensity(int PixelsPerInch, int Small, int Medium, int Large) {
    switch (DensityClassOf(PixelsPerInch)) {
    case TDensityClass::Small:
        return Small;
    case TDensityClass::Medium:
        return Medium;
    case TDensityClass::Large:
        break;
    }
    return Large;
}

QFont PaintFont(const QFont& Font, int PixelsPerInch) {
    QFont font(Font);
    // A pixel-sized font is first read as points at 96 ppi. 10 points at 120 ppi gives 10 * 120 /
    // 72 = 16.67, rounded to 17 pixels, never below 1.
    const double points = Font.pointSizeF() > 0 ? Font.pointSizeF() : Font.pixelSize() * 72.0 / 96.0;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * PixelsPerInch / 72.0))));
    return font;
}
