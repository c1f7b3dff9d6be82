// The background retrieval against the stand-in: what each run sends, how it ends, and the merge.
#include "netfixture.h"

#include "dataspace.h"
#include "fakewindows.h"
#include "offersretriever.h"

#include <QTest>
#include <QTimer>
#include <deque>
#include <random>

using namespace Xovnetclient;
using namespace Xovdataspace;

namespace {

constexpr int64_t Day = 86400;
// The local clock of the tests: 2023-11-15 10:00.
const QDateTime TestNow(QDate(2023, 11, 15), QTime(10, 0));

class RetrieverTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        Clock::SetSource([] { return TestNow; });
        UseStandinForSharedClient();
        NetClient()->FToken = QString::fromStdString(SignUpJan());
        NetClient()->FLogin = QStringLiteral("jan");
        NetClient()->FReadTimeoutMs = 30000;
        FService->PutProfile("jan", R"({"id": 1, "name": "Drogi"})");
        FService->PutProfile("jan", R"({"id": 2, "name": "Mosty"})");
        PutOffer(1, 101, ServiceNow - 2 * Day);
        PutOffer(1, 102, ServiceNow - Day);
        FService->PutResult("jan", 1, Document(201, ServiceNow - Day));
        PutOffer(2, 103, ServiceNow - 3 * Day);
        FService->SetClipboard("jan", {{101, "offer", "pilne"}, {201, "result", ""}});

        FAccount = AddJansAccount({1, 2});
        FRetriever = RetrieverOf(FAccount);
        // A week back, so that every document of the service is newer than the time sent.
        FRetriever->Since = Today() - 7;
        FRetriever->OnFinished = [this](void* Sender) {
            EXPECT_EQ(Sender, FRetriever.get());
            ++FFinished;
        };
    }
    void TearDown() override {
        FRetriever.reset();
        Clock::SetSource({});
        NetTest::TearDown();
    }

    static std::string Document(uint32_t Id, int64_t AddedOn) {
        return R"({"id": )" + std::to_string(Id) + R"(, "subject": "Dokument )" + std::to_string(Id) +
               R"(", "added_on": )" + std::to_string(AddedOn) + "}";
    }
    void PutOffer(uint32_t Profile, uint32_t Id, int64_t AddedOn) {
        FService->PutOffer("jan", Profile, Document(Id, AddedOn));
    }
    static TDateTime Today() { return ClockTimeToDateTime(QDateTime(TestNow.date(), QTime(0, 0))); }

    // Starts a run and waits for its OnFinished.
    void RunToTheEnd() {
        const int before = FFinished;
        FRetriever->Start();
        ASSERT_EQ(FRetriever->FState, TThreadBase::StateRunning);
        ASSERT_TRUE(QTest::qWaitFor([&] { return FFinished > before; }, 20000));
    }
    // The "timestamp" of each documents request, in the order of arrival.
    std::vector<int64_t> SentTimestamps() const {
        std::vector<int64_t> stamps;
        for (const auto& request : FService->Requests("/api/1.0/get_documents"))
            stamps.push_back(std::stoll(request.Members.at("timestamp")));
        return stamps;
    }
    // What the service saw, one entry per request in the order of arrival: the operation, with the
    // profile id for a documents request ("get_documents 2") and the ids for a details request.
    std::vector<std::string> SeenRequests() const {
        std::vector<std::string> seen;
        for (const auto& request : FService->Requests()) {
            std::string entry = request.Path.substr(std::string("/api/1.0/").size());
            if (request.Has("profile_id"))
                entry += " " + request.Members.at("profile_id");
            if (request.Has("ids"))
                entry += " " + request.Members.at("ids");
            seen.push_back(entry);
        }
        return seen;
    }
    TSearchProfile* Profile(int Index) const { return FAccount->Profiles->GetItem(Index); }

    TUserAccount* FAccount = nullptr;
    std::unique_ptr<TThreadOffersRetriever> FRetriever;
    int FFinished = 0;
};

} // namespace

TEST_F(RetrieverTest, FullRunAsksTheProfilesInOrderThenTheClipboardOnOneConnection) {
    FRetriever->Incremental = true; // no LastRefreshTime yet: the run is a full one all the same
    RunToTheEnd();
    EXPECT_EQ(FFinished, 1);
    EXPECT_EQ(FRetriever->FState, TThreadBase::StateDone);
    EXPECT_TRUE(FRetriever->Succeeded());
    EXPECT_FALSE(FRetriever->Incremental);
    const int64_t since = DateTimeToUnix(Today() - 7);
    EXPECT_EQ(SentTimestamps(), (std::vector<int64_t>{since, since}));
    EXPECT_EQ(SeenRequests(), (std::vector<std::string>{"get_documents 1", "get_documents 2", "get_clipboard_items"}));
    const auto requests = FService->Requests();
    for (const auto& request : requests) {
        EXPECT_EQ(request.String("token"), NetClient()->FToken.toStdString());
        // One connection served the whole run.
        EXPECT_EQ(request.RemotePort, requests[0].RemotePort);
    }
    ASSERT_EQ(FRetriever->FData->Profiles.size(), 2u);
    EXPECT_EQ(FRetriever->FData->Profiles[0]->ReceivedTime, UnixToDateTime(ServiceNow));
    EXPECT_NE(FRetriever->FData->Clipboard, nullptr);
    EXPECT_EQ(NetClient()->FState, 1);

    FRetriever->ApplyData();
    ASSERT_EQ(Profile(0)->Offers->Count(), 2);
    EXPECT_EQ(Profile(0)->Results->Count(), 1);
    EXPECT_EQ(Profile(1)->Offers->Count(), 1);
    EXPECT_EQ(Profile(0)->LastRefreshTime, Clock::Now());
    EXPECT_EQ(FAccount->LastRefreshTime, UnixToDateTime(ServiceNow));
    EXPECT_EQ(FAccount->Clipboard->Count(), 2);
    // The documents of the two clipboard entries new to the account, fetched by the merge.
    EXPECT_EQ(SeenRequests(), (std::vector<std::string>{"get_documents 1", "get_documents 2", "get_clipboard_items",
                                                        "get_offers_details [101]", "get_results_details [201]"}));
    ASSERT_NE(FAccount->Offers->FindById(101), nullptr);
    EXPECT_EQ(FAccount->Offers->FindById(101)->Subject, QStringLiteral("Dokument 101"));
    EXPECT_EQ(FAccount->Offers->FindById(101)->DetailsTime, Clock::Now());
}

