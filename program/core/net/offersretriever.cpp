// Starting, watching and ending the background retrieval.
#include "offersretriever.h"

#include "accounts.h"

#include <QCoreApplication>
#include <QTimer>

namespace Xovnetclient {

using namespace Xovdataspace;

namespace {

TJsonPtr NewRequest() {
    TJsonPtr request(json_object());
    if (!request)
        throw std::bad_alloc();
    return request;
}

void SetInteger(json_t* Request, const char* Key, json_int_t Value) {
    if (json_object_set_new(Request, Key, json_integer(Value)) != 0)
        throw std::bad_alloc();
}

} // namespace

void RetrieveOffers(TThreadOffersRetrieverParams& Params) noexcept {
    try {
        TThreadOffersRetrieverData& data = *Params.Data;
        TNetClient& client = *Params.NetClient;
        for (const auto& profile : data.Profiles) {
            const TDateTime from =
                Params.Incremental && profile->NewestAddedOn != ZeroDate ? profile->NewestAddedOn : Params.Since;
            TJsonPtr request = NewRequest();
            SetInteger(request.get(), "profile_id", json_int_t(profile->ProfileId));
            SetInteger(request.get(), "timestamp", json_int_t(DateTimeToUnix(from)));
            client.SendRequest(request.get(), "/api/1.0/get_documents", profile->Documents);
            profile->ReceivedTime = UnixToDateTime(client.FServerTimestamp);
        }
        TJsonPtr request = NewRequest();
        client.SendRequest(request.get(), "/api/1.0/get_clipboard_items", data.Clipboard);
        Params.Succeeded = true;
    } catch (const Exception&) {
        // A failed request: the transport has logged it. The rest of the run is not asked for.
    } catch (const std::exception& e) {
        LogJobFailure(e.what());
    } catch (...) {
        LogJobFailure("?");
    }
    // The service keeps no idle connection of a run that is over.
    Params.NetClient->CloseConnection();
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
    // Whatever the set-up or the thread's start lacks (memory, a thread), the run does not start, the
    // previous run's blocks stay as they were and the next start tries again.
    try {
        auto params = std::make_shared<TThreadOffersRetrieverParams>();
        auto data = std::make_shared<TThreadOffersRetrieverData>();
        data->Profiles.reserve(size_t(Account->Profiles->Count()));
        for (const TSearchProfile* profile : *Account->Profiles) {
            auto record = std::make_unique<TThreadOffersRetrieverProfile>();
            record->ProfileId = profile->Id;
            record->NewestAddedOn = profile->GetNewestAddedOn();
            data->Profiles.push_back(std::move(record));
        }
        auto client = std::make_shared<TNetClient>();
        client->Assign(NetClient());
        client->FNonInteractive = true;
        client->FKeepConnection = true;
        client->FCancelFlag = &params->Cancel;

        bool incremental = Incremental;
        if (Account->LastRefreshTime == ZeroDate || DateOf(Since) != DateOf(Clock::Now()))
            incremental = false;
        params->Data = data.get();
        params->NetClient = client.get();
        params->Incremental = incremental;
        params->Since = incremental ? Account->LastRefreshTime : Since;

        // A worker of a stopped run is still on its way out; it is cancelled and joined later.
        FEndingWorkers.reserve(FEndingWorkers.size() + 1);
        TWorker worker;
        worker.Params = params;
        worker.Thread = std::thread([params, data, client] { RetrieveOffers(*params); });

        // Nothing below can fail.
        if (FThread.Thread.joinable()) {
            FThread.Params->Cancel.store(true, std::memory_order_release);
            FEndingWorkers.push_back(std::move(FThread));
        }
        FThread = std::move(worker);
        Incremental = incremental;
        FParams = std::move(params);
        FData = std::move(data);
        FNetClient = std::move(client);
        FRunAccount = Account;
        FRunLogin = Account->Login;
        return true;
    } catch (const std::exception& e) {
        LogJobFailure(e.what());
        return false;
    }
}

bool TThreadOffersRetriever::StopThread() {
    if (!FThread.Thread.joinable())
        return true;
    // Never killed: the worker's request is aborted and the thread is joined once it has noticed, so
    // no lock it holds (the event log's, the TLS library's) is left taken.
    FThread.Params->Cancel.store(true, std::memory_order_release);
    try {
        FEndingWorkers.reserve(FEndingWorkers.size() + 1);
    } catch (const std::bad_alloc&) {
        return false; // the worker stays the current one and is set aside at a later tick
    }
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

namespace {
TThreadOffersRetriever* SharedRetriever = nullptr;
}

TThreadOffersRetriever* OffersRetriever() {
    static TThreadOffersRetriever* const retriever = [] {
        SharedRetriever = new TThreadOffersRetriever();
        // Never destroyed, so its workers are joined when the application object goes: at the end of
        // the event loop (aboutToQuit) in the program, and in a process that never runs one (a test).
        qAddPostRoutine([] { SharedRetriever->JoinWorkers(); });
        return SharedRetriever;
    }();
    return retriever;
}

} // namespace Xovnetclient
