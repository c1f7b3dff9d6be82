// The day picker of the offers list.
#pragma once

#include "customwndtemplate.h"
#include "datetime.h"

class TCalendarWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TCalendarWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;

    virtual void SetDate(TDateTime Date);
    virtual TDateTime GetDate();
    // Shows the calendar below Target with Date chosen; true and the new day in Date on OK.
    virtual bool Execute(TDateTime& Date, QWidget* Target);
};

extern TCalendarWnd* CalendarWnd;