TEST_F(RetrieverTest, NextRunOpensANewConnection) {
    RunToTheEnd();
    RunToTheEnd();
    const auto requests = FService->Requests("/api/1.0/get_clipboard_items");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].RemotePort, requests[1].RemotePort);
}

namespace {
struct IncrementalCase {
    const char* Name;
    bool Asked;
    bool HasLastRefresh;
    int SinceDaysBack; // the selected day counted back from today
    bool Incremental;  // what the run turns out to be
};
void PrintTo(const IncrementalCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}
class IncrementalRuleTest : public RetrieverTest, public ::testing::WithParamInterface<IncrementalCase> {};
} // namespace

TEST_P(IncrementalRuleTest, SendsTheTimeOfTheRule) {
    const IncrementalCase& c = GetParam();
    const TDateTime lastRefresh = UnixToDateTime(ServiceNow - 600);
    const TDateTime newest = UnixToDateTime(ServiceNow - Day);
    Profile(0)->Offers->AddNewItem()->AddedOn = newest; // profile 2 has no documents
    FAccount->LastRefreshTime = c.HasLastRefresh ? lastRefresh : ZeroDate;
    FRetriever->Since = Today() - c.SinceDaysBack;
    FRetriever->Incremental = c.Asked;
    RunToTheEnd();
    EXPECT_EQ(FRetriever->Incremental, c.Incremental);
    const int64_t since = DateTimeToUnix(Today() - c.SinceDaysBack);
    const auto expected = c.Incremental ? std::vector<int64_t>{DateTimeToUnix(newest), DateTimeToUnix(lastRefresh)}
                                        : std::vector<int64_t>{since, since};
    EXPECT_EQ(SentTimestamps(), expected);
}

