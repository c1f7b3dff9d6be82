// The day picker of the offers list.
#include "calendarwnd.h"

#include "commons.h"
#include "controlevents.h"
#include "dialogsupport.h"
#include "replacecontrol.h"
#include "windowdesign.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextCharFormat>
#include <QVariant>

// Null until code elsewhere assigns it.
TCalendarWnd* CalendarWnd = nullptr;

TCalendarWnd::TCalendarWnd(QObject* Owner) : TCustomWndTemplate(Owner) {
    QWidget* content = FormContent;
    content->setFont(DesignFont(11));
    Calendar = new QCalendarWidget(content);
    PlaceControl(Calendar, "Calendar", DesignRect(this, 0, 0, 270, 164));
    Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar->setGridVisible(false);
    QPalette white = Calendar->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Window, Qt::white);
    Calendar->setPalette(white);
    Calendar->setAutoFillBackground(true);
    Panel = new QWidget(content);
    // The button strip fills the design height below the calendar: from 164 down to the window's
    // 212.
    PlaceControl(Panel, "Panel", DesignRect(this, 0, 164, 270, 212 - 164));
    BOK = new QPushButton(QStringLiteral("OK"), Panel);
    PlaceControl(BOK, "BOK", DesignRect(this, 115, 13, 71, 24));
    BCancel = new QPushButton(QStringLiteral("Anuluj"), Panel);
    PlaceControl(BCancel, "BCancel", DesignRect(this, 192, 13, 71, 24));
    // Marks the button that Esc clicks through InstallDialogKeys.
    BCancel->setProperty("Cancel", true);
    // Set before ReplaceControls runs; ReplaceControl hands these handlers on to the replacement
    // buttons.
    Events(BOK)->OnClick = [this](QObject*) { BOKClick(); };
    Events(BCancel)->OnClick = [this](QObject*) { BCancelClick(); };

    ApplyWindowDesign(this, {"CalendarWnd", "Kalendarz", 0, bsNone, {270, 212}});
    InstallDialogKeys(this);
}

// Only the buttons are swapped; ReplaceControl would leave the calendar widget and the plain panel
// as they are.
void TCalendarWnd::ReplaceControls() {
    ReplaceControl(BOK);
    ReplaceControl(BCancel);
}

void TCalendarWnd::SetDate(TDateTime Date) {
    // Only the day is kept; the time of day in Date is dropped.
    Calendar->setSelectedDate(DateTimeToClockTime(Date).date());
}

TDateTime TCalendarWnd::GetDate() {
    return ClockTimeToDateTime(QDateTime(Calendar->selectedDate(), QTime(0, 0)));
}

bool TCalendarWnd::Execute(TDateTime& Date, QWidget* Target) {
    SetDate(Date);
    if (Target) {
        // Below the control that shows the day, kept on its screen.
        QPoint at = Target->mapToGlobal(QPoint(0, Target->height()));
        if (const QScreen* screen = Target->screen()) {
            const QRect area = screen->availableGeometry();
            // The max keeps the bounds ordered when the window is wider than the area, pinning it
            // to the left edge. Example: area 0..1919 and a 270-wide window give at most 1650, so
            // a target at x 1800 puts the window at 1650.
            at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width() + 1)));
            at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - height() + 1)));
        }
        move(at);
    }
    if (ShowModal() != mrOk)
        return false;
    Date = GetDate();
    // Any widget with a text property shows the day this way.
    if (Target)
        Target->setProperty("text", DateTimeToStrOrEmpty(Date));
    return true;
}

void TCalendarWnd::FormShow() {
    BOK->setFocus();
}

void TCalendarWnd::BOKClick() {
    SetModalResult(mrOk);
}

void TCalendarWnd::BCancelClick() {
    SetModalResult(mrCancel);
}
