// Screen density: the pixels per inch the frame and the own controls size and paint by, the one rule
// that turns them into a bitmap suffix, and fonts made per paint for that density.
#pragma once

#include <QFont>
#include <QString>

class QWidget;

// The screen's logical pixels per inch, or the value a test injected.
int ScreenPixelsPerInch();
// The density a widget paints at: the injected value, else the widget's own logical DPI.
int PixelsPerInchOf(const QWidget* Widget);
// 0 removes the injected value.
void SetPixelsPerInchOverride(int PixelsPerInch);

enum class TDensityClass { Small, Medium, Large };
TDensityClass DensityClassOf(int PixelsPerInch);
// "96" below 108, "120" from 108 to 131, "144" from 132.
QString DensitySuffix(int PixelsPerInch);
// Picks one of three values by the density class.
int ByDensity(int PixelsPerInch, int Small, int Medium, int Large);

// A font for painting at the given density: the face, weight and style of Font with its point size
// turned into pixels for that density.
QFont PaintFont(const QFont& Font, int PixelsPerInch);