INSTANTIATE_TEST_SUITE_P(Rule, IncrementalRuleTest,
                         ::testing::Values(IncrementalCase{"CountdownToday", true, true, 0, true},
                                           IncrementalCase{"NotAsked", false, true, 0, false},
                                           IncrementalCase{"NoLastRefresh", true, false, 0, false},
                                           IncrementalCase{"EarlierDay", true, true, 2, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

namespace {
// A run that one fault ends. The account asks profiles 1, 2, 3 and 2 again, then the clipboard.
struct RunFaultCase {
    const char* Name;
    std::function<void(StandinService&)> Inject;
    std::vector<std::string> Seen; // the requests the service saw, in order
    const char* LogTail;           // how the one line of the event log ends; "*" at the end: begins
    int FilledProfiles;            // records that hold their answer, from the first
};
void PrintTo(const RunFaultCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}
class RunFaultTest : public RetrieverTest, public ::testing::WithParamInterface<RunFaultCase> {};

std::vector<RunFaultCase> RunFaultCases() {
    using Kind = StandinService::FaultKind;
    const std::vector<std::string> firstOnly{"get_documents 1"};
    return {
        {"RevokedToken", [](StandinService& S) { S.RevokeTokens("jan"); }, firstOnly,
         " [error] Code: 3; User message: *", 0},
        {"ServiceDown", [](StandinService& S) { S.Stop(); }, {}, " [error] *", 0},
        {"Http500OnTheFirst", [](StandinService& S) { S.SetFault("/api/1.0/get_documents", FaultOf(Kind::Http500)); },
         firstOnly, " [error] HTTP/1.1 500 Internal Server Error", 0},
        {"InvalidProfileOnTheThird",
         [](StandinService& S) { S.RemoveProfile("jan", 3); },
         {"get_documents 1", "get_documents 2", "get_documents 3"},
         " [error] Code: 6; User message: Nie znaleziono profilu wyszukiwania.",
         2},
        {"Http500OnTheClipboard",
         [](StandinService& S) { S.SetFault("/api/1.0/get_clipboard_items", FaultOf(Kind::Http500)); },
         {"get_documents 1", "get_documents 2", "get_documents 3", "get_documents 2", "get_clipboard_items"},
         " [error] HTTP/1.1 500 Internal Server Error",
         4},
        {"StallPastTheReadTimeOut",
         [](StandinService& S) { S.SetFault("/api/1.0/get_documents", FaultOf(Kind::Stall, 1)); }, firstOnly,
         " [error] Read timed out.", 0},
    };
}
} // namespace

TEST_P(RunFaultTest, TheFirstFailureEndsTheRunAndNothingIsMerged) {
    const RunFaultCase& c = GetParam();
    FService->PutProfile("jan", R"({"id": 3, "name": "Tunele"})");
    FAccount->Profiles->AddNewItem()->Id = 3;
    FAccount->Profiles->AddNewItem()->Id = 2;
    NetClient()->FReadTimeoutMs = 400;
    NetClient()->FState = TNetClient::StateOnline;
    const QString token = NetClient()->FToken;
    c.Inject(*FService);
    int stateEvents = 0;
    NetClient()->OnStateChanged = [&](void*) { ++stateEvents; };
    FakeLoginWindow login; // must never show: the run's client does not ask to sign in

    RunToTheEnd();
    EXPECT_EQ(FFinished, 1);
    EXPECT_EQ(FRetriever->FState, TThreadBase::StateDone);
    EXPECT_FALSE(FRetriever->Succeeded());
    EXPECT_EQ(SeenRequests(), c.Seen);
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    const QString tail = QString::fromUtf8(c.LogTail);
    if (tail.endsWith('*'))
        EXPECT_EQ(lines[0].mid(19, tail.size() - 1), tail.chopped(1)) << lines[0].toStdString();
    else
        EXPECT_TRUE(lines[0].endsWith(tail)) << lines[0].toStdString();
    const auto& records = FRetriever->FData->Profiles;
    ASSERT_EQ(records.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(records[size_t(i)]->Documents != nullptr, i < c.FilledProfiles) << "record " << i;
    EXPECT_EQ(FRetriever->FData->Clipboard, nullptr);
    // The shared client keeps its token and its online state, and no window opened.
    EXPECT_EQ(NetClient()->FToken, token);
    EXPECT_EQ(NetClient()->FState, 1);
    EXPECT_EQ(stateEvents, 0);
    EXPECT_EQ(login.Shown, 0);

    FRetriever->ApplyData();
    for (TSearchProfile* profile : *FAccount->Profiles) {
        EXPECT_EQ(profile->Offers->Count(), 0);
        EXPECT_EQ(profile->Results->Count(), 0);
        EXPECT_EQ(profile->LastRefreshTime, ZeroDate);
    }
    EXPECT_EQ(FAccount->Clipboard->Count(), 0);
    EXPECT_EQ(FAccount->Offers->Count(), 0);
    EXPECT_EQ(FAccount->Results->Count(), 0);
    EXPECT_EQ(FAccount->LastRefreshTime, ZeroDate);
    EXPECT_EQ(SeenRequests(), c.Seen);
}

INSTANTIATE_TEST_SUITE_P(Faults, RunFaultTest, ::testing::ValuesIn(RunFaultCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

namespace {
// The merge fetches the documents of the two new clipboard entries (offer 101, then result 201) through
// the shared client, whose answer to the first is a fault.
struct ClipboardFetchCase {
    const char* Name;
    StandinService::Fault Fault; // the answer to get_offers_details
    std::deque<FakeLogin> SignIn;
    std::vector<std::string> Seen; // requests after the run's three, in order
    const char* LogTail;           // the first line the merge logs
    std::vector<int> States;       // the shared client's online states as they changed
    int WindowsShown;
    bool Aborted;        // the merge ends with EAbort
    bool TokenKept;      // the shared client is still signed in (under whichever token)
    bool OfferFetched;   // 101 has its details; otherwise it keeps only its id
    int ResultDocuments; // 0: none added for 201; 1: added and fetched
};
void PrintTo(const ClipboardFetchCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}
class ClipboardFetchTest : public RetrieverTest, public ::testing::WithParamInterface<ClipboardFetchCase> {};

std::vector<ClipboardFetchCase> ClipboardFetchCases() {
    const FakeLogin jan{true, QStringLiteral("jan"), QStringLiteral("tajne")};
    const FakeLogin ewa{true, QStringLiteral("ewa"), QStringLiteral("sekret")};
    return {
        {"TransportFailure",
         FaultOf(StandinService::FaultKind::Http500, 1),
         {},
         {"get_offers_details [101]", "get_results_details [201]"},
         " [error] HTTP/1.1 500 Internal Server Error",
         {0, 1},
         0,
         false,
         true,
         false,
         1},
        {"RevokedTokenSignInCancelled",
         ErrorAnswer("invalid_token", "Sesja wygasła", 1),
         {},
         {"get_offers_details [101]"},
         " [error] Code: 3; User message: Sesja wygasła",
         {},
         1,
         false,
         false,
         false,
         0},
        {"RevokedTokenSignedInAgain",
         ErrorAnswer("invalid_token", "Sesja wygasła", 1),
         {jan},
         {"get_offers_details [101]", "authenticate", "get_offers_details [101]", "get_results_details [201]"},
         " [error] Code: 3; User message: Sesja wygasła",
         {},
         1,
         false,
         true,
         true,
         1},
        {"RevokedTokenAnotherLoginSignedIn",
         ErrorAnswer("invalid_token", "Sesja wygasła", 1),
         {ewa},
         {"get_offers_details [101]", "authenticate"},
         " [error] Code: 3; User message: Sesja wygasła",
         {},
         1,
         true,
         true,
         false,
         0},
    };
}
} // namespace

TEST_P(ClipboardFetchTest, NewEntriesDocumentsAreFetchedThroughTheSharedClient) {
    const ClipboardFetchCase& c = GetParam();
    FService->AddAccount("ewa", "sekret");
    NetClient()->FState = TNetClient::StateOnline;
    RunToTheEnd();
    ASSERT_TRUE(FRetriever->Succeeded());
    FService->ClearRequests();
    FService->SetFault("/api/1.0/get_offers_details", c.Fault);
    std::vector<int> states;
    NetClient()->OnStateChanged = [&](void*) { states.push_back(NetClient()->FState); };
    int tokenLost = 0;
    NetClient()->OnTokenLost = [&](void*) { ++tokenLost; };
    FakeLoginWindow login;
    login.Script = c.SignIn;

    bool aborted = false;
    try {
        FRetriever->ApplyData();
    } catch (const EAbort&) {
        aborted = true;
    }
    EXPECT_EQ(aborted, c.Aborted);
    EXPECT_EQ(SeenRequests(), c.Seen);
    EXPECT_EQ(states, c.States);
    EXPECT_EQ(login.Shown, c.WindowsShown);
    EXPECT_EQ(NetClient()->IsAuthenticated(), c.TokenKept);
    EXPECT_EQ(tokenLost, c.TokenKept ? 0 : 1);
    const QStringList lines = LogLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].endsWith(QString::fromUtf8(c.LogTail))) << lines[0].toStdString();
    // The entries and their profiles' headers are merged in every case.
    EXPECT_EQ(FAccount->Clipboard->Count(), 2);
    EXPECT_EQ(Profile(0)->Offers->Count(), 2);
    const TOffer* offer = FAccount->Offers->FindById(101);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->Subject.isEmpty(), !c.OfferFetched);
    EXPECT_EQ(offer->DetailsTime == ZeroDate, !c.OfferFetched);
    EXPECT_EQ(FAccount->Results->Count(), c.ResultDocuments);
    if (const TResult* result = FAccount->Results->FindById(201)) {
        EXPECT_EQ(result->Subject, QStringLiteral("Dokument 201"));
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, ClipboardFetchTest, ::testing::ValuesIn(ClipboardFetchCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RetrieverTest, StalledRunIsCancelledAtTheTimeOutAndANewRunCanStartAtOnce) {
    FService->SetFault("/api/1.0/get_documents", FaultOf(StandinService::FaultKind::Stall, 1));
    FRetriever->FTimeout = 1;
    RunToTheEnd();
    EXPECT_EQ(FFinished, 1);
    EXPECT_EQ(FRetriever->FState, TThreadBase::StateTimedOut);
    EXPECT_FALSE(FRetriever->Succeeded());
    FRetriever->ApplyData();
    EXPECT_EQ(Profile(0)->Offers->Count(), 0);

    RunToTheEnd();
    EXPECT_EQ(FFinished, 2);
    EXPECT_EQ(FRetriever->FState, TThreadBase::StateDone);
    EXPECT_TRUE(FRetriever->Succeeded());
    // Later ticks report nothing more.
    QTest::qWait(100);
    EXPECT_EQ(FFinished, 2);
    FRetriever->JoinWorkers();
}

TEST_F(RetrieverTest, StartWhileRunningStartsNoSecondRun) {
    FRetriever->Start();
    const auto params = FRetriever->FParams;
    FRetriever->Start();
    EXPECT_EQ(FRetriever->FParams, params);
    ASSERT_TRUE(QTest::qWaitFor([&] { return FFinished > 0; }, 20000));
    QTest::qWait(100);
    EXPECT_EQ(FFinished, 1);
    EXPECT_EQ(FService->Requests("/api/1.0/get_clipboard_items").size(), 1u);
}

TEST_F(RetrieverTest, AccountWithoutProfilesFetchesOnlyTheClipboard) {
    FAccount->Profiles->Clear();
    FAccount->LastRefreshTime = UnixToDateTime(123);
    RunToTheEnd();
    EXPECT_EQ(FService->Requests("/api/1.0/get_clipboard_items").size(), 1u);
    EXPECT_TRUE(FService->Requests("/api/1.0/get_documents").empty());
    FRetriever->ApplyData();
    EXPECT_EQ(FAccount->Clipboard->Count(), 2);
    EXPECT_EQ(FAccount->LastRefreshTime, UnixToDateTime(123));
}

TEST_F(RetrieverTest, MergeComparesFullCopiesAndKeepsClipboardMarks) {
    // Full copies: 101 current (in the clipboard), 102 out of date, 201 out of date but in the clipboard.
    auto addFull = [](auto* List, uint32_t Id, int64_t AddedOn) {
        auto* document = List->AddNewItem();
        document->SetId(Id);
        document->AddedOn = UnixToDateTime(AddedOn);
        return document;
    };
    auto* full101 = addFull(FAccount->Offers, 101, ServiceNow - 2 * Day);
    auto* full102 = addFull(FAccount->Offers, 102, ServiceNow - 5 * Day);
    auto* full201 = addFull(FAccount->Results, 201, ServiceNow - 5 * Day);
    // The clipboard before the refresh: 101 read, 201 unread; the service adds offer 103.
    TClipboardItem* clip = FAccount->Clipboard->AddNewItem();
    clip->Id = 101;
    clip->DocumentType = 1;
    clip->IsRead = true;
    clip = FAccount->Clipboard->AddNewItem();
    clip->Id = 201;
    clip->DocumentType = 2;
    // An entry from before whose document is not kept: it is not fetched again.
    clip = FAccount->Clipboard->AddNewItem();
    clip->Id = 202;
    clip->DocumentType = 2;
    FService->SetClipboard("jan",
                           {{101, "offer", "pilne"}, {201, "result", ""}, {202, "result", ""}, {103, "offer", "nowa"}});
    // A stale header that the full synchronisation removes.
    Profile(1)->Offers->AddNewItem()->SetId(999);

    RunToTheEnd();
    FRetriever->ApplyData();

    ASSERT_EQ(Profile(0)->Offers->Count(), 2);
    ASSERT_EQ(Profile(0)->Results->Count(), 1);
    EXPECT_TRUE(Profile(0)->Offers->FindById(101)->IsRead);
    EXPECT_EQ(FAccount->Offers->FindById(102), nullptr);
    EXPECT_FALSE(Profile(0)->Offers->FindById(102)->IsRead);
    EXPECT_EQ(FAccount->Results->FindById(201), full201);
    EXPECT_EQ(full201->AddedOn, UnixToDateTime(ServiceNow - Day));
    EXPECT_FALSE(Profile(0)->Results->FindById(201)->IsRead);
    EXPECT_EQ(FAccount->Offers->FindById(101), full101);
    (void)full102;
    EXPECT_EQ(Profile(1)->Offers->FindById(999), nullptr);
    ASSERT_NE(Profile(1)->Offers->FindById(103), nullptr);

    ASSERT_EQ(FAccount->Clipboard->Count(), 4);
    EXPECT_TRUE(FAccount->Clipboard->GetItem(0)->IsRead);
    EXPECT_EQ(FAccount->Clipboard->GetItem(0)->Note, QStringLiteral("pilne"));
    EXPECT_FALSE(FAccount->Clipboard->GetItem(1)->IsRead);
    // Only the new entry's document was fetched, at once, with its details.
    const auto details = FService->Requests("/api/1.0/get_offers_details");
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].Members.at("ids"), "[103]");
    TOffer* fetched = FAccount->Offers->FindById(103);
    ASSERT_NE(fetched, nullptr);
    EXPECT_EQ(fetched->Subject, QStringLiteral("Dokument 103"));
    EXPECT_EQ(fetched->DetailsTime, Clock::Now());
    EXPECT_TRUE(FService->Requests("/api/1.0/get_results_details").empty());
}

TEST_F(RetrieverTest, MergeLeavesAnAccountThatWasReplacedMeanwhile) {
    RunToTheEnd();
    TUserAccount* other = LocalArchive()->Accounts->AddNewItem();
    other->Profiles->AddNewItem()->Id = 1;
    FRetriever->Account = other;
    FRetriever->ApplyData();
    EXPECT_EQ(other->Profiles->GetItem(0)->Offers->Count(), 0);
    EXPECT_EQ(other->Clipboard->Count(), 0);

    FRetriever->Account = FAccount;
    LocalArchive()->Accounts->Remove(FAccount);
    FRetriever->ApplyData();
    EXPECT_EQ(Profile(0)->Offers->Count(), 0);
}

TEST_F(RetrieverTest, AnswersWithoutTimestampGiveTheStartOfUnixTime) {
    FService->SetFault("/api/1.0/get_documents", RawAnswer(R"({"result": "ok", "data": {"offers": [{"id": 7}]}})"));
    RunToTheEnd();
    ASSERT_TRUE(FRetriever->Succeeded());
    EXPECT_EQ(FRetriever->FData->Profiles[0]->ReceivedTime, UnixToDateTime(0));
    FRetriever->ApplyData();
    EXPECT_EQ(FAccount->LastRefreshTime, UnixToDateTime(0));
    EXPECT_NE(FAccount->LastRefreshTime, ZeroDate);
}

TEST_F(RetrieverTest, RetrieverDestroyedMidRunCancelsAndJoinsItsWorker) {
    FService->SetFault("/api/1.0/get_documents", FaultOf(StandinService::FaultKind::Stall));
    FRetriever->Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !FService->Requests().empty(); }, 20000));
    const auto params = FRetriever->FParams;
    FRetriever.reset();
    // The worker has ended and let go of the run's blocks, which are still whole here.
    EXPECT_TRUE(params->Finished.load());
    EXPECT_FALSE(params->Succeeded);
    EXPECT_EQ(params.use_count(), 1);
    EXPECT_EQ(FFinished, 0);
}

