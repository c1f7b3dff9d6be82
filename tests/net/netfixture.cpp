// The shared set-up of the web-service client tests.
#include "netfixture.h"

#include "commons.h"
#include "dataobject.h"
#include "dataspace.h"
#include "eventslog.h"
#include "textmilllink.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

using namespace Xovnetclient;

void NetTest::SetUp() {
    // Each case gets its own temporary root; the XDG variables are set before the client is made
    // and the log's size read, so data and config land there.
    ASSERT_TRUE(FRoot.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(FRoot.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(FRoot.filePath(QStringLiteral("config"))));
    // The text library is bound once per process; later cases reuse the binding.
    if (!TextMillBound())
        InitTextMill(QStringLiteral(TAVRINO_BIN_DIR) + QStringLiteral("/libtextmill.so"));

    StandinService::Options options;
    options.Now = ServiceNow;
    // A stall lasts 5000 ms, far beyond the clients' 400 ms read time-out, so stall rows end in a
    // read time-out.
    options.StallTime = std::chrono::milliseconds(5000);
    FService = std::make_unique<StandinService>(options);
    // The client takes its address from HostPort, so it follows whatever port the service reports.
    ASSERT_TRUE(FService->Start(0)) << FService->LastError();
    FClient = NewClient();
    // The shared log keeps the file it opened first, so a run of many cases in one process appends to one
    // file: each case reads only what was written after its own set-up.
    FLogStart = QFileInfo(EventsLog()->FileName()).size();
}

void NetTest::TearDown() {
    // FService is null when SetUp stopped at the first assertion.
    if (FService)
        FService->Stop();
    // Objects that left the data space's lists are kept until nothing can point at them any more.
    Xovdataspace::ReleaseRetiredObjects();
}

std::unique_ptr<TNetClient> NetTest::NewClient() const {
    auto client = std::make_unique<TNetClient>(QString::fromStdString(FService->HostPort()),
                                               QByteArray::fromStdString(FService->CaPem()));
    // The 400 ms read time-out keeps stall cases short while staying under the service's stall.
    client->FReadTimeoutMs = 400;
    client->FConnectTimeoutMs = 2000;
    return client;
}

// The process-wide client is changed in place and nothing here restores it, so each case that uses
// it must call this again against its own service.
void NetTest::UseStandinForSharedClient() const {
    TNetClient* shared = NetClient();
    shared->FHost = QString::fromStdString(FService->HostPort());
    shared->FExtraCaPem = QByteArray::fromStdString(FService->CaPem());
    shared->FReadTimeoutMs = 400;
}

// Reads only from FLogStart on; an absent or unreadable log gives no lines.
QStringList NetTest::LogLines() const {
    QFile file(EventsLog()->FileName());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    file.seek(FLogStart);
    // Lines end in CR LF; the empty piece after the last line end is dropped below.
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::string NetTest::SignUpJan() {
    FService->AddAccount("jan", "tajne");
    return FService->IssueToken("jan");
}

std::string NetTest::StaleTokenOfJan() {
    const std::string token = SignUpJan();
    FService->RevokeTokens("jan");
    return token;
}

QString NetTest::Post(TNetClient& Client, const char* Json, const QByteArray& Path, TJsonPtr* Data, bool NoToken) {
    TJsonPtr request = ParseJson(Json);
    TJsonPtr answer;
    try {
        // Without Data the answer goes to a local and is dropped.
        Client.SendRequest(request.get(), Path, Data ? *Data : answer, NoToken);
    } catch (const Exception& e) {
        // The failure becomes its message, so callers compare texts instead of catching.
        return e.Message();
    }
    return {};
}

TJsonPtr ParseJson(const std::string& Text) {
    json_error_t error;
    // JSON_DECODE_ANY accepts any value at the top, not only an object or array; on a parse error
    // the pointer is null.
    return TJsonPtr(json_loads(Text.c_str(), JSON_DECODE_ANY, &error));
}

std::string CompactJson(const json_t* Value) {
    if (!Value)
        return "null";
    // Sorted keys and compact form make equal values give equal texts; JSON_ENCODE_ANY allows a
    // scalar at the top.
    char* text = json_dumps(Value, JSON_COMPACT | JSON_SORT_KEYS | JSON_ENCODE_ANY);
    std::string out = text ? text : "";
    // The text json_dumps returns is the caller's to free.
    free(text);
    return out;
}

StandinService::Fault ErrorAnswer(const std::string& Code, const std::string& Message, int Count) {
    StandinService::Fault fault;
    fault.Kind = StandinService::FaultKind::ErrorCode;
    fault.Code = Code;
    fault.Message = Message;
    // A Count of 1 limits the fault to one request, as the register test relies on: the first
    // attempt fails and the second is served.
    fault.Count = Count;
    return fault;
}

StandinService::Fault RawAnswer(const std::string& Body, int Status) {
    StandinService::Fault fault;
    fault.Kind = StandinService::FaultKind::Raw;
    fault.Body = Body;
    // Status defaults to 200, so a raw body normally arrives as a successful reply.
    fault.Status = Status;
    return fault;
}

StandinService::Fault FaultOf(StandinService::FaultKind Kind, int Count) {
    StandinService::Fault fault;
    fault.Kind = Kind;
    fault.Count = Count;
    return fault;
}

Xovdataspace::TUserAccount* AddJansAccount(std::initializer_list<uint32_t> ProfileIds) {
    Xovdataspace::TUserAccount* account = Xovdataspace::LocalArchive()->Accounts->AddNewItem();
    account->Login = QStringLiteral("jan");
    for (uint32_t id : ProfileIds)
        account->Profiles->AddNewItem()->Id = id;
    return account;
}

std::unique_ptr<Xovnetclient::TThreadOffersRetriever> RetrieverOf(Xovdataspace::TUserAccount* Account) {
    auto retriever = std::make_unique<Xovnetclient::TThreadOffersRetriever>();
    // The short interval lets a test see the retrieval's end quickly.
    retriever->FTimer->setInterval(20);
    retriever->Account = Account;
    return retriever;
}
