// Starting, watching and ending the background retrieval.
#include "offersretriever.h"

#include "accounts.h"

#include <QCoreApplication>
#include <QTimer>

namespace Xovnetclient {

using namespace Xovdataspace;

void RetrieveOffers(TThreadOffersRetrieverParams& Params) {
    TThreadOffersRetrieverData& data = *Params.Data;
    TNetClient& client = *Params.NetClient;
    try {
        for (const auto& profile : data.Profiles) {
            const TDateTime from =
                Params.Incremental && profile->NewestAddedOn != ZeroDate ? profile->NewestAddedOn : Params.Since;
            TJsonPtr request(json_object());
            json_object_set_new(request.get(), "profile_id", json_integer(json_int_t(profile->ProfileId)));
            json_object_set_new(request.get(), "timestamp", json_integer(json_int_t(DateTimeToUnix(from))));
            client.SendRequest(request.get(), "/api/1.0/get_documents", profile->Documents);
            profile->ReceivedTime = UnixToDateTime(client.FServerTimestamp);
        }
        TJsonPtr request(json_object());
        client.SendRequest(request.get(), "/api/1.0/get_clipboard_items", data.Clipboard);
        Params.Succeeded = true;
    } catch (const std::exception&) {
        // The transport has logged the failure; the run ends here with Succeeded false.
    }
    Params.Finished.store(true, std::memory_order_release);
}

TThreadOffersRetriever::TThreadOffersRetriever() {
    // The shared retriever is never destroyed, so the end of the event loop is where its workers are joined.
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, FTimer, [this] { JoinWorkers(); });
}

TThreadOffersRetriever::~TThreadOffersRetriever() {
    JoinWorkers();
}

bool TThreadOffersRetriever::StartThread() {
    if (!Account)
        return false;
    JoinEndedWorkers();
    if (FThread.Thread.joinable()) {
        // A run reaches here only when it was stopped: it is cancelled and ends on its own.
        FThread.Params->Cancel.store(true, std::memory_order_release);
        FEndingWorkers.push_back(std::move(FThread));
        FThread = {};
    }

    auto params = std::make_shared<TThreadOffersRetrieverParams>();
    auto data = std::make_shared<TThreadOffersRetrieverData>();
    for (int i = 0; i < Account->Profiles->Count(); ++i) {
        const TSearchProfile* profile = Account->Profiles->GetItem(i);
        auto record = std::make_unique<TThreadOffersRetrieverProfile>();
        record->ProfileId = profile->Id;
        record->NewestAddedOn = profile->GetNewestAddedOn();
        data->Profiles.push_back(std::move(record));
    }
    auto client = std::make_shared<TNetClient>();
    client->Assign(NetClient());
    client->FNonInteractive = true;
    client->FCancelFlag = &params->Cancel;

    params->Data = data.get();
    params->NetClient = client.get();
    if (Account->LastRefreshTime == ZeroDate || DateOf(Since) != DateOf(Clock::Now()))
        Incremental = false;
    params->Incremental = Incremental;
    params->Since = Incremental ? Account->LastRefreshTime : Since;

    FParams = params;
    FData = data;
    FNetClient = client;
    FRunAccount = Account;
    FRunLogin = Account->Login;
    try {
        FThread.Params = params;
        FThread.Thread = std::thread([params, data, client] { RetrieveOffers(*params); });
    } catch (const std::system_error& e) {
        qWarning("Retrieval thread not started: %s", e.what());
        FThread = {};
        return false;
    }
    return true;
}

bool TThreadOffersRetriever::StopThread() {
    if (!FThread.Thread.joinable())
        return true;
    // Never killed: the worker's request is aborted and the thread is joined once it has noticed, so
    // no lock it holds (the event log's, the TLS library's) is left taken.
    FThread.Params->Cancel.store(true, std::memory_order_release);
    FEndingWorkers.push_back(std::move(FThread));
    FThread = {};
    return true;
}

bool TThreadOffersRetriever::CompleteThread() {
    if (FThread.Thread.joinable())
        FThread.Thread.join();
    FThread = {};
    if (FNetClient)
        NetClient()->CopyStateFrom(FNetClient.get());
    JoinEndedWorkers();
    return true;
}

bool TThreadOffersRetriever::IsThreadDone() {
    return FParams && FParams->Finished.load(std::memory_order_acquire);
}

bool TThreadOffersRetriever::IsTimedOut() {
    if (!FParams)
        return false;
    return std::chrono::steady_clock::now() - FParams->StartedAt > std::chrono::seconds(FTimeout);
}

bool TThreadOffersRetriever::Succeeded() {
    // A run that was stopped or timed out never counts, even if its worker got to the end meanwhile.
    return FState == StateDone && IsThreadDone() && FParams->Succeeded;
}

void TThreadOffersRetriever::JoinEndedWorkers() {
    for (auto it = FEndingWorkers.begin(); it != FEndingWorkers.end();) {
        if (it->Params->Finished.load(std::memory_order_acquire)) {
            it->Thread.join();
            it = FEndingWorkers.erase(it);
        } else {
            ++it;
        }
    }
}

void TThreadOffersRetriever::JoinWorkers() {
    if (FThread.Thread.joinable()) {
        FThread.Params->Cancel.store(true, std::memory_order_release);
        FThread.Thread.join();
    }
    FThread = {};
    for (TWorker& worker : FEndingWorkers) {
        worker.Params->Cancel.store(true, std::memory_order_release);
        worker.Thread.join();
    }
    FEndingWorkers.clear();
    if (FState == StateRunning) {
        FTimer->stop();
        FState = StateStopped;
    }
}

TThreadOffersRetriever* OffersRetriever() {
    static TThreadOffersRetriever* const retriever = new TThreadOffersRetriever();
    return retriever;
}

} // namespace Xovnetclient