// The shared retriever is never destroyed; its worker is joined when the application object goes, also
// in a process that never runs the event loop to its end (ThreadSanitizer reports a thread left unjoined).
TEST_F(RetrieverTest, SharedRetrieverWorkerIsJoinedWithTheApplication) {
    FService->SetFault("/api/1.0/get_documents", FaultOf(StandinService::FaultKind::Stall));
    TThreadOffersRetriever* shared = OffersRetriever();
    shared->Account = FAccount;
    shared->Start();
    ASSERT_EQ(shared->FState, TThreadBase::StateRunning);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !FService->Requests().empty(); }, 20000));
}

TEST_F(RetrieverTest, ProfilesChangedBetweenStartAndMergeAreLeftAlone) {
    RunToTheEnd();
    TSearchProfile* removed = Profile(1);
    FAccount->Profiles->Remove(removed);
    TSearchProfile* added = FAccount->Profiles->AddNewItem();
    added->Id = 5;
    FRetriever->ApplyData();
    EXPECT_EQ(Profile(0)->Offers->Count(), 2);
    EXPECT_EQ(removed->Offers->Count(), 0);
    EXPECT_EQ(added->Offers->Count(), 0);
    EXPECT_EQ(added->LastRefreshTime, ZeroDate);
}

TEST_F(RetrieverTest, IncrementalMergeKeepsHeadersTheAnswerLacks) {
    const TDateTime newest = UnixToDateTime(ServiceNow - Day);
    auto addHeader = [](auto* List, uint32_t Id, TDateTime AddedOn, bool Read) {
        auto* header = List->AddNewItem();
        header->SetId(Id);
        header->AddedOn = AddedOn;
        header->IsRead = Read;
        return header;
    };
    // Profile 1 holds an old header the service no longer sends, and read headers of 102 and 201.
    addHeader(Profile(0)->Offers, 100, UnixToDateTime(ServiceNow - 3 * Day), true);
    addHeader(Profile(0)->Offers, 102, newest, true);
    addHeader(Profile(0)->Results, 201, newest, true);
    // Both full copies are older than their headers; only 201 is in the clipboard.
    addHeader(FAccount->Offers, 102, UnixToDateTime(ServiceNow - 5 * Day), false);
    auto* full201 = addHeader(FAccount->Results, 201, UnixToDateTime(ServiceNow - 5 * Day), false);
    for (const auto& [id, type] : {std::pair{101u, 1}, std::pair{201u, 2}}) {
        TClipboardItem* clip = FAccount->Clipboard->AddNewItem();
        clip->Id = id;
        clip->DocumentType = uint8_t(type);
    }
    FAccount->LastRefreshTime = UnixToDateTime(ServiceNow - 600);
    FRetriever->Since = Today();
    FRetriever->Incremental = true;

    RunToTheEnd();
    ASSERT_TRUE(FRetriever->Succeeded());
    EXPECT_EQ(SentTimestamps(), (std::vector<int64_t>{ServiceNow - Day, ServiceNow - 600}));
    FRetriever->ApplyData();

    ASSERT_EQ(Profile(0)->Offers->Count(), 2);
    EXPECT_EQ(Profile(0)->Offers->GetItem(0)->Id, 100u);
    EXPECT_TRUE(Profile(0)->Offers->GetItem(0)->IsRead);
    EXPECT_FALSE(Profile(0)->Offers->FindById(102)->IsRead);
    EXPECT_EQ(FAccount->Offers->FindById(102), nullptr);
    // Kept by the clipboard: the full copy takes the header's date and the read mark stays.
    EXPECT_EQ(FAccount->Results->FindById(201), full201);
    EXPECT_EQ(full201->AddedOn, newest);
    EXPECT_TRUE(Profile(0)->Results->FindById(201)->IsRead);
    EXPECT_EQ(Profile(1)->Offers->Count(), 0);
    EXPECT_EQ(FAccount->LastRefreshTime, UnixToDateTime(ServiceNow));
    // Both clipboard entries were there before: nothing is fetched.
    EXPECT_TRUE(FService->Requests("/api/1.0/get_offers_details").empty());
}

