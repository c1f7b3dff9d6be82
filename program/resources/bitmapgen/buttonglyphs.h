// Drawings of the picture buttons' images (the offers list's bars, the details window) and of the
// contact window's logo. Button images have a transparent background: they sit on faces whose colour
// changes with the button's state.
#pragma once

#include <QImage>
#include <QString>

namespace Glyphs {

// element is the element part of the bitmap's name ("CALENDAR_", "REFRESH_" ...), state its state part
// ("ENABLED_", "DISABLED_", "HOVER_"). An unknown element gives a null image.
QImage DrawButton(const QString& element, const QString& state, int size);

// The product name beside the program's mark, on white.
QImage DrawContactLogo(int width, int height);

} // namespace Glyphs
