// The state machine shared by the background jobs.
#include "threadbase.h"

#include <QTimer>

namespace Xovnetclient {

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
        if (!CompleteThread())
            return;
        FTimer->stop();
        FState = StateDone;
        DoFinished();
        return;
    }
    if (IsTimedOut()) {
        Stop();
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
    FState = StateRunning;
    FTimer->start();
}

void TThreadBase::Stop() {
    if (FState == StateRunning && StopThread()) {
        FTimer->stop();
        FState = StateStopped;
    }
}

} // namespace Xovnetclient