namespace {
// The comparison as a scan per header, removing each outdated copy at once: what the indexed one must match.
void ReferenceCompare(TOffersList* Headers, TOffersList* FullCopies, TClipboardItemsList* Clipboard) {
    for (TOffer* header : *Headers) {
        TOffer* full = nullptr;
        for (TOffer* candidate : *FullCopies) {
            if (candidate->Id == header->Id) {
                full = candidate;
                break;
            }
        }
        if (!full)
            continue;
        if (CompareDateTime(full->AddedOn, header->AddedOn) < 0) {
            if (Clipboard->FindDocument(TOffer::DocumentTypeCode, header->Id)) {
                full->AddedOn = header->AddedOn;
            } else {
                FullCopies->Remove(full);
                header->IsRead = false;
            }
        } else {
            header->IsRead = true;
            full->AddedOn = header->AddedOn;
        }
    }
}

struct CompareCase {
    const char* Name;
    std::vector<std::pair<uint32_t, int>> Headers; // id, day added
    std::vector<std::pair<uint32_t, int>> FullCopies;
    std::vector<uint32_t> Clipboard; // offer ids
};

std::string Outcome(const TUserAccount& Account, const TOffersList& Headers) {
    std::string text;
    for (const TOffer* header : Headers)
        text += std::to_string(header->Id) + (header->IsRead ? "r " : "u ");
    text += "| ";
    for (const TOffer* full : *Account.Offers)
        text += std::to_string(full->Id) + "@" + std::to_string(int(full->AddedOn)) + " ";
    return text;
}

// Changes the repeated comparisons below make between them.
void AddOffer(TOffersList* List, uint32_t Id, double Day) {
    TOffer* offer = List->AddNewItem();
    offer->SetId(Id);
    offer->AddedOn = Day;
}
void ChangeHeader(TOffersList* Headers, int Pick, double Day, bool Read) {
    if (Headers->Count() > 0) {
        TOffer* header = Headers->GetItem(Pick % Headers->Count());
        header->AddedOn = Day;
        header->IsRead = Read;
    }
}
void ChangeCopyDate(TOffersList* FullCopies, int Pick, double Day) {
    if (FullCopies->Count() > 0)
        FullCopies->GetItem(Pick % FullCopies->Count())->AddedOn = Day;
}
void ToggleClipboardEntry(TUserAccount& Account, uint32_t Id) {
    if (TClipboardItem* item = Account.Clipboard->FindDocument(TOffer::DocumentTypeCode, Id)) {
        Account.Clipboard->Remove(item);
    } else {
        item = Account.Clipboard->AddNewItem();
        item->Id = Id;
        item->DocumentType = TOffer::DocumentTypeCode;
    }
}
} // namespace

