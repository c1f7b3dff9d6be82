// The day picker of the offers list.
#pragma once

#include "customwndtemplate.h"

class TCalendarWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TCalendarWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;
};

extern TCalendarWnd* CalendarWnd;
