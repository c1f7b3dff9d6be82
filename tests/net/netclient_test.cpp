// The transport against the stand-in service: the body on the wire, the token, the answer envelope, the
// error codes with their log lines and the online state.
#include "netfixture.h"

#include "eventslog.h"
#include "idhttpex.h"
#include "netwindows.h"
#include "settings.h"

#include <QDir>
#include <QFileInfo>
#include <optional>
#include <thread>

using namespace Xovnetclient;

namespace {

// The message both unreadable answers and unrecognised result words surface as; the envelope rows
// pair it with code 7.
const QString InvalidAnswer = QStringLiteral("Nieprawidłowa odpowiedź serwera");

// The answer data is discarded, so only an exception or the client's state shows the outcome.
void PostEmpty(TNetClient& Client) {
    TJsonPtr request(json_object()), data;
    Client.SendRequest(request.get(), "/api/1.0/get_profiles", data);
}

// The kind of the transport failure an empty request meets; no kind is a test failure.
std::optional<EIdHTTPError::Kind> TransportFailureOf(TNetClient& Client) {
    try {
        // Only EIdHTTPError is caught; an EProtocolError escapes and fails the calling test.
        PostEmpty(Client);
    } catch (const EIdHTTPError& e) {
        return e.GetKind();
    }
    // Reached when the request succeeded, so a caller expecting a failure kind fails its check.
    return std::nullopt;
}

} // namespace

TEST_F(NetTest, BodyIsTheFormEncodedJsonText) {
    // The reply's content does not matter here; the test checks the requests the service recorded.
    FService->SetFault("", RawAnswer(R"({"result": "ok"})"));
    Post(*FClient, R"({"ids": [12, 345]})", "/api/1.0/delete_clipboard_items");
    Post(*FClient, "{\"note\": \"a=b=c \xc5\x81\xc3\xb3\xc5\xba\"}", "/api/1.0/save_clipboard_items");

    const auto requests = FService->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Path, "/api/1.0/delete_clipboard_items");
    // The header names JSON although the body is form-encoded text, as RawBody below shows.
    EXPECT_EQ(requests[0].ContentType, "application/json; charset=UTF-8");
    EXPECT_EQ(requests[0].RawBody, "%7B%22ids%22%3A+%5B12%2C+345%5D%7D");
    // The first '=' stays literal and each later one becomes %3D; the multi-byte UTF-8 is encoded
    // byte by byte.
    EXPECT_EQ(requests[1].RawBody, "%7B%22note%22%3A+%22a=b%3Dc+%C5%81%C3%B3%C5%BA%22%7D");
    // The member read back equals the original text, so the service undoes the encoding, literal
    // '=' included.
    EXPECT_EQ(requests[1].String("note"), "a=b=c \xc5\x81\xc3\xb3\xc5\xba");
}

TEST_F(NetTest, TokenIsAddedOnlyWhenSignedInAndAsked) {
    FService->SetFault("", RawAnswer(R"({"result": "ok"})"));
    // FToken is still empty here, so no token member goes out.
    Post(*FClient, "{}", "/api/1.0/get_profiles");
    FClient->FToken = QStringLiteral("t\u00f3ken");
    // The caller's own "token" member is replaced by the client's token, as the check on the
    // second request shows.
    Post(*FClient, R"({"token": "old"})", "/api/1.0/get_profiles");
    // The last argument is NoToken, which keeps the token out even though the client now holds
    // one.
    Post(*FClient, "{}", "/api/1.0/authenticate", nullptr, true);

    const auto requests = FService->Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_FALSE(requests[0].Has("token"));
    // The non-ASCII token goes out as UTF-8.
    EXPECT_EQ(requests[1].String("token"), "t\xc3\xb3ken");
    EXPECT_FALSE(requests[2].Has("token"));
}