TEST(CompareWithFullCopiesTest, MatchesAScanPerHeader) {
    const CompareCase cases[] = {
        {"current copies", {{1, 10}, {2, 10}}, {{2, 10}, {1, 12}}, {}},
        {"outdated copy dropped", {{1, 10}, {2, 11}}, {{1, 9}, {2, 11}}, {}},
        {"outdated copy kept by the clipboard", {{1, 10}}, {{1, 9}}, {1}},
        {"clipboard of another id", {{1, 10}}, {{1, 9}}, {2}},
        {"header twice, outdated copy", {{1, 10}, {1, 10}}, {{1, 9}}, {}},
        {"header twice, two copies", {{1, 10}, {1, 10}}, {{1, 9}, {1, 8}}, {}},
        {"two copies, the second current", {{1, 10}, {1, 10}}, {{1, 9}, {1, 11}}, {}},
        {"two copies, clipboard", {{1, 10}, {1, 12}}, {{1, 9}, {1, 11}}, {1}},
        {"headers without copies", {{5, 1}, {6, 2}}, {{1, 9}}, {}},
        {"no headers", {}, {{1, 9}, {1, 9}}, {}},
        {"mixed", {{3, 5}, {1, 10}, {3, 6}, {2, 2}}, {{2, 3}, {3, 5}, {1, 1}, {3, 4}, {7, 7}}, {2}},
    };
    for (const CompareCase& c : cases) {
        std::string outcomes[2];
        for (int way = 0; way < 2; ++way) {
            TUserAccount account;
            TSearchProfile* profile = account.Profiles->AddNewItem();
            for (const auto& [id, day] : c.Headers) {
                TOffer* header = profile->Offers->AddNewItem();
                header->SetId(id);
                header->AddedOn = 45000 + day;
            }
            for (const auto& [id, day] : c.FullCopies) {
                TOffer* full = account.Offers->AddNewItem();
                full->SetId(id);
                full->AddedOn = 45000 + day;
            }
            for (uint32_t id : c.Clipboard) {
                TClipboardItem* item = account.Clipboard->AddNewItem();
                item->Id = id;
                item->DocumentType = TOffer::DocumentTypeCode;
            }
            // Looked up once before, so that the index exists when the comparison starts.
            account.Offers->FindById(0);
            if (way == 0)
                ReferenceCompare(profile->Offers, account.Offers, account.Clipboard);
            else
                CompareWithFullCopies(profile->Offers, account.Offers, account.Clipboard);
            outcomes[way] = Outcome(account, *profile->Offers);
            // The index still finds what a scan finds.
            for (const auto& [id, day] : c.FullCopies) {
                const TOffer* first = nullptr;
                for (const TOffer* full : *account.Offers) {
                    if (full->Id == id && !first)
                        first = full;
                }
                EXPECT_EQ(account.Offers->FindById(id), first) << c.Name;
            }
        }
        EXPECT_EQ(outcomes[1], outcomes[0]) << c.Name;
    }
    ReleaseRetiredObjects();
}

