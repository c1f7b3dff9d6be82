// The sign-up form of a business asking the service for an account.
#pragma once

#include "customwndtemplate.h"

class TRegisterWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TRegisterWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;
};

extern TRegisterWnd* RegisterWnd;