TEST_F(NetTest, UrlSchemeFollowsTheTlsSwitch) {
    struct {
        const char* Host;
        bool UseSSL;
        const char* Url;
    } const cases[] = {
        {"HTTP://example.org", true, "https://example.org/api/1.0/x"},
        {"https://example.org", false, "http://example.org/api/1.0/x"},
        {"example.org", true, "https://example.org/api/1.0/x"},
        {"example.org", false, "http://example.org/api/1.0/x"},
        {"HTTPS://example.org", true, "HTTPS://example.org/api/1.0/x"},
    };
    // The scheme follows FUseSSL, not the host: a prefix of either scheme in any case is replaced,
    // but a prefix that already matches, upper-case HTTPS with TLS on, is kept as written.
    for (const auto& c : cases) {
        TNetClient client(QString::fromLatin1(c.Host));
        client.FUseSSL = c.UseSSL;
        EXPECT_EQ(client.BuildUrl("/api/1.0/x"), QByteArray(c.Url)) << c.Host;
    }
}

namespace {

// A Raised of "*" accepts any non-empty message, and a "*" in LogTail is replaced by the message
// actually raised, for transport failures whose text comes from the HTTP client.
struct EnvelopeCase {
    const char* Name;
    StandinService::Fault Answer;
    QString Raised;        // the message that reaches the caller; empty: none
    int32_t LastError;     // FLastError afterwards (it starts at 99)
    int64_t Timestamp;     // FServerTimestamp afterwards
    QString LogTail;       // how the log line ends; empty: no line
    const char* Data;      // the data handed back; null: none
    int32_t State;         // online state afterwards
    bool TransportFailure; // the HTTP client's exception rather than EProtocolError
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const EnvelopeCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// The log tail of a recognised error code: CodeLine(2, "x") gives " [error] Code: 2; User message:
// x".
QString CodeLine(int Code, const char* Message) {
    return QStringLiteral(" [error] Code: %1; User message: %2").arg(Code).arg(QString::fromUtf8(Message));
}

std::vector<EnvelopeCase> EnvelopeCases() {
    // The rows show the rules: the result word is compared ignoring case; a JSON answer sets the
    // timestamp to its value, or 0 when absent or not an object, while an unparseable one leaves
    // it; bad answers give code 7; an error whose code is missing or unknown gives 0 and a log
    // line without the code; a transport failure leaves code and timestamp alone and turns the
    // client offline.
    std::vector<EnvelopeCase> cases = {
        {"OkInCapitals", RawAnswer(R"({"result": "OK", "timestamp": 5, "data": [1]})"), {}, 99, 5, {}, "[1]", 1, false},
        {"OkWithoutData", RawAnswer(R"({"result": "ok", "timestamp": 6})"), {}, 99, 6, {}, nullptr, 1, false},
        {"OkDataNull", RawAnswer(R"({"result": "ok", "data": null})"), {}, 99, 0, {}, "null", 1, false},
        {"EmptyBody", FaultOf(StandinService::FaultKind::EmptyBody), InvalidAnswer, 7, 99,
         QStringLiteral(" [error] Code: 7; User message: ") + InvalidAnswer, nullptr, 1, false},
        {"HtmlPage", FaultOf(StandinService::FaultKind::Html), InvalidAnswer, 7, 99,
         QStringLiteral(" [error] Code: 7; User message: ") + InvalidAnswer, nullptr, 1, false},
        {"NotJson", FaultOf(StandinService::FaultKind::NotJson), InvalidAnswer, 7, 99,
         QStringLiteral(" [error] Code: 7; User message: ") + InvalidAnswer, nullptr, 1, false},
        {"OtherResult", RawAnswer(R"({"result": "maybe", "timestamp": 8})"), InvalidAnswer, 7, 8,
         QStringLiteral(" [error] Code: 7; User message: ") + InvalidAnswer, nullptr, 1, false},
        {"NoResult", RawAnswer(R"({"timestamp": 9, "data": [1]})"), InvalidAnswer, 7, 9,
         QStringLiteral(" [error] Code: 7; User message: ") + InvalidAnswer, nullptr, 1, false},
        {"ArrayAnswer", RawAnswer(R"([{"result": "ok"}])"), InvalidAnswer, 7, 0,
         QStringLiteral(" [error] Code: 7; User message: ") + InvalidAnswer, nullptr, 1, false},
        {"ErrorWithoutCode", RawAnswer(R"({"result": "error", "timestamp": 10, "message": "Awaria"})"),
         QStringLiteral("Awaria"), 0, 10, QStringLiteral(" [error] Awaria"), nullptr, 1, false},
        {"UnknownCode", RawAnswer(R"({"result": "ERROR", "timestamp": 11, "code": "x", "message": "Nie wiem"})"),
         QStringLiteral("Nie wiem"), 0, 11, QStringLiteral(" [error] Nie wiem"), nullptr, 1, false},
        {"ErrorWithoutTimestamp",
         RawAnswer(R"({"result": "error", "code": "fatal_error", "message": "B\u0142\u0105d"})"),
         QStringLiteral("Błąd"), 1, 0, CodeLine(1, "Błąd"), nullptr, 1, false},
        {"Status500", FaultOf(StandinService::FaultKind::Http500), QStringLiteral("*"), 99, 99,
         QStringLiteral(" [error] Code: 99; User message: *"), nullptr, 0, true},
        {"ClosedConnection", FaultOf(StandinService::FaultKind::CloseConnection), QStringLiteral("*"), 99, 99,
         QStringLiteral(" [error] Code: 99; User message: *"), nullptr, 0, true},
        {"Stall", FaultOf(StandinService::FaultKind::Stall), QStringLiteral("Read timed out."), 99, 99,
         QStringLiteral(" [error] Code: 99; User message: Read timed out."), nullptr, 0, true},
    };
    // The recognised codes with their numbers, matched regardless of case as INVALID_CREDENTIALS
    // shows; 7 does not appear here, it is what bad answers give above.
    const struct {
        const char* Code;
        int32_t Number;
    } codes[] = {{"fatal_error", 1}, {"INVALID_CREDENTIALS", 2}, {"invalid_token", 3},    {"parse_error", 4},
                 {"bad_request", 5}, {"invalid_profile", 6},     {"invalid_signature", 8}};
    for (const auto& code : codes) {
        // Each code row expects the message decoded from UTF-8, the code's number in FLastError
        // and in the log, and the timestamp the error reply carries, the fixture's ServiceNow.
        EnvelopeCase c{code.Code,
                       ErrorAnswer(code.Code, "Komunikat \xc5\x82"),
                       QStringLiteral("Komunikat ł"),
                       code.Number,
                       NetTest::ServiceNow,
                       CodeLine(code.Number, "Komunikat \xc5\x82"),
                       nullptr,
                       1,
                       false};
        cases.push_back(c);
    }
    return cases;
}

class EnvelopeTest : public NetTest, public ::testing::WithParamInterface<EnvelopeCase> {};

TEST_P(EnvelopeTest, AnswerGivesItsOutcome) {
    const EnvelopeCase& c = GetParam();
    FService->SetFault("/api/1.0/get_profiles", c.Answer);
    // A background client, so that "invalid_token" fails at once instead of asking to sign in again.
    FClient->FNonInteractive = true;
    FClient->FToken = QStringLiteral("abc");
    FClient->FLastError = 99;
    FClient->FServerTimestamp = 99;
    // The client starts in the opposite state to the expected one, so the single state event
    // counted below proves a change happened.
    FClient->FState = c.State == TNetClient::StateOnline ? TNetClient::StateOffline : TNetClient::StateOnline;
    int stateEvents = 0;
    FClient->OnStateChanged = [&](void* Sender) {
        // The event is raised with a null sender.
        EXPECT_EQ(Sender, nullptr);
        ++stateEvents;
    };
    TJsonPtr data;
    QString raised;
    bool transport = false;
    TJsonPtr request(json_object());
    try {
        FClient->SendRequest(request.get(), "/api/1.0/get_profiles", data);
    } catch (const EIdHTTPError& e) {
        transport = true;
        raised = e.Message();
    } catch (const EProtocolError& e) {
        raised = e.Message();
    }

    // "*" stands for any message, since transport texts come from the HTTP client.
    if (c.Raised == QStringLiteral("*"))
        EXPECT_FALSE(raised.isEmpty());
    else
        EXPECT_EQ(raised, c.Raised);
    EXPECT_EQ(transport, c.TransportFailure);
    EXPECT_EQ(FClient->FLastError, c.LastError);
    EXPECT_EQ(FClient->FServerTimestamp, c.Timestamp);
    EXPECT_EQ(FClient->FState, c.State);
    EXPECT_EQ(stateEvents, 1);
    // Absent data and a JSON null both compact to "null", so rows without data expect that text.
    EXPECT_EQ(CompactJson(data.get()), c.Data ? std::string(c.Data) : "null");
    // The token survives every row, invalid_token included.
    EXPECT_EQ(FClient->FToken, QStringLiteral("abc"));

    const QStringList lines = LogLines();
    if (c.LogTail.isEmpty()) {
        EXPECT_TRUE(lines.isEmpty()) << lines.join('\n').toStdString();
    } else {
        ASSERT_EQ(lines.size(), 1);
        const QString tail = QString(c.LogTail).replace(QStringLiteral("*"), raised);
        EXPECT_TRUE(lines[0].endsWith(tail)) << lines[0].toStdString() << " / " << tail.toStdString();
        // The line holds exactly 19 characters before the tail, so nothing else is written between
        // the prefix and the tail.
        EXPECT_EQ(lines[0].size(), 19 + tail.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, EnvelopeTest, ::testing::ValuesIn(EnvelopeCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace

TEST_F(NetTest, UnreachableHostGoesOfflineAndRaisesTheTransportFailure) {
    // Nothing listens once the service has stopped.
    const std::string host = FService->HostPort();
    // The address is read before stopping, so the client aims at a port where nothing answers.
    FService->Stop();
    FClient->FHost = QString::fromStdString(host);
    FClient->FState = TNetClient::StateOnline;
    // A nonzero code set beforehand shows that a transport failure keeps FLastError and logs that
    // code.
    FClient->FLastError = 4;
    EXPECT_THROW(PostEmpty(*FClient), EIdHTTPError);
    EXPECT_EQ(FClient->FState, TNetClient::StateOffline);
    EXPECT_EQ(FClient->FLastError, 4);
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" [error] Code: 4; User message: ")));
}

TEST_F(NetTest, UntrustedCertificateIsRefused) {
    TNetClient client(QString::fromStdString(FService->HostPort()), QByteArray());
    client.FReadTimeoutMs = 2000;
    EXPECT_THROW(PostEmpty(client), EIdHTTPError);
    EXPECT_TRUE(FService->Requests().empty());
}

TEST_F(NetTest, CertificateOfTheTrustedCaNamingAnotherHostIsRefused) {
    // A service whose certificate its own CA signed, but for another host than the one the client asks.
    StandinService::Options options;
    options.ServerNames = "DNS:other.example,IP:10.9.8.7";
    StandinService other(options);
    ASSERT_TRUE(other.Start(0)) << other.LastError();
    TNetClient client(QString::fromStdString(other.HostPort()), QByteArray::fromStdString(other.CaPem()));
    client.FReadTimeoutMs = 2000;
    try {
        PostEmpty(client);
        ADD_FAILURE() << "a certificate for another host was accepted";
    } catch (const EIdHTTPError& e) {
        EXPECT_EQ(EIdHTTPError::Kind::Connection, e.GetKind());
        // Refused for its name, not for its authority.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("name"), Qt::CaseInsensitive)) << e.Message().toStdString();
    }
    EXPECT_TRUE(other.Requests().empty());
    // A refused certificate also leaves the client offline.
    EXPECT_EQ(TNetClient::StateOffline, client.FState);
}

TEST_F(NetTest, CancelFlagAbortsTheRequestUnderWay) {
    FService->SetFault("", FaultOf(StandinService::FaultKind::Stall));
    // The read time-out is far longer than the 200 ms before the flag is set, so only the flag can
    // end the stalled request, and the kind must be Cancelled rather than a time-out.
    FClient->FReadTimeoutMs = 30000;
    std::atomic<bool> cancel{false};
    // The client holds only a pointer, so the atomic must outlive the request; it lives in this
    // test's frame.
    FClient->FCancelFlag = &cancel;
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel.store(true);
    });
    EXPECT_EQ(TransportFailureOf(*FClient), EIdHTTPError::Kind::Cancelled);
    // Joined after the request returns, so the thread never outlives cancel.
    canceller.join();
}

// Assign copies session and connection fields, host and CA included, but leaves FNonInteractive at
// its default and OnStateChanged empty; the copy counts as signed in because the token came along.
TEST_F(NetTest, AssignCopiesStateButNotEventsOrInteractivity) {
    FClient->FLogin = QStringLiteral("jan");
    FClient->FToken = QStringLiteral("t");
    FClient->FLastError = 5;
    FClient->FServerTimestamp = 77;
    FClient->FUseSSL = false;
    FClient->FState = TNetClient::StateOnline;
    FClient->FNonInteractive = true;
    FClient->OnStateChanged = [](void*) {};
    TNetClient copy(QStringLiteral("elsewhere"));
    copy.Assign(FClient.get());
    EXPECT_EQ(copy.FLogin, QStringLiteral("jan"));
    EXPECT_EQ(copy.FToken, QStringLiteral("t"));
    EXPECT_EQ(copy.FHost, FClient->FHost);
    EXPECT_EQ(copy.FLastError, 5);
    EXPECT_EQ(copy.FServerTimestamp, 77);
    EXPECT_FALSE(copy.FUseSSL);
    EXPECT_EQ(copy.FState, TNetClient::StateOnline);
    EXPECT_EQ(copy.FExtraCaPem, FClient->FExtraCaPem);
    EXPECT_FALSE(copy.FNonInteractive);
    EXPECT_FALSE(copy.OnStateChanged);
    EXPECT_TRUE(copy.IsAuthenticated());
}

TEST_F(NetTest, CopyStateFromTakesOnlyTheOnlineState) {
    int events = 0;
    FClient->OnStateChanged = [&](void*) { ++events; };
    // Copying an offline source never takes the client offline and copying an online one goes
    // online; only that one real change raises the event, repeats raise none.
    TNetClient offline, online;
    online.FState = TNetClient::StateOnline;
    FClient->CopyStateFrom(&offline);
    EXPECT_EQ(FClient->FState, TNetClient::StateOffline);
    FClient->CopyStateFrom(&online);
    EXPECT_EQ(FClient->FState, TNetClient::StateOnline);
    FClient->CopyStateFrom(&online);
    FClient->CopyStateFrom(&offline);
    EXPECT_EQ(FClient->FState, TNetClient::StateOnline);
    EXPECT_EQ(events, 1);
}

TEST_F(NetTest, FailureReachesTheCallerWhenTheLogCannotBeWritten) {
    // A file where the log's folder belongs: the log line cannot be written.
    const QString logs = QFileInfo(EventsLog()->FileName()).absolutePath();
    QDir(logs).removeRecursively(); // an earlier case in the same process may have made it
    // The parent is made so the blocking file can be created at the folder's path.
    QDir().mkpath(QFileInfo(logs).absolutePath());
    QFile blocker(logs);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    FService->SetFault("", ErrorAnswer("fatal_error", "Awaria serwera"));
    // The service's message still reaches the caller and FLastError is set, though the log line is
    // lost.
    EXPECT_EQ(Post(*FClient, "{}", "/api/1.0/get_profiles"), QStringLiteral("Awaria serwera"));
    EXPECT_EQ(FClient->FLastError, 1);
    FService->Stop();
    // A transport failure also propagates despite the failed log write, and the client goes
    // offline.
    EXPECT_EQ(TransportFailureOf(*FClient), EIdHTTPError::Kind::Connection);
    EXPECT_EQ(FClient->FState, TNetClient::StateOffline);
    QFile::remove(logs); // later cases in the same process log to this folder again
}
