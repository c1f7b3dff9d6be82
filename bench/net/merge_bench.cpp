// The merge of a retrieval into an account that holds full copies, through ApplyData, against Jansson's
// parse of the same answers: a 10,000-document answer into accounts of 10,000, 50,000 and 200,000
// documents, and an incremental refresh of 100 new documents per profile into one of 200,000. The run
// itself is made once against the stand-in service; before every merge the account is put back as it
// was. Results follow the convention of bench/README.md.
#include "appcommons.h"
#include "dataspace.h"
#include "offersretriever.h"
#include "standinservice.h"
#include "textmilllink.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <malloc.h>
#include <thread>

using namespace Xovnetclient;
using namespace Xovdataspace;

namespace {

constexpr int Profiles = 5;
constexpr int64_t ServiceNow = 1700000000;
using Seconds = std::chrono::duration<double>;

QString Subject(uint32_t Id) {
    return QStringLiteral("Przebudowa drogi gminnej nr %1 wraz z budową chodnika i oświetlenia ulicznego w "
                          "miejscowości Łęczyca, gmina Łęczyca, powiat łęczycki, województwo łódzkie")
        .arg(Id);
}

std::string DocumentJson(uint32_t Id, int64_t AddedOn) {
    return R"({"id": )" + std::to_string(Id) + R"(, "category": 3, "subject": ")" + Subject(Id).toStdString() +
           R"(", "region": "łódzkie", "added_on": )" + std::to_string(AddedOn) + R"(, "url": "https://example.org/d/)" +
           std::to_string(Id) + "\"}";
}

// Header i of profile p; every tenth header has a full copy in the account, every fourth is a result.
uint32_t HeldId(int Profile, int Index) {
    return uint32_t(Profile) * 10000000u + uint32_t(Index);
}
bool IsResult(int Index) {
    return Index % 4 == 3;
}

struct Scenario {
    QTemporaryDir Folder;
    StandinService Service;
    TUserAccount* Account = nullptr;
    QByteArray Prototype; // the account before the merge, as archive bytes
    std::vector<QByteArray> AnswerTexts;
    TThreadOffersRetriever Retriever;
    int Held = 0;
    int Answer = 0;

    static StandinService::Options ServiceOptions() {
        StandinService::Options options;
        options.Now = ServiceNow;
        options.KeepRequests = false;
        return options;
    }

    // Held documents in the account's profiles, Answer documents in the service, a fifth of them (at
    // most) held already with an earlier date.
    Scenario(int AHeld, int AAnswer) : Service(ServiceOptions()), Held(AHeld), Answer(AAnswer) {
        if (!Service.Start(0))
            qFatal("stand-in service: %s", Service.LastError().c_str());
        Service.AddAccount("bench", "bench");
        TNetClient* shared = NetClient();
        shared->FHost = QString::fromStdString(Service.HostPort());
        shared->FExtraCaPem = QByteArray::fromStdString(Service.CaPem());
        shared->FToken = QString::fromStdString(Service.IssueToken("bench"));

        LocalArchive()->Accounts->Clear();
        ReleaseRetiredObjects();
        Account = LocalArchive()->Accounts->AddNewItem();
        Account->Login = QStringLiteral("bench");
        const TDateTime old = UnixToDateTime(ServiceNow - 40 * 86400);
        const int perProfile = Held / Profiles;
        for (int p = 1; p <= Profiles; ++p) {
            Service.PutProfile("bench", R"({"id": )" + std::to_string(p) + R"(, "name": "Profil"})");
            TSearchProfile* profile = Account->Profiles->AddNewItem();
            profile->Id = uint32_t(p);
            for (int i = 0; i < perProfile; ++i) {
                const uint32_t id = HeldId(p, i);
                auto fill = [&](auto* Header) {
                    Header->SetId(id);
                    Header->Subject = Subject(id);
                    Header->Region = QStringLiteral("łódzkie");
                    Header->AddedOn = old + i * 1e-5;
                    Header->Url = QStringLiteral("https://example.org/d/%1").arg(id);
                    Header->IsRead = i % 3 == 0;
                };
                auto fillFull = [&](auto* Full) {
                    fill(Full);
                    Full->Organiser = QStringLiteral("Urząd Gminy Łęczyca");
                    Full->Poviat = QStringLiteral("łęczycki");
                    Full->DetailsTime = old;
                };
                if (IsResult(i)) {
                    fill(profile->Results->AddNewItem());
                    if (i % 10 == 0)
                        fillFull(Account->Results->AddNewItem());
                } else {
                    fill(profile->Offers->AddNewItem());
                    if (i % 10 == 0)
                        fillFull(Account->Offers->AddNewItem());
                }
            }
            // The answer: every fifth document held already (and changed since), the others new.
            for (int j = 0; j < Answer / Profiles; ++j) {
                const bool known = j % 5 == 0 && j < perProfile;
                const int index = known ? j : perProfile + j;
                const std::string document = DocumentJson(HeldId(p, index), ServiceNow - 3600 + j);
                if (IsResult(index))
                    Service.PutResult("bench", uint32_t(p), document);
                else
                    Service.PutOffer("bench", uint32_t(p), document);
            }
        }
        // Clipboard entries the account knows, two of them for documents changed in the answer.
        std::vector<StandinService::ClipboardEntry> clipboard;
        for (int i : {0, 10, 20, 40}) {
            TClipboardItem* item = Account->Clipboard->AddNewItem();
            item->Id = HeldId(1, i);
            item->DocumentType = IsResult(i) ? 2 : 1;
            clipboard.push_back({item->Id, IsResult(i) ? "result" : "offer", ""});
        }
        Service.SetClipboard("bench", clipboard);
        Account->LastRefreshTime = old;

        TArchiveWriter writer;
        Account->SaveToStream(writer);
        Prototype = writer.TakeBytes();

        Retriever.Account = Account;
        Retriever.Since = Clock::Now();
        Retriever.Incremental = true;
        Retriever.Start();
        while (!Retriever.IsThreadDone())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Retriever.TimerTick(nullptr);
        if (!Retriever.Succeeded() || !Retriever.FParams->Incremental)
            qFatal("the run failed");
        for (const auto& record : Retriever.FData->Profiles) {
            char* text = json_dumps(record->Documents.get(), JSON_COMPACT);
            AnswerTexts.emplace_back(text);
            free(text);
        }
        char* text = json_dumps(Retriever.FData->Clipboard.get(), JSON_COMPACT);
        AnswerTexts.emplace_back(text);
        free(text);
    }

