// The day picker of the offers list.
#pragma once

#include "customwndtemplate.h"
#include "datetime.h"

class QAbstractButton;
class QCalendarWidget;

class TCalendarWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TCalendarWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;

    virtual void SetDate(TDateTime Date);
    // Midnight of the chosen day.
    virtual TDateTime GetDate();
    // Shows the calendar below Target with Date chosen; true and the new day in Date on OK. Target then
    // shows the day in the user's short date form; on cancel neither changes.
    virtual bool Execute(TDateTime& Date, QWidget* Target);

    QCalendarWidget* Calendar;
    QWidget* Panel;
    QAbstractButton* BOK;
    QAbstractButton* BCancel;

    void FormShow() override;
    virtual void BOKClick();
    virtual void BCancelClick();

protected:
};

extern TCalendarWnd* CalendarWnd;
