// One retrieval run of 5 profiles x 2,000 documents against the stand-in service on loopback: the
// worker's requests, the merge on the user-interface thread, and the same six requests made by the curl
// command-line tool in one run for comparison.
#include "dataspace.h"
#include "idhttpex.h"
#include "offersretriever.h"
#include "standinservice.h"
#include "textmilllink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

using namespace Xovnetclient;
using namespace Xovdataspace;

namespace {

constexpr int Profiles = 5;
constexpr int DocumentsPerProfile = 2000;
constexpr int64_t ServiceNow = 1700000000;

struct Bench {
    QTemporaryDir Folder;
    StandinService Service;
    std::string Token;
    QString CaFile;

    static StandinService::Options ServiceOptions() {
        StandinService::Options options;
        options.Now = ServiceNow;
        return options;
    }

    Bench() : Service(ServiceOptions()) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(Folder.filePath(QStringLiteral("data"))));
        InitTextMill(QStringLiteral(TAVRINO_BIN_DIR) + QStringLiteral("/libtextmill.so"));
        if (!Service.Start(0))
            qFatal("stand-in service: %s", Service.LastError().c_str());
        Service.AddAccount("bench", "bench");
        Token = Service.IssueToken("bench");
        uint32_t id = 1;
        for (int p = 1; p <= Profiles; ++p) {
            Service.PutProfile("bench",
                               R"({"id": )" + std::to_string(p) + R"(, "name": "Profil )" + std::to_string(p) + "\"}");
            for (int d = 0; d < DocumentsPerProfile; ++d, ++id) {
                const std::string document =
                    R"({"id": )" + std::to_string(id) + R"(, "category": 3, "subject": "Przebudowa drogi gminnej nr )" +
                    std::to_string(id) + R"( w miejscowości Łęczyca", "region": "łódzkie", "added_on": )" +
                    std::to_string(ServiceNow - id) + R"(, "url": "https://example.org/d/)" + std::to_string(id) +
                    "\"}";
                if (d % 4 == 3)
                    Service.PutResult("bench", uint32_t(p), document);
                else
                    Service.PutOffer("bench", uint32_t(p), document);
            }
        }
        Service.SetClipboard("bench", {{1, "offer", "notatka"}, {4, "result", ""}});
        CaFile = Folder.filePath(QStringLiteral("ca.pem"));
        QFile ca(CaFile);
        ca.open(QIODevice::WriteOnly);
        ca.write(QByteArray::fromStdString(Service.CaPem()));

        TNetClient* shared = NetClient();
        shared->FHost = QString::fromStdString(Service.HostPort());
        shared->FExtraCaPem = QByteArray::fromStdString(Service.CaPem());
        shared->FToken = QString::fromStdString(Token);
    }
};

Bench& TheBench() {
    static Bench bench;
    return bench;
}

TUserAccount* FreshAccount() {
    LocalArchive()->Accounts->Clear();
    ReleaseRetiredObjects();
    TUserAccount* account = LocalArchive()->Accounts->AddNewItem();
    account->Login = QStringLiteral("bench");
    for (int p = 1; p <= Profiles; ++p)
        account->Profiles->AddNewItem()->Id = uint32_t(p);
    return account;
}

using Seconds = std::chrono::duration<double>;

// The day the refresh starts from: a month before the service's time, so every document is sent.
TDateTime Since() {
    return UnixToDateTime(ServiceNow - 30 * 86400);
}

int HeaderCount(const TUserAccount* Account) {
    int count = 0;
    for (const TSearchProfile* profile : *Account->Profiles)
        count += profile->Offers->Count() + profile->Results->Count();
    return count;
}

// One run: the worker's requests (waited for without the one-second poll), then the merge.
std::pair<double, double> TimedRetrieval(TThreadOffersRetriever& Retriever) {
    Retriever.Account = FreshAccount();
    Retriever.Since = Since();
    const auto start = std::chrono::steady_clock::now();
    Retriever.Start();
    while (!Retriever.IsThreadDone())
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    Retriever.TimerTick(nullptr);
    const auto fetched = std::chrono::steady_clock::now();
    if (!Retriever.Succeeded())
        qFatal("retrieval run failed");
    Retriever.ApplyData();
    const auto merged = std::chrono::steady_clock::now();
    if (HeaderCount(Retriever.Account) != Profiles * DocumentsPerProfile)
        qFatal("the merge holds %d documents", HeaderCount(Retriever.Account));
    return {Seconds(fetched - start).count(), Seconds(merged - fetched).count()};
}

