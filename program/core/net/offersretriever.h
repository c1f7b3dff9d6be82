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

struct TThreadOffersRetrieverData {
    std::vector<std::unique_ptr<TThreadOffersRetrieverProfile>> Profiles; // in the account's order
    TJsonPtr Clipboard; // "data" of the clipboard request; null until fetched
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

// The worker's whole job; public so that it can be run and measured without a thread. The profiles'
// requests go out one after another in the account's order, then the clipboard's, all on the run's
// one connection; the first failure ends the run. Never throws: whatever fails, the run ends with
// Succeeded false and Finished set.
void RetrieveOffers(TThreadOffersRetrieverParams& Params) noexcept;

// Marks headers whose full copy is current as read and drops the outdated full copies that the
// clipboard does not keep; part of the merge, public for its tests.
void CompareWithFullCopies(Xovdataspace::TOffersList* Headers, Xovdataspace::TOffersList* FullCopies,
                           Xovdataspace::TClipboardItemsList* Clipboard);
void CompareWithFullCopies(Xovdataspace::TResultsList* Headers, Xovdataspace::TResultsList* FullCopies,
                           Xovdataspace::TClipboardItemsList* Clipboard);

} // namespace Xovnetclient
