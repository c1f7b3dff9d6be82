// A job on a worker thread, watched from the user-interface thread by a one-second timer that notices
// its end or its time-out and reports either once through OnFinished.
#pragma once

#include "netclient.h"

#include <cstdint>

class QTimer;

namespace Xovnetclient {

class TThreadBase {
public:
    TThreadBase();
    virtual ~TThreadBase();
    TThreadBase(const TThreadBase&) = delete;
    TThreadBase& operator=(const TThreadBase&) = delete;

    virtual void TimerTick(void* Sender);
    virtual bool StartThread() = 0;
    virtual bool StopThread() = 0;
    virtual bool CompleteThread() = 0;
    virtual bool IsThreadDone() = 0;
    virtual bool IsTimedOut() = 0;
    virtual void DoFinished();
    virtual bool Succeeded() = 0;
    virtual void Start();
    virtual void Stop();

    enum : int32_t { StateIdle = 0, StateRunning = 1, StateDone = 2, StateStopped = 3, StateTimedOut = 4 };
    int32_t FState = StateIdle;
    // Lives on the user-interface thread; its interval is one second (tests may shorten it).
    QTimer* FTimer;
    TNotifyEvent OnFinished;
};

// Writes a failure of a job that no request reported (memory, a thread) to the event log; never throws.
void LogJobFailure(const char* What) noexcept;

} // namespace Xovnetclient
