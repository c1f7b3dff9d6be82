// The state machine shared by the background jobs.
#include "threadbase.h"

#include "eventslog.h"

#include <QTimer>

namespace Xovnetclient {

void LogJobFailure(const char* What) noexcept {
    try {
        EventsLog()->LogError(0, QString::fromUtf8(What));
    } catch (...) {
        qWarning("Background job failed: %s", What);
    }
}

TThreadBase::TThreadBase() : FTimer(new QTimer()) {
    FTimer->setInterval(1000);
    QObject::connect(FTimer, &QTimer::timeout, [this] { TimerTick(FTimer); });
}

TThreadBase::~TThreadBase() {
    delete FTimer;
}

void TThreadBase::TimerTick(void*) {
    if (FState != StateRunning)
        return;
    if (IsThreadDone()) {
        // A false result leaves the state running and the timer going, so completion is tried
        // again at the next tick.
        if (!CompleteThread())
            return;
        FTimer->stop();
        FState = StateDone;
        DoFinished();
        return;
    }
    // The time-out is checked only after completion, so a worker that finished by its deadline
    // counts as done, not timed out.
    if (IsTimedOut()) {
        Stop();
        // If StopThread refused, the state stays running and the time-out is retried next tick;
        // OnFinished fires only once the stop took.
        if (FState == StateStopped) {
            FState = StateTimedOut;
            DoFinished();
        }
    }
}

void TThreadBase::DoFinished() {
    if (OnFinished)
        OnFinished(this);
}

void TThreadBase::Start() {
    if (FState == StateRunning || !StartThread())
        return;
    try {
        FTimer->start();
    } catch (const std::bad_alloc& e) {
        // Unwatched, the run could never end: it is called off, and the state stays as it was.
        StopThread();
        LogJobFailure(e.what());
        return;
    }
    // The state is set only after the timer started, so a running job always has a tick to end it.
    FState = StateRunning;
}

void TThreadBase::Stop() {
    if (FState == StateRunning && StopThread()) {
        FTimer->stop();
        FState = StateStopped;
    }
}

} // namespace Xovnetclient
