// Binding of the image library (libpixmill.so), and the colour conversions of its unit.
#pragma once

#include "pixmillexports.h"

#include <QString>
#include <cstdint>

// Loads the library from the path and resolves all 42 exports. Throws Exception "Cannot initialize
// libpixmill.so" when it cannot be loaded and "Cannot initialize libpixmill.so." when an export is missing.
void InitPixMill(const QString& path);
void FreePixMill();
bool PixMillBound();

namespace PixMill {

// A colour is 0x00BBGGRR, or a system colour (a non-zero high byte, the colour's index in the low byte);
// a quad is 0x00RRGGBB.
using TColor = int32_t;
using TRGBQuad = uint32_t;

TColor RGBQUADToColor(TRGBQuad quad);
// A system colour is first resolved to its RGB value in the application's palette.
TRGBQuad ColorToRGBQUAD(TColor color);
// "#RRGGBB", upper-case.
QString RGBQUADToHTMLColor(TRGBQuad quad);
// A text of exactly 7 characters; its first is not examined, a pair that is no hexadecimal number counts 0.
// Any other length gives 0.
TRGBQuad HTMLColorToRGBQUAD(const QString& html);
QString ColorToHTMLColor(TColor color);
TColor HTMLColorToColor(const QString& html);

} // namespace PixMill
