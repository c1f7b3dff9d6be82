// The frame settings every window of the program makes in its constructor: component name, layout
// caption, border icons and style, and the content panel's size, given at 96 pixels per inch.
#pragma once

#include "customwndtemplate.h"

#include <QFont>
#include <QRect>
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

// Esc in a dialog: clicks the enabled button marked as the window's cancel button (property "Cancel");
// false when there is none.
bool ClickCancelButton(QWidget* Window);

// A font of the windows' layouts: the face at a size given in points, so that it follows the density.
QFont LayoutFont(const char* Face, int PointSize);

// Names a control of a layout and puts it where the layout places it at 96 pixels per inch, scaled to the
// window's density, in the dialogs' font (Arial, 8 points).
void PlaceControl(TCustomWndTemplate* Wnd, QWidget* Control, const char* Name, const QRect& At96);
// The navy the dialogs' edits write in.
void WriteInNavy(QWidget* Edit);
