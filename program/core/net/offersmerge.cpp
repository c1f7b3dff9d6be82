// The merge of a finished retrieval into its account, on the user-interface thread.
#include "offersretriever.h"

#include "accounts.h"
#include "clipboardmarks.h"
#include "localarchive.h"

#include <QSet>

#include <unordered_set>
#include <utility>

namespace Xovnetclient {

using namespace Xovdataspace;

namespace {

// A header whose full copy is current counts as read; a full copy older than its header is dropped (and
// the header is unread again) unless the clipboard keeps it, in which case it only takes the newer date.
// Dropped collects the outdated copies; they leave the list together later, in one pass over it (see
// DropFullCopies). Until then a header must not find one of them again, but the next copy of its id, as
// it would once it is gone.
template <typename TList, typename TDocumentType = std::remove_pointer_t<decltype(std::declval<TList>().GetItem(0))>>
void CompareListWithFullCopies(TList* Headers, TList* FullCopies, TClipboardItemsList* Clipboard,
                               std::unordered_set<const TDocumentType*>& dropped) {
    auto fullCopyOf = [&](uint32_t Id) -> TDocumentType* {
        TDocumentType* full = FullCopies->FindById(Id);
        if (!full || !dropped.count(full))
            return full;
        if (!FullCopies->HasDuplicateIds())
            return nullptr;
        for (TDocumentType* candidate : *FullCopies) {
            if (candidate->Id == Id && !dropped.count(candidate))
                return candidate;
        }
        return nullptr;
    };
    auto compare = [&](TDocumentType* header, TDocumentType* full) {
        if (CompareDateTime(full->AddedOn, header->AddedOn) < 0) {
            if (Clipboard->FindDocument(TDocumentType::DocumentTypeCode, header->Id)) {
                full->AddedOn = header->AddedOn;
            } else {
                dropped.insert(full);
                header->IsRead = false;
            }
        } else {
            header->IsRead = true;
            full->AddedOn = header->AddedOn;
        }
    };
    // Only headers with a full copy change. Without repeated ids the documents of different ids do not
    // meet, so only the pairs both lists hold are visited, instead of header by header; each pair is
    // its own, so their order does not matter. Their documents are fetched from memory ahead, as they
    // lie scattered over the heap.
    const std::vector<typename TList::TSharedPair>* shared = nullptr;
    if (Headers->SharedDocuments(*FullCopies, shared)) {
        constexpr size_t Ahead = 8;
        const auto& pairs = *shared;
        for (size_t i = 0; i < pairs.size(); ++i) {
            if (i + Ahead < pairs.size()) {
                __builtin_prefetch(&pairs[i + Ahead].Own->AddedOn);
                __builtin_prefetch(&pairs[i + Ahead].Own->IsRead);
                __builtin_prefetch(&pairs[i + Ahead].Other->AddedOn);
            }
            const auto& pair = pairs[i];
            if (!dropped.empty() && dropped.count(pair.Other))
                continue; // taken out for an earlier profile
            compare(pair.Own, pair.Other);
        }
        return;
    }
    for (TDocumentType* header : *Headers) {
        if (TDocumentType* full = fullCopyOf(header->Id))
            compare(header, full);
    }
}

template <typename TList>
void CompareListWithFullCopies(TList* Headers, TList* FullCopies, TClipboardItemsList* Clipboard) {
    std::unordered_set<const std::remove_pointer_t<decltype(Headers->GetItem(0))>*> dropped;
    CompareListWithFullCopies(Headers, FullCopies, Clipboard, dropped);
    FullCopies->RemoveDocuments(dropped);
}

template <typename TList> void MergeDocuments(TList* List, const json_t* Documents, bool Incremental) {
    if (Incremental)
        List->MergeFromJson(Documents);
    else
        List->SyncFromJson(Documents);
}

// Adds the document of a clipboard entry that arrived with this refresh and fetches its details through
// the shared client, with all its effects (log line, online state, sign-in window). A failure leaves the
// new document with its id alone and no details time, so the details are fetched when it is opened; an
// abort (the user signed in under another login meanwhile) ends the merge, as the data is no longer
// this account's to fetch.
template <typename TList, typename TFetch> void FetchNewDocument(TList* List, uint32_t Id, TFetch Fetch) {
    auto* document = List->AddNewItem();
    document->SetId(Id);
    try {
        Fetch(document);
        document->DetailsTime = Clock::Now();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // The transport has logged it; the entry stays and the next one is fetched.
        qInfo("Clipboard document %u not fetched: %s", Id, e.what());
    }
}

} // namespace

void CompareWithFullCopies(TOffersList* Headers, TOffersList* FullCopies, TClipboardItemsList* Clipboard) {
    CompareListWithFullCopies(Headers, FullCopies, Clipboard);
}

void CompareWithFullCopies(TResultsList* Headers, TResultsList* FullCopies, TClipboardItemsList* Clipboard) {
    CompareListWithFullCopies(Headers, FullCopies, Clipboard);
}

void TThreadOffersRetriever::ApplyData() {
    if (!FData || FState == StateRunning || !Account)
        return;
    // Only the answers of a run that got through all of its requests are merged, and only into the
    // account they were fetched for, while it is still in the archive.
    if (!Succeeded() || Account != FRunAccount || Account->Login != FRunLogin ||
        LocalArchive()->Accounts->IndexOf(Account) < 0)
        return;

    TUserAccount* account = Account;
    // A sign-in window opened by a fetch below runs an event loop in which a new run may start; the
    // blocks of this one stay alive until the merge is over.
    const std::shared_ptr<TThreadOffersRetrieverData> data = FData;
    const std::shared_ptr<TThreadOffersRetrieverParams> params = FParams;
    const QSet<TClipboardKey> clipboardKeys = ClipboardKeys(account->Clipboard, false);
    const QSet<TClipboardKey> readClipboardKeys = ClipboardKeys(account->Clipboard, true);

    // The full copies found outdated in any profile leave the account's lists together after the last.
    std::unordered_set<const TOffer*> droppedOffers;
    std::unordered_set<const TResult*> droppedResults;
    TDateTime newest = ZeroDate;
    for (int i = 0; i < account->Profiles->Count(); ++i) {
        TSearchProfile* profile = account->Profiles->GetItem(i);
        const TThreadOffersRetrieverProfile* record = nullptr;
        for (const auto& candidate : data->Profiles) {
            if (candidate->ProfileId == profile->Id) {
                record = candidate.get();
                break;
            }
        }
        if (!record)
            continue;
        const json_t* documents = record->Documents.get();
        MergeDocuments(profile->Offers, json_object_get(documents, "offers"), params->Incremental);
        MergeDocuments(profile->Results, json_object_get(documents, "results"), params->Incremental);
        CompareListWithFullCopies(profile->Offers, account->Offers, account->Clipboard, droppedOffers);
        CompareListWithFullCopies(profile->Results, account->Results, account->Clipboard, droppedResults);
        profile->LastRefreshTime = Clock::Now();
        if (record->ReceivedTime != ZeroDate && (newest == ZeroDate || newest < record->ReceivedTime))
            newest = record->ReceivedTime;
    }

    account->Offers->RemoveDocuments(droppedOffers);
    account->Results->RemoveDocuments(droppedResults);

    account->Clipboard->LoadFromJson(data->Clipboard.get());
    RestoreClipboardReadMarks(account->Clipboard, readClipboardKeys);

    // Asked before each entry: a rejected token the user did not renew signs the client out, and the
    // entries after it wait for the next refresh instead of opening the sign-in window one by one.
    TNetClient* client = NetClient();
    for (int i = 0; i < account->Clipboard->Count() && client->IsAuthenticated(); ++i) {
        const TClipboardItem* item = account->Clipboard->GetItem(i);
        if (item->FindOffer() || item->FindResult() || clipboardKeys.contains(ClipboardKeyOf(item)))
            continue;
        if (item->DocumentType == TOffer::DocumentTypeCode)
            FetchNewDocument(account->Offers, item->Id, [client](TOffer* offer) { client->GetOfferDetails(offer); });
        else if (item->DocumentType == TResult::DocumentTypeCode)
            FetchNewDocument(account->Results, item->Id,
                             [client](TResult* result) { client->GetResultDetails(result); });
    }

    if (newest != ZeroDate)
        account->LastRefreshTime = newest;
}

} // namespace Xovnetclient
