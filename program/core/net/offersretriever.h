// The background retrieval: the documents of every search profile of an account and the clipboard,
// fetched on a worker thread with a private client and merged into the account on the user-interface thread.
#pragma once

#include "dataobject.h"
#include "datetime.h"
#include "threadbase.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <unordered_set>
#include <vector>

namespace Xovdataspace {
class TUserAccount;
}

namespace Xovnetclient {

struct TThreadOffersRetrieverProfile {
    uint32_t ProfileId = 0;
    TJsonPtr Documents; // "data" of the profile's documents request; null until fetched
    TDateTime ReceivedTime = ZeroDate;
    TDateTime NewestAddedOn = ZeroDate;
};

// The document of a clipboard entry that was new when the clipboard arrived, fetched by the worker so
// that the merge does not wait for the service.
struct TThreadOffersRetrieverDocument {
    uint8_t DocumentType = 0;
    uint32_t Id = 0;
    std::unique_ptr<Xovdataspace::TBasicDataObject> Document; // a free-standing TOffer or TResult
    bool Fetched = false;                                     // false: the request failed and only the id is known
};

struct TThreadOffersRetrieverData {
    std::vector<std::unique_ptr<TThreadOffersRetrieverProfile>> Profiles; // in the account's order
    TJsonPtr Clipboard; // "data" of the clipboard request; null until fetched
    std::vector<TThreadOffersRetrieverDocument> ClipboardDocuments;
};

// What the worker reads and writes. The user-interface thread fills it before the worker exists and reads
// the results only after it has seen Finished, which the worker stores last (release/acquire).
struct TThreadOffersRetrieverParams {
    TThreadOffersRetrieverData* Data = nullptr;
    TDateTime StartTime = Clock::Now();
    // The time-out is measured on the monotonic clock, so a change of the wall clock cannot cut a run
    // short or keep it alive.
    std::chrono::steady_clock::time_point StartedAt = std::chrono::steady_clock::now();
    std::atomic<bool> Finished{false};
    bool Succeeded = false;
    TNetClient* NetClient = nullptr;
    TDateTime Since = Clock::Now();
    bool Incremental = false;
    // Raised by the user-interface thread to end the run; the requests under way are aborted.
    std::atomic<bool> Cancel{false};
    // What the account held when the run started: clipboard entries (type << 32 | id) and the ids of its
    // full offers and results. The worker fetches the documents of the other clipboard entries.
    std::unordered_set<uint64_t> KnownClipboardEntries;
    std::unordered_set<uint32_t> HeldOfferIds;
    std::unordered_set<uint32_t> HeldResultIds;
    // Sends the requests one after another instead of at once; the merge must come out the same.
    bool OneRequestAtATime = false;
};

class TThreadOffersRetriever : public TThreadBase {
public:
    TThreadOffersRetriever();
    ~TThreadOffersRetriever() override; // cancels and joins every worker

    bool StartThread() override;
    bool StopThread() override;
    bool CompleteThread() override;
    bool IsThreadDone() override;
    bool IsTimedOut() override;
    bool Succeeded() override;
    virtual void ApplyData();

    // Cancels whatever still runs and waits for every worker; for the end of the program and for tests.
    void JoinWorkers();

    // The blocks of the last run. The worker shares them, so they outlive it whichever ends first.
    std::shared_ptr<TThreadOffersRetrieverParams> FParams;
    std::shared_ptr<TThreadOffersRetrieverData> FData;
    std::shared_ptr<TNetClient> FNetClient;
    int32_t FTimeout = 60; // seconds
    Xovdataspace::TUserAccount* Account = nullptr;
    TDateTime Since = Clock::Now();
    bool Incremental = false;
    // For comparison only: the next runs send their requests one after another.
    bool OneRequestAtATime = false;

private:
    struct TWorker {
        std::thread Thread;
        std::shared_ptr<TThreadOffersRetrieverParams> Params;
    };
    void JoinEndedWorkers();

    TWorker FThread;                     // the current run's worker
    std::vector<TWorker> FEndingWorkers; // cancelled workers not yet joined
    // The account the current run fetched for; the merge touches no other.
    Xovdataspace::TUserAccount* FRunAccount = nullptr;
    QString FRunLogin; // and its login, so an account freed and made anew at the same address is not taken for it
};

TThreadOffersRetriever* OffersRetriever();

// The worker's whole job; public so that it can be run and measured without a thread. The requests
// of the profiles and of the clipboard go out at once, each on a thread and a client of its own, and
// each answer is parsed on the thread that received it; the run succeeds only when all of them do.
// The documents of new clipboard entries are fetched the same way once the clipboard has arrived.
void RetrieveOffers(TThreadOffersRetrieverParams& Params);

// Marks headers whose full copy is current as read and drops the outdated full copies that the
// clipboard does not keep; part of the merge, public for its tests.
void CompareWithFullCopies(Xovdataspace::TOffersList* Headers, Xovdataspace::TOffersList* FullCopies,
                           Xovdataspace::TClipboardItemsList* Clipboard);
void CompareWithFullCopies(Xovdataspace::TResultsList* Headers, Xovdataspace::TResultsList* FullCopies,
                           Xovdataspace::TClipboardItemsList* Clipboard);

} // namespace Xovnetclient
