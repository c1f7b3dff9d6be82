// The day picker of the offers list.
#include "calendarwnd.h"

#include "windowdesign.h"

TCalendarWnd* CalendarWnd = nullptr;

TCalendarWnd::TCalendarWnd(QObject* Owner) : TCustomWndTemplate(Owner) {
    ApplyWindowDesign(this, {"CalendarWnd", "Kalendarz", 0, bsNone, {270, 212}});
}

void TCalendarWnd::ReplaceControls() {}

void TCalendarWnd::SetDate(TDateTime) {}
TDateTime TCalendarWnd::GetDate() { return ZeroDate; }
bool TCalendarWnd::Execute(TDateTime&, QWidget*) { return false; }
