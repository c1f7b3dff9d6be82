// The drawings behind the program's bitmaps: caption buttons, status lights, check and radio boxes,
// drop and sort arrows, the logo. Opaque ones carry their own background; the others are drawn on
// white, which the painters of the program treat as transparent.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QColor;
class QPainter;
class QRect;

namespace Glyphs {

enum class Kind { Close, Minimize, Maximize, Restore, Status, CheckBox, RadioButton, Drop, Ascending, Descending };

// state is the state part of the bitmap's name ("ENABLED_", "HOVER_", "ONLINE_" ...); checked applies to
// check and radio boxes only.
QImage Draw(Kind kind, const QString& state, bool checked, QSize size);

// The program's logo: opaque and square for the window icon, with rounded, transparent corners for the
// program and tray icon.
QImage DrawLogo(int size, bool withAlpha);

// A rectangle's outline, pen pixels wide, inside the rectangle.
void Outline(QPainter& p, const QRect& r, int pen, const QColor& ink);

} // namespace Glyphs
