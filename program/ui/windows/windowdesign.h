// The frame settings every window of the program makes in its constructor: component name, layout
// caption, border icons and style, and the content panel's size, given at 96 pixels per inch.
#pragma once

#include "customwndtemplate.h"

#include <QSize>

struct TWindowDesign {
    const char* Name;    // component name, also the window's section in the language shell
    const char* Caption; // UTF-8; the language shell may replace it
    unsigned char BorderIcons;
    int BorderStyle;
    QSize Content; // FormContent at 96 pixels per inch
};

// A layout length at 96 pixels per inch, at the given density (rounded like the platform's MulDiv).
int ScaleByDensity(int Value, int PixelsPerInch);

// Applies the design and ends with FitToContent, as every window's constructor does; the window then
// stands in the middle of the desktop.
void ApplyWindowDesign(TCustomWndTemplate* Wnd, const TWindowDesign& Design);
