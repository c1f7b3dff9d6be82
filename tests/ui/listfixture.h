// Small in-memory data for the offers list tests: an account with one profile and helpers that add
// offers, results and clipboard entries; a retrieval that runs nothing; windows that answer at once;
// a web-service client whose calls are scripted.
#pragma once

#include "dataspace.h"
#include "netclient.h"
#include "offerslistdialogs.h"
#include "offersretriever.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

// 2026-12-12, midnight.
inline constexpr TDateTime ListDay = 46368.0;

// Owns the account. Profile points into the account's profile list and is valid only while Account
// lives.
struct TListData {
    std::unique_ptr<Xovdataspace::TUserAccount> Account = std::make_unique<Xovdataspace::TUserAccount>();
    Xovdataspace::TSearchProfile* Profile = nullptr;

    TListData() {
        Account->Login = QStringLiteral("jan");
        Profile = Account->Profiles->AddNewItem();
        Profile->Id = 7;
        Profile->Name = QStringLiteral("Drogi");
        // Both of the profile's lists are marked HeadersOnly. Full adds to the account's own
        // Offers list instead.
        Profile->Offers->HeadersOnly = true;
        Profile->Results->HeadersOnly = true;
    }

    // Works on any list whose new item has SetId, Subject, AddedOn, Region and IsRead. Every
    // document gets the region "mazowieckie", and AddedOn defaults to noon of ListDay (ListDay +
    // 0.5).
    template <class TList>
    static auto* Add(TList* List, uint32_t Id, const QString& Subject, TDateTime AddedOn = ListDay + 0.5,
                     bool Read = false) {
        auto* document = List->AddNewItem();
        document->SetId(Id);
        document->Subject = Subject;
        document->AddedOn = AddedOn;
        document->Region = QStringLiteral("mazowieckie");
        document->IsRead = Read;
        return document;
    }
    // Adds the offer to the profile's own Offers list.
    Xovdataspace::TOffer* Header(uint32_t Id, const QString& Subject, TDateTime AddedOn = ListDay + 0.5) {
        return Add(Profile->Offers, Id, Subject, AddedOn);
    }
    // Adds the offer to the account's list and, unless Associated is false, links it to the
    // profile's Id 7.
    Xovdataspace::TOffer* Full(uint32_t Id, const QString& Subject, TDateTime AddedOn = ListDay + 0.5,
                               bool Associated = true) {
        auto* offer = Add(Account->Offers, Id, Subject, AddedOn);
        if (Associated)
            offer->ProfileAssociations->Associate(Profile->Id);
        return offer;
    }
    // Adds an entry to the account's clipboard with the given Id, document type and note.
    Xovdataspace::TClipboardItem* Entry(uint32_t Id, uint8_t Type, const QString& Note = {}) {
        auto* item = Account->Clipboard->AddNewItem();
        item->Id = Id;
        item->DocumentType = Type;
        item->Note = Note;
        return item;
    }
};

// A retrieval that only records what the frame set and lets the test decide when and how it ends.
class TFakeRetriever : public Xovnetclient::TThreadOffersRetriever {
public:
    // Only counts the start and marks the state running. No worker runs; the test ends the
    // retrieval with Finish.
    void Start() override {
        ++Starts;
        FState = StateRunning;
    }
    bool Succeeded() override { return Success; }
    // Counts each merge, then runs the test's Merge step if one is set.
    void ApplyData() override {
        ++Merges;
        if (Merge)
            Merge();
    }
    // The worker is done: the state leaves running and the frame hears of it, as the timer would report it.
    void Finish(bool Succeeded) {
        // Success is stored before OnFinished runs, so a handler that asks Succeeded gets the new
        // answer.
        Success = Succeeded;
        FState = StateDone;
        if (OnFinished)
            OnFinished(this);
    }

    int Starts = 0;
    int Merges = 0;
    bool Success = true;
    std::function<void()> Merge;
};

class TFakeDialogs : public TOffersListDialogs {
public:
    // Installs itself as the dialogs the list uses, and its destructor installs none. Its life
    // must therefore cover the test, and a second fake that ends first would leave no dialogs
    // installed.
    TFakeDialogs() { SetOffersListDialogs(this); }
    ~TFakeDialogs() override { SetOffersListDialogs(nullptr); }

    void ShowDetails(Xovdataspace::TOffer* Offer, Xovdataspace::TResult* Result, Xovdataspace::TSearchProfile*,
                     Xovdataspace::TClipboardItem* ClipboardItem, TClipboardItemEvent OnAdded,
                     TClipboardItemEvent OnRemoved) override {
        // Records what was shown, then runs WhileDetails with the added and removed callbacks so a
        // test can act as the details window would.
        ++DetailsShown;
        ShownOffer = Offer;
        ShownResult = Result;
        ShownEntry = ClipboardItem;
        if (WhileDetails)
            WhileDetails(OnAdded, OnRemoved);
    }
    bool PickDay(TDateTime& Day, QWidget*) override {
        // When PickedDay tests false, the pick counts as cancelled: it returns false and Day is
        // left unchanged.
        if (!PickedDay)
            return false;
        Day = PickedDay;
        return true;
    }
    bool IsCalendarVisible() override { return CalendarVisible; }
    bool EditNote(QString& Note, QWidget*) override {
        // An unset NewNote cancels the edit. A set one replaces the note, even when it is empty.
        if (!NewNote)
            return false;
        Note = *NewNote;
        return true;
    }
    void ShowProfileDetails(Xovdataspace::TSearchProfile*) override { ++ProfileShown; }
    bool EditFilters() override { return false; }

    int DetailsShown = 0;
    int ProfileShown = 0;
    Xovdataspace::TOffer* ShownOffer = nullptr;
    Xovdataspace::TResult* ShownResult = nullptr;
    Xovdataspace::TClipboardItem* ShownEntry = nullptr;
    std::function<void(TClipboardItemEvent, TClipboardItemEvent)> WhileDetails;
    TDateTime PickedDay = ZeroDate;
    bool CalendarVisible = false;
    std::optional<QString> NewNote;
};

// Signed in unless told otherwise; each call counts, and a call named in Refuse raises as the service's
// refusal would.
class TFakeClient : public Xovnetclient::TNetClient {
public:
    TFakeClient() { FToken = QStringLiteral("token"); }

    void SaveClipboardItem(Xovdataspace::TClipboardItem* Item) override {
        // The note is recorded before Fail, so a refused save is still counted. A null item
        // records an empty note.
        Saved.push_back(Item ? Item->Note : QString());
        Fail("save");
    }
    void DeleteClipboardItem(Xovdataspace::TClipboardItem*) override {
        ++Deleted;
        Fail("delete");
    }
    void GetOfferDetails(Xovdataspace::TOffer* Offer) override {
        ++DetailsFetched;
        // Fail runs before Subject changes, so a refused fetch is counted but leaves the offer
        // untouched.
        Fail("details");
        Offer->Subject = QStringLiteral("Pobrane szczegóły");
    }
    void GetResultDetails(Xovdataspace::TResult*) override {
        ++DetailsFetched;
        Fail("details");
    }
    void GetProfileDetails(Xovdataspace::TSearchProfile*) override { Fail("profile"); }

    std::vector<QString> Saved;
    int Deleted = 0;
    int DetailsFetched = 0;
    QString Refuse;

private:
    void Fail(const char* Call) {
        // Refuse is compared with the call's name, so only the named call throws.
        if (Refuse == QLatin1String(Call))
            throw Xovnetclient::EProtocolError(QStringLiteral("Odmowa serwisu"));
    }
};