// Comparisons repeated on the same lists while both change between them (headers and full copies added
// and taken out, dates and read marks changed, the clipboard changed): each one leaves what the scan per
// header leaves, also where the lists come to hold an id twice.
TEST(CompareWithFullCopiesTest, RepeatedComparisonsMatchAScanPerHeader) {
    std::mt19937 random(11);
    for (int round = 0; round < 30; ++round) {
        TUserAccount accounts[2];
        TSearchProfile* profiles[2] = {accounts[0].Profiles->AddNewItem(), accounts[1].Profiles->AddNewItem()};
        const bool duplicates = round % 3 == 0;
        auto randomId = [&] { return uint32_t(random() % 40); };
        for (int step = 0; step < 25; ++step) {
            const int kind = int(random() % 7);
            const uint32_t id = randomId();
            const double day = 45000 + double(random() % 5);
            const int pick = int(random() % 1000);
            for (int way = 0; way < 2; ++way) {
                TUserAccount& account = accounts[way];
                TOffersList* headers = profiles[way]->Offers;
                TOffersList* full = account.Offers;
                switch (kind) {
                case 0:
                    if (duplicates || !headers->FindById(id))
                        AddOffer(headers, id, day);
                    break;
                case 1:
                    if (duplicates || !full->FindById(id))
                        AddOffer(full, id, day);
                    break;
                case 2:
                    if (headers->Count() > 0)
                        headers->Delete(unsigned(pick % headers->Count()));
                    break;
                case 3:
                    if (full->Count() > 0)
                        full->Delete(unsigned(pick % full->Count()));
                    break;
                case 4:
                    ChangeHeader(headers, pick, day, pick % 2 == 0);
                    break;
                case 5:
                    ChangeCopyDate(full, pick, day);
                    break;
                default:
                    ToggleClipboardEntry(account, id);
                    break;
                }
            }
            ReferenceCompare(profiles[0]->Offers, accounts[0].Offers, accounts[0].Clipboard);
            CompareWithFullCopies(profiles[1]->Offers, accounts[1].Offers, accounts[1].Clipboard);
            ASSERT_EQ(Outcome(accounts[1], *profiles[1]->Offers), Outcome(accounts[0], *profiles[0]->Offers))
                << "round " << round << " step " << step;
        }
    }
    ReleaseRetiredObjects();
}

