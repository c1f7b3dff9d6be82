// The service operator's contact data and web link.
#pragma once

#include "customwndtemplate.h"

class TContactWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TContactWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;
};

extern TContactWnd* ContactWnd;
