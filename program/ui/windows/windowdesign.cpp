// Frame settings of the program's windows.
#include "windowdesign.h"

#include <QAbstractButton>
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

bool ClickCancelButton(QWidget* Window) {
    for (QAbstractButton* button : Window->findChildren<QAbstractButton*>()) {
        if (button->property("Cancel").toBool() && button->isEnabled() && button->isVisible()) {
            button->click();
            return true;
        }
    }
    return false;
}

QFont LayoutFont(const char* Face, int PointSize) {
    QFont font(QString::fromLatin1(Face));
    font.setPointSize(PointSize);
    return font;
}

void PlaceControl(TCustomWndTemplate* Wnd, QWidget* Control, const char* Name, const QRect& At96) {
    const int ppi = Wnd->PixelsPerInch();
    Control->setObjectName(QLatin1String(Name));
    Control->setGeometry(ScaleByDensity(At96.left(), ppi), ScaleByDensity(At96.top(), ppi),
                         ScaleByDensity(At96.width(), ppi), ScaleByDensity(At96.height(), ppi));
    Control->setFont(LayoutFont("Arial", 8));
}

void WriteInNavy(QWidget* Edit) {
    QPalette palette = Edit->palette();
    palette.setColor(QPalette::Text, QColor(0x00, 0x00, 0x80));
    Edit->setPalette(palette);
}
