// The update check at start-up: a thread of its own asks the service, with a private client, whether a
// newer version of the program exists; a found update is handed to the user-interface thread with a
// queued call. The thread is always joined: at the latest when the check object is destroyed, which
// first aborts a request still under way.
#pragma once

#include "netclient.h"

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class TAutoUpdateCheck {
public:
    // Runs on the user-interface thread, only for an available update.
    using TFoundHandler = std::function<void(const Xovnetclient::TWin32UpdateInfo& Info)>;
    // Makes the thread's private client (on the thread); tests point it at a stand-in service.
    using TClientFactory = std::function<std::unique_ptr<Xovnetclient::TNetClient>()>;

    explicit TAutoUpdateCheck(TFoundHandler OnFound, TClientFactory MakeClient = {});
    ~TAutoUpdateCheck();
    TAutoUpdateCheck(const TAutoUpdateCheck&) = delete;
    TAutoUpdateCheck& operator=(const TAutoUpdateCheck&) = delete;

    // Starts the thread; a second call while one exists does nothing.
    void Start();
    // Waits for the thread, aborting its request first when Cancel is set.
    void Join(bool Cancel);
    bool Started() const { return FThread.joinable(); }

private:
    void AutoUpdateThreadProc();

    TFoundHandler FOnFound;
    TClientFactory FMakeClient;
    // Lives on the user-interface thread; the queued call runs in its context and is dropped with it.
    std::unique_ptr<QObject> FReceiver;
    std::atomic<bool> FCancel{false};
    std::thread FThread;
};
