// The settings dialog.
#pragma once

#include "customwndtemplate.h"

class TSettingsWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TSettingsWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;
};

extern TSettingsWnd* SettingsWnd;