// The same with two profiles compared in turn against one account, so that each one's pairs outlive
// copies the other's comparison took out; with the objects set aside freed between steps (so a new
// document may take the address of one taken out) and ids changed in place to new ones.
TEST(CompareWithFullCopiesTest, TwoProfilesFreedObjectsAndChangedIdsMatchAScanPerHeader) {
    std::mt19937 random(23);
    uint32_t freshId = 1000;
    for (int round = 0; round < 20; ++round) {
        TUserAccount accounts[2];
        TSearchProfile* profiles[2][2];
        for (int way = 0; way < 2; ++way)
            for (int p = 0; p < 2; ++p)
                profiles[way][p] = accounts[way].Profiles->AddNewItem();
        for (int step = 0; step < 40; ++step) {
            const int kind = int(random() % 8);
            const int p = int(random() % 2);
            const uint32_t id = uint32_t(random() % 30);
            const double day = 45000 + double(random() % 5);
            const int pick = int(random() % 1000);
            const uint32_t newId = ++freshId;
            for (int way = 0; way < 2; ++way) {
                TUserAccount& account = accounts[way];
                TOffersList* headers = profiles[way][p]->Offers;
                TOffersList* full = account.Offers;
                switch (kind) {
                case 0:
                    if (!headers->FindById(id)) {
                        AddOffer(headers, id, day);
                        headers->GetItem(headers->Count() - 1)->IsRead = pick % 2 == 0;
                    }
                    break;
                case 1:
                case 2:
                    if (!full->FindById(id))
                        AddOffer(full, id, day);
                    break;
                case 3:
                    ChangeHeader(headers, pick, day, pick % 3 == 0);
                    break;
                case 4:
                    ChangeCopyDate(full, pick, day);
                    break;
                case 5:
                    // An id changed in place, to one no other document has.
                    if (pick % 2 == 0 && headers->Count() > 0)
                        headers->GetItem(pick % headers->Count())->SetId(newId);
                    else if (full->Count() > 0)
                        full->GetItem(pick % full->Count())->SetId(newId);
                    break;
                case 6:
                    if (full->Count() > 0 && pick % 4 == 0)
                        full->Delete(unsigned(pick % full->Count()));
                    break;
                default:
                    ToggleClipboardEntry(account, id);
                    break;
                }
            }
            for (int q = 0; q < 2; ++q) {
                ReferenceCompare(profiles[0][q]->Offers, accounts[0].Offers, accounts[0].Clipboard);
                CompareWithFullCopies(profiles[1][q]->Offers, accounts[1].Offers, accounts[1].Clipboard);
                ASSERT_EQ(Outcome(accounts[1], *profiles[1][q]->Offers), Outcome(accounts[0], *profiles[0][q]->Offers))
                    << "round " << round << " step " << step << " profile " << q;
            }
            // Freed at once: the next documents may be made where those taken out were.
            ReleaseRetiredObjects();
        }
    }
}

// An id written between two comparisons of the same lists: the second one leaves what the scan per header
// leaves, whichever document's id changed and whatever it became.
TEST(CompareWithFullCopiesTest, IdsWrittenAfterAComparisonMatchAScanPerHeader) {
    struct Case {
        const char* Name;
        bool Header; // a header's id is written, else a full copy's
        int Index;   // which document
        uint32_t Id; // the id written
    };
    // Headers 1, 2, 3; full copies 1 (current), 2 (current), 5 (outdated), 9 (current).
    const Case cases[] = {
        {"header to the id of an unpaired copy", true, 1, 5},
        {"header to an id no copy has", true, 0, 7},
        {"header to the id of another header", true, 2, 1},
        {"header without copy to a copy's id", true, 2, 9},
        {"copy to a header's id", false, 3, 3},
        {"copy to the id of another copy", false, 2, 1},
        {"copy away from its header", false, 0, 8},
    };
    for (const Case& c : cases) {
        std::string outcomes[2];
        for (int way = 0; way < 2; ++way) {
            TUserAccount account;
            TSearchProfile* profile = account.Profiles->AddNewItem();
            for (uint32_t id : {1u, 2u, 3u})
                AddOffer(profile->Offers, id, 45010);
            for (const auto& [id, day] : {std::pair{1u, 45010}, {2u, 45011}, {5u, 45001}, {9u, 45010}})
                AddOffer(account.Offers, id, day);
            auto compare = way == 0 ? ReferenceCompare : [](TOffersList* H, TOffersList* F, TClipboardItemsList* C) {
                CompareWithFullCopies(H, F, C);
            };
            compare(profile->Offers, account.Offers, account.Clipboard);
            (c.Header ? profile->Offers : account.Offers)->GetItem(c.Index)->SetId(c.Id);
            for (TOffer* header : *profile->Offers)
                header->AddedOn = 45005; // every copy but 5 is current again; 5 stays outdated
            compare(profile->Offers, account.Offers, account.Clipboard);
            outcomes[way] = Outcome(account, *profile->Offers);
        }
        EXPECT_EQ(outcomes[1], outcomes[0]) << c.Name;
    }
    ReleaseRetiredObjects();
}
