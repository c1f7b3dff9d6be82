// The notification-area icon with its balloon, behind a small interface: the program uses the desktop's
// tray, tests count the balloons. Where the desktop has no tray nothing is shown and nothing fails.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QSystemTrayIcon;
class QTimer;

class TTrayNotifier {
public:
    virtual ~TTrayNotifier() = default;
    // Puts the icon into the notification area and shows the balloon for TimeoutMs; false when it could
    // not (no notification area).
    virtual bool ShowBalloon(const QString& Tip, const QString& Title, const QString& Text, int TimeoutMs) = 0;
    // Takes the icon away; true when it is gone.
    virtual bool RemoveIcon() = 0;

    // The user clicked the balloon or the icon.
    std::function<void()> OnClicked;
    // The balloon's time ran out.
    std::function<void()> OnBalloonTimeout;
};

// The desktop's notification area (QSystemTrayIcon); the balloon's end is timed here, as Qt reports
// only clicks.
class TSystemTrayNotifier : public QObject, public TTrayNotifier {
    Q_OBJECT

public:
    explicit TSystemTrayNotifier(QObject* Parent = nullptr);
    ~TSystemTrayNotifier() override;

    bool ShowBalloon(const QString& Tip, const QString& Title, const QString& Text, int TimeoutMs) override;
    bool RemoveIcon() override;

private:
    QSystemTrayIcon* FIcon = nullptr;
    QTimer* FBalloonTimer;
};
