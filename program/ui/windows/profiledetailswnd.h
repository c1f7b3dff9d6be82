// The description of a search profile.
#pragma once

#include "customwndtemplate.h"

class TProfileDetailsWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TProfileDetailsWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;
};

extern TProfileDetailsWnd* ProfileDetailsWnd;
