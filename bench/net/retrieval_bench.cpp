// One retrieval run of 5 profiles x 2,000 documents against the stand-in service over TLS on loopback:
// the run's six requests (five profiles, then the clipboard) with their answers parsed, against the
// floor of the same requests made one after another with libcurl in this process on one easy handle,
// which keeps its connection, with the same bodies and the same certificate checks. Beside it the floor
// that also decodes each answer with Jansson before the next request goes out (the run must know an
// answer is good before it asks again), the old floor, a new easy handle and connection per request,
// and the merge (with the fetches of the clipboard's two new documents) on its own. Results follow the convention of
// bench/README.md.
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
#include <jansson.h>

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

// One run: the worker's requests, waited for without the one-second poll; then the merge.
std::pair<double, double> TimedRetrieval(TThreadOffersRetriever& Retriever) {
    Retriever.Account = FreshAccount();
    Retriever.Since = Since();
    // The last run's answers go before the clock starts, as the floor frees nothing of an earlier run.
    Retriever.FData.reset();
    Retriever.FParams.reset();
    Retriever.FNetClient.reset();
    malloc_trim(0);
    const auto start = std::chrono::steady_clock::now();
    Retriever.Start();
    while (!Retriever.IsThreadDone())
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    const auto fetched = std::chrono::steady_clock::now();
    Retriever.TimerTick(nullptr);
    if (!Retriever.Succeeded())
        qFatal("retrieval run failed");
    const auto merging = std::chrono::steady_clock::now();
    Retriever.ApplyData();
    const auto merged = std::chrono::steady_clock::now();
    if (HeaderCount(Retriever.Account) != Profiles * DocumentsPerProfile)
        qFatal("the merge holds %d documents", HeaderCount(Retriever.Account));
    if (Retriever.Account->Offers->Count() != 1 || Retriever.Account->Results->Count() != 1)
        qFatal("the clipboard's documents were not fetched");
    return {Seconds(fetched - start).count(), Seconds(merged - merging).count()};
}

size_t KeepBody(char* Data, size_t Size, size_t Count, void* Body) {
    static_cast<QByteArray*>(Body)->append(Data, qsizetype(Size * Count));
    return Size * Count;
}

// The floor: the run's requests with libcurl, one after another; on one easy handle (its connection kept
// from one request to the next) or, as the client used to, on a new handle and connection each; with each
// answer decoded into JSON values as the run does, or not.
double TimedLibcurl(const Bench& B, bool OneConnection, bool Decode = false) {
    const QByteArray base = QByteArray::fromStdString(B.Service.Url()) + "/api/1.0/";
    const QByteArray token = QByteArray::fromStdString(B.Token);
    const QByteArray since = QByteArray::number(DateTimeToUnix(Since()));
    std::vector<std::pair<QByteArray, QByteArray>> requests;
    for (int p = 1; p <= Profiles; ++p)
        requests.emplace_back("get_documents", R"({"profile_id": )" + QByteArray::number(p) + R"(, "timestamp": )" +
                                                   since + R"(, "token": ")" + token + "\"}");
    requests.emplace_back("get_clipboard_items", R"({"token": ")" + token + "\"}");
    const std::string ca = B.Service.CaPem();
    QByteArray body;
    const auto start = std::chrono::steady_clock::now();
    CURL* curl = nullptr;
    for (const auto& [path, json] : requests) {
        if (!curl)
            curl = curl_easy_init();
        const QByteArray url = base + path;
        const QByteArray form = FormEncodeLine(json);
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json; charset=UTF-8");
        headers = curl_slist_append(headers, "Expect:");
        curl_blob blob{const_cast<char*>(ca.data()), ca.size(), CURL_BLOB_NOCOPY};
        body.clear();
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(form.size()));
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, OneConnection ? 0L : 1L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        const CURLcode result = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
        curl_slist_free_all(headers);
        if (result != CURLE_OK || status != 200 || body.isEmpty())
            qFatal("libcurl request %s failed: %s", path.constData(), curl_easy_strerror(result));
        if (Decode) {
            json_error_t error;
            json_t* root = json_loads(body.constData(), 0, &error);
            if (!root)
                qFatal("answer of %s does not decode: %s", path.constData(), error.text);
            json_decref(root);
        }
        if (!OneConnection) {
            curl_easy_cleanup(curl);
            curl = nullptr;
        }
    }
    if (curl)
        curl_easy_cleanup(curl);
    return Seconds(std::chrono::steady_clock::now() - start).count();
}

// Ours and the floors alternate, so that the ratios compare runs made under the same load.
void BM_RetrievalRun(benchmark::State& State) {
    Bench& bench = TheBench();
    TThreadOffersRetriever retriever;
    double fetch = 0, merge = 0, floor = 0, decodedFloor = 0, oldFloor = 0;
    for (auto _ : State) {
        floor += TimedLibcurl(bench, true);
        decodedFloor += TimedLibcurl(bench, true, true);
        oldFloor += TimedLibcurl(bench, false);
        const auto [f, m] = TimedRetrieval(retriever);
        fetch += f;
        merge += m;
        State.SetIterationTime(f);
    }
    State.counters["merge_ms"] = benchmark::Counter(merge * 1000, benchmark::Counter::kAvgIterations);
    State.counters["floor_ms"] = benchmark::Counter(floor * 1000, benchmark::Counter::kAvgIterations);
    State.counters["ratio"] = fetch / floor;
    const double iterations = double(State.iterations());
    // The same run against the floor that does its work too: each answer decoded before the next request.
    State.counters["decoded_floor_measure"] = fetch * 1000 / iterations;
    State.counters["decoded_floor_floor"] = decodedFloor * 1000 / iterations;
    State.counters["decoded_floor_ratio"] = fetch / decodedFloor;
    // The same run against the floor of a new connection per request, as the requests were made before.
    State.counters["new_connection_floor_measure"] = fetch * 1000 / iterations;
    State.counters["new_connection_floor_floor"] = oldFloor * 1000 / iterations;
    State.counters["new_connection_floor_ratio"] = fetch / oldFloor;
    State.SetLabel("ratio:target=1.2;decoded_floor_ratio:target=-;new_connection_floor_ratio:target=-");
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