// The same six requests in one curl run, each a separate transfer (--next), bodies as the client sends them.
// With NewConnections every transfer asks the service to close its connection, so curl opens one per
// request as the client does; otherwise curl keeps one connection for all six.
QStringList CurlArguments(const Bench& B, bool NewConnections = false) {
    const QString base = QString::fromStdString(B.Service.Url()) + QStringLiteral("/api/1.0/");
    const int64_t since = DateTimeToUnix(Since());
    QStringList arguments;
    auto add = [&](const QString& Path, const QByteArray& Json) {
        if (!arguments.isEmpty())
            arguments << QStringLiteral("--next");
        arguments << QStringLiteral("--silent") << QStringLiteral("--show-error") << QStringLiteral("--fail")
                  << QStringLiteral("--cacert") << B.CaFile << QStringLiteral("-H")
                  << QStringLiteral("Content-Type: application/json; charset=UTF-8") << QStringLiteral("-H")
                  << QStringLiteral("Expect:");
        if (NewConnections)
            arguments << QStringLiteral("-H") << QStringLiteral("Connection: close");
        arguments << QStringLiteral("--data-binary") << QString::fromLatin1(FormEncodeLine(Json))
                  << QStringLiteral("-o") << QStringLiteral("/dev/null") << base + Path;
    };
    const QByteArray token = QByteArray::fromStdString(B.Token);
    for (int p = 1; p <= Profiles; ++p)
        add(QStringLiteral("get_documents"), R"({"profile_id": )" + QByteArray::number(p) + R"(, "timestamp": )" +
                                                 QByteArray::number(since) + R"(, "token": ")" + token + "\"}");
    add(QStringLiteral("get_clipboard_items"), R"({"token": ")" + token + "\"}");
    return arguments;
}

double TimedCurl(const QStringList& Arguments) {
    const auto start = std::chrono::steady_clock::now();
    QProcess curl;
    curl.start(QStringLiteral("curl"), Arguments);
    if (!curl.waitForFinished(120000) || curl.exitCode() != 0)
        qFatal("curl failed: %s", curl.readAllStandardError().constData());
    return Seconds(std::chrono::steady_clock::now() - start).count();
}

void BM_RetrievalRun(benchmark::State& State) {
    Bench& bench = TheBench();
    TThreadOffersRetriever retriever;
    double fetch = 0, merge = 0;
    for (auto _ : State) {
        const auto [f, m] = TimedRetrieval(retriever);
        fetch += f;
        merge += m;
        State.SetIterationTime(f + m);
    }
    State.counters["fetch_ms"] = benchmark::Counter(fetch * 1000, benchmark::Counter::kAvgIterations);
    State.counters["merge_ms"] = benchmark::Counter(merge * 1000, benchmark::Counter::kAvgIterations);
    State.counters["merge_share"] = merge / (fetch + merge);
    (void)bench;
}
BENCHMARK(BM_RetrievalRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CurlCommandLine(benchmark::State& State) {
    const QStringList arguments = CurlArguments(TheBench());
    for (auto _ : State)
        State.SetIterationTime(TimedCurl(arguments));
}
BENCHMARK(BM_CurlCommandLine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CurlCommandLineNewConnections(benchmark::State& State) {
    const QStringList arguments = CurlArguments(TheBench(), true);
    for (auto _ : State)
        State.SetIterationTime(TimedCurl(arguments));
}
BENCHMARK(BM_CurlCommandLineNewConnections)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Both, interleaved, so that the ratio compares runs made under the same load.
void BM_RetrievalToCurlRatio(benchmark::State& State) {
    const QStringList arguments = CurlArguments(TheBench());
    TThreadOffersRetriever retriever;
    double ours = 0, theirs = 0, merge = 0;
    for (auto _ : State) {
        const auto [f, m] = TimedRetrieval(retriever);
        ours += f + m;
        merge += m;
        theirs += TimedCurl(arguments);
        State.SetIterationTime(f + m);
    }
    State.counters["curl_ms"] = benchmark::Counter(theirs * 1000, benchmark::Counter::kAvgIterations);
    State.counters["ratio_to_curl"] = ours / theirs;
    State.counters["fetch_ratio_to_curl"] = (ours - merge) / theirs;
    State.counters["merge_share"] = merge / ours;
}
BENCHMARK(BM_RetrievalToCurlRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
