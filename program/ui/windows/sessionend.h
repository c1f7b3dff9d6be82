// The desktop ending the program: the termination signals (SIGTERM from the session or a service
// manager, SIGHUP when the terminal goes, SIGINT from Ctrl+C) and the session manager's commit-data request
// at logout. Each reaches the user-interface thread as one call, so the program can save and close the
// way it does when the user closes it, instead of ending on the spot and losing everything since start.
#pragma once

#include <QObject>
#include <csignal>
#include <functional>

class QSocketNotifier;

class TSessionEnd : public QObject {
    Q_OBJECT

public:
    // Installs the signal handlers (replacing the default action, which ends the process at once) and
    // listens to the application's commit-data request. A hang-up or interrupt the process was started
    // to ignore (nohup, a job in the background of a shell) stays ignored. OnEnd runs on the user-interface thread,
    // once per request; a request that comes while OnEnd still runs (a second Ctrl+C during the save) is dropped.
    explicit TSessionEnd(std::function<void()> OnEnd, QObject* Parent = nullptr);
    // Gives the signals the actions they had before.
    ~TSessionEnd() override;
    TSessionEnd(const TSessionEnd&) = delete;
    TSessionEnd& operator=(const TSessionEnd&) = delete;

    // The signals handled.
    static const int Signals[3];

private:
    void Run();
    void ReadSignal();

    std::function<void()> FOnEnd;
    QSocketNotifier* FNotifier = nullptr;
    struct sigaction FPrevious[3] = {};
    bool FInstalled[3] = {};
    bool FRunning = false;
};
