// The notification-area icon with its balloon.
#include "traynotifier.h"

#include "programresources.h"

#include <QSystemTrayIcon>
#include <QTimer>

// Single-shot: each ShowBalloon restarts it, so OnBalloonTimeout fires once, TimeoutMs after the
// latest balloon, unless RemoveIcon stops it first.
TSystemTrayNotifier::TSystemTrayNotifier(QObject* Parent) : QObject(Parent), FBalloonTimer(new QTimer(this)) {
    FBalloonTimer->setSingleShot(true);
    connect(FBalloonTimer, &QTimer::timeout, this, [this] {
        if (OnBalloonTimeout)
            OnBalloonTimeout();
    });
}

TSystemTrayNotifier::~TSystemTrayNotifier() = default;

bool TSystemTrayNotifier::ShowBalloon(const QString& Tip, const QString& Title, const QString& Text, int TimeoutMs) {
    // Without a tray no icon is made and the timer is not started, so no timeout follows a false
    // result.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    // The icon is made at the first balloon and kept, so its two connections are made once.
    if (!FIcon) {
        FIcon = new QSystemTrayIcon(ProgramResources::ProgramIcon(), this);
        connect(FIcon, &QSystemTrayIcon::messageClicked, this, [this] {
            if (OnClicked)
                OnClicked();
        });
        connect(FIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason Reason) {
            // Only a single click on the icon counts; double, middle and context clicks do not.
            if (Reason == QSystemTrayIcon::Trigger && OnClicked)
                OnClicked();
        });
    }
    FIcon->setToolTip(Tip);
    FIcon->show();
    FIcon->showMessage(Title, Text, ProgramResources::ProgramIcon(), TimeoutMs);
    FBalloonTimer->start(TimeoutMs);
    return true;
}

bool TSystemTrayNotifier::RemoveIcon() {
    FBalloonTimer->stop();
    // Hidden, not deleted: the next ShowBalloon shows it again. True also when no icon was ever
    // made.
    if (FIcon)
        FIcon->hide();
    return true;
}
