// State bitmaps of the program's resources, loaded by name every time they are drawn.
#pragma once

#include <QPixmap>
#include <QString>
#include <functional>

class QPainter;
class QRect;

// Element + state + density suffix, for example "CLOSE_" "HOVER_" at 120 -> "CLOSE_HOVER_120".
QString StateBitmapName(const QString& Element, const QString& State, int PixelsPerInch);

// The bitmap ":/tavrino/bitmaps/<Name>.png"; the elements drawn with a white background made
// transparent come back with that background masked out. A missing bitmap gives a null pixmap,
// which every painter skips.
QPixmap LoadBitmap(const QString& Name);
bool IsDrawnWhiteTransparent(const QString& Name);

// The seam behind LoadBitmap's resource read: tests install one that records the names asked for.
using TBitmapSource = std::function<QPixmap(const QString& Name)>;
void SetBitmapSource(TBitmapSource Source); // empty restores the resources

// Draws the picture smoothly scaled into the rectangle (the window icon).
void DrawSmoothScaled(QPainter& Painter, const QRect& Target, const QPixmap& Picture);
