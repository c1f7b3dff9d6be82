// The sign-in dialog: login, password and whether to remember the sign-in.
#pragma once

#include "customwndtemplate.h"

class TLoginWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TLoginWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;
};

extern TLoginWnd* LoginWnd;
