// Frame settings of the program's windows.
#include "windowdesign.h"

#include <cstdlib>

int ScaleByDensity(int Value, int PixelsPerInch) {
    // Round half away from zero, so that a negative offset scales like its positive twin.
    const long long product = static_cast<long long>(Value) * PixelsPerInch;
    const long long half = 48;
    return static_cast<int>((product + (product < 0 ? -half : half)) / 96);
}

void ApplyWindowDesign(TCustomWndTemplate* Wnd, const TWindowDesign& Design) {
    Wnd->SetName(QString::fromLatin1(Design.Name));
    Wnd->setWindowTitle(QString::fromUtf8(Design.Caption));
    const int ppi = Wnd->PixelsPerInch();
    Wnd->FormContent->resize(ScaleByDensity(Design.Content.width(), ppi), ScaleByDensity(Design.Content.height(), ppi));
    Wnd->SetBorderIcons(Design.BorderIcons);
    Wnd->SetBorderStyle(Design.BorderStyle);
    Wnd->FitToContent();
    // Every layout places its window in the middle of the desktop; it stays wherever the user moves it.
    Wnd->CenterOnDesktop();
}
