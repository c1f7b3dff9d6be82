// Starting, watching and ending the background retrieval.
#include "offersretriever.h"

#include "accounts.h"
#include "clipboard.h"
#include "offers.h"
#include "results.h"

#include <QCoreApplication>
#include <QTimer>

namespace Xovnetclient {

using namespace Xovdataspace;

namespace {

// One request of a run, on a client of its own: a client keeps the state of its last exchange, so
// two requests never share one.
struct TRunRequest {
    std::unique_ptr<TNetClient> Client;
    std::function<void(TNetClient&)> Send;
    bool Succeeded = false;
};

std::unique_ptr<TNetClient> RequestClient(const TNetClient& Run) {
    auto client = std::make_unique<TNetClient>(Run.FHost, Run.FExtraCaPem);
    client->Assign(&Run);
    client->FNonInteractive = true;
    client->FCancelFlag = Run.FCancelFlag;
    return client;
}

// Sends every request at once, one thread each, and waits for all of them. A thread that cannot be
// started leaves its request to this thread.
void SendAll(std::vector<TRunRequest>& Requests, bool OneAtATime) {
    auto send = [](TRunRequest& Request) {
        try {
            Request.Send(*Request.Client);
            Request.Succeeded = true;
        } catch (const std::exception&) {
            // The transport has logged the failure.
        }
    };
    if (OneAtATime) {
        for (TRunRequest& request : Requests)
            send(request);
        return;
    }
    std::vector<std::thread> threads;
    threads.reserve(Requests.size());
    std::vector<TRunRequest*> inline_;
    for (TRunRequest& request : Requests) {
        try {
            threads.emplace_back(send, std::ref(request));
        } catch (const std::system_error&) {
            inline_.push_back(&request);
        }
    }
    for (TRunRequest* request : inline_)
        send(*request);
    for (std::thread& thread : threads)
        thread.join();
}

constexpr uint64_t ClipboardEntryKey(uint8_t DocumentType, uint32_t Id) {
    return (uint64_t(DocumentType) << 32) | Id;
}

// The entries of the clipboard answer that were not there when the run started and whose document the
// account did not hold, each once, in the answer's order.
std::vector<TThreadOffersRetrieverDocument> NewClipboardDocuments(const TThreadOffersRetrieverParams& Params,
                                                                  const json_t* Clipboard) {
    std::vector<TThreadOffersRetrieverDocument> documents;
    if (!json_is_array(Clipboard))
        return documents;
    std::unordered_set<uint64_t> seen;
    for (size_t i = 0; i < json_array_size(Clipboard); ++i) {
        TClipboardItem item;
        item.LoadFromJson(json_array_get(Clipboard, i));
        const uint64_t key = ClipboardEntryKey(item.DocumentType, item.Id);
        if (Params.KnownClipboardEntries.count(key) || !seen.insert(key).second)
            continue;
        TThreadOffersRetrieverDocument document;
        document.DocumentType = item.DocumentType;
        document.Id = item.Id;
        if (item.DocumentType == TOffer::DocumentTypeCode && !Params.HeldOfferIds.count(item.Id)) {
            auto offer = std::make_unique<TOffer>();
            offer->Id = item.Id;
            document.Document = std::move(offer);
        } else if (item.DocumentType == TResult::DocumentTypeCode && !Params.HeldResultIds.count(item.Id)) {
            auto result = std::make_unique<TResult>();
            result->Id = item.Id;
            document.Document = std::move(result);
        } else {
            continue;
        }
        documents.push_back(std::move(document));
    }
    return documents;
}

void FetchClipboardDocuments(TThreadOffersRetrieverParams& Params) {
    TThreadOffersRetrieverData& data = *Params.Data;
    const TNetClient& client = *Params.NetClient;
    if (!client.IsAuthenticated())
        return;
    data.ClipboardDocuments = NewClipboardDocuments(Params, data.Clipboard.get());
    std::vector<TRunRequest> requests;
    for (TThreadOffersRetrieverDocument& document : data.ClipboardDocuments) {
        TBasicDataObject* target = document.Document.get();
        std::function<void(TNetClient&)> send;
        if (auto* offer = dynamic_cast<TOffer*>(target))
            send = [offer](TNetClient& Client) { Client.GetOfferDetails(offer); };
        else
            send = [result = static_cast<TResult*>(target)](TNetClient& Client) { Client.GetResultDetails(result); };
        requests.push_back({RequestClient(client), std::move(send)});
    }
    SendAll(requests, Params.OneRequestAtATime);
    for (size_t i = 0; i < requests.size(); ++i) {
        data.ClipboardDocuments[i].Fetched = requests[i].Succeeded;
        if (!requests[i].Succeeded)
            qInfo("Clipboard document %u not fetched", data.ClipboardDocuments[i].Id);
    }
}

} // namespace

void RetrieveOffers(TThreadOffersRetrieverParams& Params) {
    TThreadOffersRetrieverData& data = *Params.Data;
    TNetClient& client = *Params.NetClient;
    std::vector<TRunRequest> requests;
    requests.reserve(data.Profiles.size() + 1);
    for (const auto& profile : data.Profiles) {
        const TDateTime from =
            Params.Incremental && profile->NewestAddedOn != ZeroDate ? profile->NewestAddedOn : Params.Since;
        TThreadOffersRetrieverProfile* record = profile.get();
        requests.push_back(
            {RequestClient(client), [record, from](TNetClient& Client) {
                 TJsonPtr request(json_object());
                 json_object_set_new(request.get(), "profile_id", json_integer(json_int_t(record->ProfileId)));
                 json_object_set_new(request.get(), "timestamp", json_integer(json_int_t(DateTimeToUnix(from))));
                 Client.SendRequest(request.get(), "/api/1.0/get_documents", record->Documents);
                 record->ReceivedTime = UnixToDateTime(Client.FServerTimestamp);
             }});
    }
    // The documents of new clipboard entries are asked for as soon as the clipboard is there, while the
    // profiles' answers may still be coming; a run that fails merges none of them.
    requests.push_back({RequestClient(client), [&data, &Params](TNetClient& Client) {
                            TJsonPtr request(json_object());
                            Client.SendRequest(request.get(), "/api/1.0/get_clipboard_items", data.Clipboard);
                            if (!Params.Cancel.load(std::memory_order_acquire))
                                FetchClipboardDocuments(Params);
                        }});
    SendAll(requests, Params.OneRequestAtATime);

    // The run's client ends in the state the requests left, as if they had been sent one after another
    // up to the first that failed.
    bool succeeded = true;
    for (const TRunRequest& request : requests) {
        client.FState = request.Client->FState;
        client.FServerTimestamp = request.Client->FServerTimestamp;
        if (!request.Succeeded) {
            succeeded = false;
            break;
        }
    }
    Params.Succeeded = succeeded;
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
    for (const TClipboardItem* item : *Account->Clipboard)
        params->KnownClipboardEntries.insert(ClipboardEntryKey(item->DocumentType, item->Id));
    params->HeldOfferIds.reserve(size_t(Account->Offers->Count()));
    for (const TOffer* offer : *Account->Offers)
        params->HeldOfferIds.insert(offer->Id);
    params->HeldResultIds.reserve(size_t(Account->Results->Count()));
    for (const TResult* result : *Account->Results)
        params->HeldResultIds.insert(result->Id);
    auto client = std::make_shared<TNetClient>();
    client->Assign(NetClient());
    client->FNonInteractive = true;
    client->FCancelFlag = &params->Cancel;

    params->Data = data.get();
    params->NetClient = client.get();
    if (Account->LastRefreshTime == ZeroDate || DateOf(Since) != DateOf(Clock::Now()))
        Incremental = false;
    params->Incremental = Incremental;
    params->OneRequestAtATime = OneRequestAtATime;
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
