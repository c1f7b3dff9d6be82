// One retrieval run of 5 profiles x 2,000 documents against the stand-in service on loopback: the
// worker's requests, the merge on the user-interface thread, and as the floor the same eight requests
// (five profiles, the clipboard, the documents of its two new entries) made one after another with
// libcurl in this process, one easy handle and connection each, as the client makes them. Results
// follow the convention of bench/README.md.
#include "dataspace.h"
#include "idhttpex.h"
#include "offersretriever.h"
#include "standinservice.h"
#include "textmilllink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <malloc.h>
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

    static StandinService::Options ServiceOptions() {
        StandinService::Options options;
        options.Now = ServiceNow;
        options.KeepRequests = false;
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
    // The allocator tidies up after freeing the last round's account here, not inside the next run.
    malloc_trim(0);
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
    if (Retriever.Account->Offers->Count() != 1 || Retriever.Account->Results->Count() != 1)
        qFatal("the clipboard's documents were not fetched");
    return {Seconds(fetched - start).count(), Seconds(merged - fetched).count()};
}

size_t DropBody(char*, size_t Size, size_t Count, void*) {
    return Size * Count;
}

// The floor: the run's requests with libcurl, one after another.
double TimedLibcurl(const Bench& B) {
    const QByteArray base = QByteArray::fromStdString(B.Service.Url()) + "/api/1.0/";
    const QByteArray token = QByteArray::fromStdString(B.Token);
    const QByteArray since = QByteArray::number(DateTimeToUnix(Since()));
    std::vector<std::pair<QByteArray, QByteArray>> requests;
    for (int p = 1; p <= Profiles; ++p)
        requests.emplace_back("get_documents", R"({"profile_id": )" + QByteArray::number(p) + R"(, "timestamp": )" +
                                                   since + R"(, "token": ")" + token + "\"}");
    requests.emplace_back("get_clipboard_items", R"({"token": ")" + token + "\"}");
    requests.emplace_back("get_offers_details", R"({"ids": [1], "token": ")" + token + "\"}");
    requests.emplace_back("get_results_details", R"({"ids": [4], "token": ")" + token + "\"}");
    const std::string ca = B.Service.CaPem();
    const auto start = std::chrono::steady_clock::now();
    for (const auto& [path, json] : requests) {
        CURL* curl = curl_easy_init();
        const QByteArray url = base + path;
        const QByteArray body = FormEncodeLine(json);
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json; charset=UTF-8");
        headers = curl_slist_append(headers, "Expect:");
        curl_blob blob{const_cast<char*>(ca.data()), ca.size(), CURL_BLOB_NOCOPY};
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
        curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DropBody);
        const CURLcode result = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        if (result != CURLE_OK || status != 200)
            qFatal("libcurl request %s failed: %s", path.constData(), curl_easy_strerror(result));
    }
    return Seconds(std::chrono::steady_clock::now() - start).count();
}

// Ours and the floor alternate, so that the ratio compares runs made under the same load.
void BM_RetrievalRun(benchmark::State& State) {
    Bench& bench = TheBench();
    TThreadOffersRetriever retriever;
    double fetch = 0, merge = 0, floor = 0;
    for (auto _ : State) {
        floor += TimedLibcurl(bench);
        const auto [f, m] = TimedRetrieval(retriever);
        fetch += f;
        merge += m;
        State.SetIterationTime(f + m);
    }
    State.counters["fetch_ms"] = benchmark::Counter(fetch * 1000, benchmark::Counter::kAvgIterations);
    State.counters["merge_ms"] = benchmark::Counter(merge * 1000, benchmark::Counter::kAvgIterations);
    State.counters["floor_ms"] = benchmark::Counter(floor * 1000, benchmark::Counter::kAvgIterations);
    State.counters["ratio"] = (fetch + merge) / floor;
    State.SetLabel("ratio:target=1.5");
}
BENCHMARK(BM_RetrievalRun)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