    // The account as before the merge. Warm: its lists as a refresh meets them once the program has run
    // a while, their indexes built and what the header lists share with the full copies known (both are
    // kept up to date by the lists from then on); cold: just loaded, as the first refresh after start-up.
    void Restore(bool Warm) {
        TArchiveReader reader(Prototype);
        Account->LoadFromStream(reader, MyApp()->FVersionSign);
        Account->LastRefreshTime = UnixToDateTime(ServiceNow - 40 * 86400);
        ReleaseRetiredObjects();
        // The allocator tidies up after the frees of the restore here, not in the first allocation of
        // the merge, which a refresh in the running program would not pay either.
        malloc_trim(0);
        if (!Warm)
            return;
        for (TSearchProfile* profile : *Account->Profiles) {
            const std::vector<TOffersList::TSharedPair>* offers = nullptr;
            profile->Offers->SharedDocuments(*Account->Offers, offers);
            const std::vector<TResultsList::TSharedPair>* results = nullptr;
            profile->Results->SharedDocuments(*Account->Results, results);
        }
    }

    int HeaderCount() const {
        int count = 0;
        for (const TSearchProfile* profile : *Account->Profiles)
            count += profile->Offers->Count() + profile->Results->Count();
        return count;
    }
};

// ApplyData against the parse of the answers it merges, alternating.
void RunMerge(benchmark::State& State, int Held, int Answer, bool Warm, const char* Target) {
    Scenario scenario(Held, Answer);
    const int expected = Held / Profiles * Profiles + Answer - std::min(Answer, Held) / 5;
    double merge = 0, parse = 0;
    for (auto _ : State) {
        State.PauseTiming();
        scenario.Restore(Warm);
        State.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        for (const QByteArray& text : scenario.AnswerTexts) {
            json_t* value = json_loadb(text.constData(), size_t(text.size()), 0, nullptr);
            benchmark::DoNotOptimize(value);
            json_decref(value);
        }
        parse += Seconds(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        scenario.Retriever.ApplyData();
        const double seconds = Seconds(std::chrono::steady_clock::now() - start).count();
        merge += seconds;
        State.SetIterationTime(seconds);
        if (scenario.HeaderCount() != expected)
            State.SkipWithError("the merge holds an unexpected number of headers");
    }
    State.counters["floor_ms"] = benchmark::Counter(parse * 1000, benchmark::Counter::kAvgIterations);
    State.counters["ratio"] = merge / parse;
    State.SetLabel(Target);
    LocalArchive()->Accounts->Clear();
    ReleaseRetiredObjects();
}

void BM_MergeAnswerOf10000(benchmark::State& State) {
    RunMerge(State, int(State.range(0)), 10000, true, "ratio:target=2");
}
BENCHMARK(BM_MergeAnswerOf10000)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(200000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_IncrementalRefresh100PerProfile(benchmark::State& State) {
    RunMerge(State, int(State.range(0)), 100 * Profiles, true, "ratio:target=2;time_ms:target=100");
}
BENCHMARK(BM_IncrementalRefresh100PerProfile)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(200000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The first refresh after the archive was loaded, which builds the lists' indexes on its way.
void BM_FirstRefreshAfterLoad(benchmark::State& State) {
    RunMerge(State, int(State.range(0)), 100 * Profiles, false, "ratio:target=-;time_ms:target=100");
}
BENCHMARK(BM_FirstRefreshAfterLoad)->Arg(200000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    InitTextMill(QStringLiteral(TAVRINO_BIN_DIR) + QStringLiteral("/libtextmill.so"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
