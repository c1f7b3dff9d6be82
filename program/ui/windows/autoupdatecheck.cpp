// The update check at start-up.
#include "autoupdatecheck.h"

#include <QMetaObject>

TAutoUpdateCheck::TAutoUpdateCheck(TFoundHandler OnFound, TClientFactory MakeClient)
    : FOnFound(std::move(OnFound)), FMakeClient(std::move(MakeClient)), FReceiver(std::make_unique<QObject>()) {
    if (!FMakeClient)
        FMakeClient = [] { return std::make_unique<Xovnetclient::TNetClient>(); };
}

TAutoUpdateCheck::~TAutoUpdateCheck() {
    Join(true);
}

void TAutoUpdateCheck::Start() {
    if (FThread.joinable())
        return;
    FCancel = false;
    FThread = std::thread([this] { AutoUpdateThreadProc(); });
}

void TAutoUpdateCheck::Join(bool Cancel) {
    if (Cancel)
        FCancel = true;
    if (FThread.joinable())
        FThread.join();
}

void TAutoUpdateCheck::AutoUpdateThreadProc() {
    // Nothing the check meets is shown: the transport has written every failed request to the event log,
    // and an update that cannot be found simply is not offered.
    try {
        std::unique_ptr<Xovnetclient::TNetClient> client = FMakeClient();
        // No sign-in window may open from this thread, and the end of the program must not wait for the
        // service's time-outs.
        client->FNonInteractive = true;
        client->FCancelFlag = &FCancel;
        Xovnetclient::TWin32UpdateInfo info;
        if (!client->GetWin32UpdateInfo(info) || !info.available)
            return;
        QMetaObject::invokeMethod(
            FReceiver.get(), [handler = FOnFound, info] { handler(info); }, Qt::QueuedConnection);
    } catch (...) {
    }
}
