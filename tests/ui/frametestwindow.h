// A window on the frame for the frame's tests: content of a chosen size, style and icons, and the
// modal loop replaceable.
#pragma once

#include "customwndtemplate.h"
#include "densityguard.h"

#include <functional>

class TFrameTestWindow : public TCustomWndTemplate {
public:
    TFrameTestWindow(int Style, unsigned char Icons, QSize Content = QSize(300, 200)) {
        SetBorderStyle(Style);
        SetBorderIcons(Icons);
        FormContent->resize(Content);
        FitToContent();
    }
    void ReplaceControls() override {}

    std::function<void()> ModalLoop;
    QRect CaptionRect;

protected:
    void ExecModalLoop() override {
        if (ModalLoop)
            ModalLoop();
        else
            TCustomWndTemplate::ExecModalLoop();
    }
    void AdjustCaption(QPainter&, QRect& Rect, int&) override { CaptionRect = Rect; }
};

constexpr unsigned char AllIcons =
    TCustomWndTemplate::biSystemMenu | TCustomWndTemplate::biMinimize | TCustomWndTemplate::biMaximize;
