// The stand-in service over the wire: envelope, sign-in tokens, request log, faults and certificates.
#include "faultcommand.h"
#include "postclient.h"
#include "standinservice.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// Because the service time is fixed, every envelope carries timestamp 1797000000, so the error
// tests can compare whole bodies as strings.
constexpr int64_t Now = 1797000000; // a fixed service time, so that envelopes can be compared whole

// Each test gets a fresh, started service with the single account "jan". The unique_ptr destroys
// it after the test.
class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        StandinService::Options Opts;
        Opts.Now = Now;
        Opts.StallTime = std::chrono::minutes(10); // only Stop() ends a stall in these tests
        Service = std::make_unique<StandinService>(Opts);
        // The password holds non-ASCII letters, so every sign-in also exercises UTF-8 through the
        // form encoding.
        Service->AddAccount("jan", "tajne hasło");
        // An assertion in SetUp ends the test early if the service could not start; LastError
        // gives the reason.
        ASSERT_TRUE(Service->Start()) << Service->LastError();
    }

    std::unique_ptr<StandinService> Service;
};

TEST_F(ServiceTest, SignInAnswersTheEnvelopeWithAToken) {
    PostAnswer Answer = Post(*Service, "/api/1.0/authenticate",
                             R"({"login": "JAN", "password": "tajne hasło", "device_type": "", "device_id": ""})");
    ASSERT_EQ(Answer.Code, CURLE_OK);
    EXPECT_EQ(Answer.Status, 200);
    EXPECT_EQ(Answer.Result(), "ok");
    EXPECT_EQ(json_integer_value(json_object_get(Answer.Json.get(), "timestamp")), Now);
    const std::string Token = JsonString(Answer.Data(), "token");
    // The service's own token list for the account must hold exactly the one token that was handed
    // out.
    EXPECT_EQ(Service->Tokens("jan"), std::vector<std::string>{Token});
    EXPECT_EQ(json_object_size(Answer.Json.get()), 3u) << Answer.Body; // result, timestamp, data

    PostAnswer Wrong = Post(*Service, "/api/1.0/authenticate", R"({"login": "jan", "password": "Tajne hasło"})");
    // A failed sign-in answers an error envelope: code and message take the place of data.
    EXPECT_EQ(Wrong.Body, R"({"result":"error","timestamp":1797000000,"code":"invalid_credentials",)"
                          R"("message":"Nieprawidłowy login lub hasło."})");
}

TEST_F(ServiceTest, PathsWithATokenRefuseAMissingUnknownOrRevokedOne) {
    const std::string Token = SignIn(*Service, "jan", "tajne hasło");
    ASSERT_FALSE(Token.empty());
    EXPECT_EQ(Post(*Service, "/api/1.0/get_profiles", R"({"token": ")" + Token + R"("})").Result(), "ok");
    // A missing token, an unknown token string and a token that is not a string are all answered
    // with invalid_token.
    for (const char* Body : {"{}", R"({"token": "0123"})", R"({"token": 5})"})
        EXPECT_EQ(Post(*Service, "/api/1.0/get_profiles", Body).ErrorCode(), "invalid_token") << Body;

    // Deauthenticating revokes the token. Afterwards the same token is refused, and the account's
    // token list is empty.
    EXPECT_EQ(Post(*Service, "/api/1.0/deauthenticate", R"({"token": ")" + Token + R"("})").Result(), "ok");
    EXPECT_EQ(Post(*Service, "/api/1.0/get_profiles", R"({"token": ")" + Token + R"("})").ErrorCode(), "invalid_token");
    EXPECT_TRUE(Service->Tokens("jan").empty());

    // A test can also hand out and take back tokens without a request.
    const std::string Issued = Service->IssueToken("jan");
    EXPECT_EQ(Post(*Service, "/api/1.0/get_clipboard_items", R"({"token": ")" + Issued + R"("})").Result(), "ok");
    // RevokeTokens removes the account's tokens directly, with the same effect on requests as
    // deauthenticating.
    Service->RevokeTokens("jan");
    EXPECT_EQ(Post(*Service, "/api/1.0/get_clipboard_items", R"({"token": ")" + Issued + R"("})").ErrorCode(),
              "invalid_token");
}

TEST_F(ServiceTest, LogsEveryRequestAndDecodesItsBody) {
    const std::string Json = R"({"first_name": "Zażółć", "last_name": "gęślą jaźń", "company": "A+B=C & syn",)"
                             R"( "phone": "+48 600 100 200", "email": "jan@firma.example"})";
    // Post form-encodes the JSON by default. The log therefore keeps the encoded text as RawBody
    // and the decoded text as Json.
    PostAnswer Answer = Post(*Service, "/api/1.0/register", Json);
    EXPECT_EQ(Answer.Result(), "ok");
    EXPECT_EQ(Answer.Data(), nullptr);
    // A get_profiles request without a token is still logged, with the outcome invalid_token.
    Post(*Service, "/api/1.0/get_profiles", "{}");

    std::vector<StandinService::Request> Log = Service->Requests();
    ASSERT_EQ(Log.size(), 2u);
    const StandinService::Request& R = Log[0];
    EXPECT_EQ(R.Method, "POST");
    EXPECT_EQ(R.Path, "/api/1.0/register");
    EXPECT_EQ(R.ContentType, "application/json; charset=UTF-8");
    // In form encoding, "{" becomes %7B, a quote %22, a colon %3A and a space "+", and each UTF-8
    // byte of a Polish letter becomes its own %XX escape.
    EXPECT_EQ(R.RawBody.substr(0, 40), "%7B%22first_name%22%3A+%22Za%C5%BC%C3%B3");
    EXPECT_EQ(R.Json, Json);
    // "A+B=C & syn" comes back intact, so an escaped "+" decodes to a plus rather than a space,
    // and "=" and "&" are restored from their escapes.
    EXPECT_EQ(R.String("company"), "A+B=C & syn");
    EXPECT_EQ(R.String("last_name"), "gęślą jaźń");
    // Members keeps each member as raw JSON text, so a string keeps its quotes, while String gives
    // the unquoted value.
    EXPECT_EQ(R.Members.at("phone"), "\"+48 600 100 200\"");
    EXPECT_FALSE(R.Has("token"));
    EXPECT_EQ(R.Outcome, "ok");
    EXPECT_EQ(Log[1].Outcome, "invalid_token");
    EXPECT_EQ(Service->Requests("/api/1.0/get_profiles").size(), 1u);
    ASSERT_EQ(Service->SignUps().size(), 1u);
    // The stored sign-up is compact JSON, with no space after the colon.
    EXPECT_EQ(Service->SignUps()[0].find("\"company\":\"A+B=C & syn\"") != std::string::npos, true);

    Service->ClearRequests();
    EXPECT_TRUE(Service->Requests().empty());
}

TEST_F(ServiceTest, UnreadableRequestsAnswerParseErrorOrBadRequest) {
    // With encoding turned off, the percent text below is sent exactly as written.
    PostOptions Plain;
    Plain.EncodeBody = false;
    // "%7B%2" ends inside an escape and does not decode, giving parse_error.
    EXPECT_EQ(Post(*Service, "/api/1.0/authenticate", "%7B%2", Plain).ErrorCode(), "parse_error");
    // "%7B%22login" decodes to text that is not valid JSON, giving parse_error.
    EXPECT_EQ(Post(*Service, "/api/1.0/authenticate", "%7B%22login", Plain).ErrorCode(), "parse_error");
    // "%5B1%5D" decodes to the valid JSON [1], but it is not an object, so the answer is
    // bad_request.
    EXPECT_EQ(Post(*Service, "/api/1.0/authenticate", "%5B1%5D", Plain).ErrorCode(), "bad_request");
    // An object without a password is also bad_request.
    EXPECT_EQ(Post(*Service, "/api/1.0/authenticate", R"({"login": "jan"})").ErrorCode(), "bad_request");
    PostAnswer Unknown = Post(*Service, "/api/1.0/no_such_path", "{}");
    // An unknown path answers 404 but is still logged with its decoded JSON.
    EXPECT_EQ(Unknown.Status, 404);
    EXPECT_EQ(Service->Requests().back().Json, "{}");
    // The first request of this test is logged with an empty Json because its body could not be
    // decoded.
    EXPECT_EQ(Service->Requests().front().Json, ""); // "%7B%2" does not decode
}

// What each fault does to a client, and that a counted fault clears itself.
struct FaultCase {
    // Each case gives a fault kind and what the client should see: the libcurl code, the HTTP
    // status, whether the body parses, and the outcome the service logs.
    StandinService::FaultKind Kind;
    CURLcode Code;
    long Status;
    bool Json; // the body parses as JSON
    const char* Outcome;
};

TEST_F(ServiceTest, FaultsAnswerInsteadOfTheServiceForTheirCount) {
    // The ErrorCode fault logs its own code as the outcome. Raw sends F.Body as given, which
    // parses. CloseConnection drops the connection mid-answer after the status line, so libcurl
    // reports CURLE_PARTIAL_FILE with status 200.
    const FaultCase Cases[] = {
        {StandinService::FaultKind::ErrorCode, CURLE_OK, 200, true, "INVALID_CREDENTIALS"},
        {StandinService::FaultKind::NotJson, CURLE_OK, 200, false, "not_json"},
        {StandinService::FaultKind::Html, CURLE_OK, 200, false, "html"},
        {StandinService::FaultKind::Http500, CURLE_OK, 500, false, "http_500"},
        {StandinService::FaultKind::EmptyBody, CURLE_OK, 200, false, "empty_body"},
        {StandinService::FaultKind::CloseConnection, CURLE_PARTIAL_FILE, 200, false, "close_connection"},
        {StandinService::FaultKind::Raw, CURLE_OK, 200, true, "raw"},
    };
    const std::string Path = "/api/1.0/get_win32_update_info";
    const std::string Body = R"({"client_version": "1.2.0.21310", "client_signature": "NV120VOX21"})";
    for (const FaultCase& C : Cases) {
        SCOPED_TRACE(C.Outcome);
        StandinService::Fault F;
        F.Kind = C.Kind;
        F.Code = "INVALID_CREDENTIALS";
        F.Message = "Zły login";
        F.Body = R"({"result": "OK", "timestamp": 5, "data": [1]})";
        F.Count = 2;
        Service->SetFault(Path, F);
        for (int I = 0; I < 2; ++I) {
            PostAnswer Answer = Post(*Service, Path, Body);
            EXPECT_EQ(Answer.Code, C.Code);
            EXPECT_EQ(Answer.Status, C.Status);
            EXPECT_EQ(Answer.Json != nullptr, C.Json) << Answer.Body;
            EXPECT_EQ(Service->Requests().back().Outcome, C.Outcome);
        }
        EXPECT_EQ(Post(*Service, Path, Body).Result(), "ok");
    }
    Service->SetFault("/api/1.0/get_profiles",
                      {StandinService::FaultKind::ErrorCode, "fatal_error", "Awaria", "", 200, -1});
    EXPECT_EQ(Post(*Service, "/api/1.0/get_profiles", "{}").Body,
              R"({"result":"error","timestamp":1797000000,"code":"fatal_error","message":"Awaria"})");
}

TEST_F(ServiceTest, APathsOwnFaultGoesBeforeOneForEveryPathUntilCleared) {
    StandinService::Fault Everywhere;
    Everywhere.Kind = StandinService::FaultKind::Http500;
    // An empty path sets a fault for every path.
    Service->SetFault("", Everywhere);
    StandinService::Fault Own;
    Own.Kind = StandinService::FaultKind::Html;
    Service->SetFault("/api/1.0/register", Own);

    // The register path's own Html fault wins over the every-path 500. After ClearFault, register
    // falls back to the every-path fault. ClearFaults removes both, so the real handler answers
    // bad_request to an empty object.
    EXPECT_EQ(Post(*Service, "/api/1.0/get_profiles", "{}").Status, 500);
    EXPECT_EQ(Post(*Service, "/api/1.0/authenticate", "{}").Status, 500);
    EXPECT_EQ(Post(*Service, "/api/1.0/register", "{}").Body.substr(0, 15), "<!DOCTYPE html>");
    Service->ClearFault("/api/1.0/register");
    EXPECT_EQ(Post(*Service, "/api/1.0/register", "{}").Status, 500);
    Service->ClearFaults();
    EXPECT_EQ(Post(*Service, "/api/1.0/register", "{}").ErrorCode(), "bad_request");
}

// The service program's commands: each line sets or clears the fault it names (read back through the
// outcome of a request; a path's own fault goes before the one for every path), a wrong line is refused
// and changes nothing.
TEST_F(ServiceTest, FaultCommandsSetAndClearFaults) {
    // The cases run in order and build on each other. A later "fault *" replaces the earlier one,
    // and a path fault hides the every-path fault. "clear /path" uncovers the every-path empty
    // body, and a bare "clear" removes all faults.
    const std::string Path = "/api/1.0/register";
    const struct {
        const char* Line;
        const char* Outcome;
    } Cases[] = {
        {"fault * notjson", "not_json"},
        {"fault * empty", "empty_body"},
        {"fault /api/1.0/register error INVALID_PROFILE Nie ma takiego profilu", "INVALID_PROFILE"},
        {"fault /api/1.0/register html", "html"},
        {"fault /api/1.0/register 500", "http_500"},
        {"fault /api/1.0/register close", "close_connection"},
        {"clear /api/1.0/register", "empty_body"},
        {"clear", "bad_request"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Line);
        std::string Error;
        // On refusal, RunFaultCommand writes its reason into Error.
        ASSERT_TRUE(RunFaultCommand(*Service, C.Line, &Error)) << Error;
        Post(*Service, Path, "{}");
        EXPECT_EQ(Service->Requests().back().Outcome, C.Outcome);
    }
    ASSERT_TRUE(RunFaultCommand(*Service, "fault * error fatal_error Awaria serwera"));
    EXPECT_EQ(Post(*Service, Path, "{}").Body,
              R"({"result":"error","timestamp":1797000000,"code":"fatal_error","message":"Awaria serwera"})");
    for (const char* Wrong : {"fault /api/1.0/register", "fault * error", "fault * slow", "stop"}) {
        std::string Error;
        EXPECT_FALSE(RunFaultCommand(*Service, Wrong, &Error)) << Wrong;
        EXPECT_FALSE(Error.empty()) << Wrong;
    }
    EXPECT_EQ(Post(*Service, Path, "{}").ErrorCode(), "fatal_error");
    EXPECT_TRUE(RunFaultCommand(*Service, "clear *"));
    // A comment line is accepted and changes nothing.
    EXPECT_TRUE(RunFaultCommand(*Service, "# a comment"));
    EXPECT_EQ(Post(*Service, Path, "{}").ErrorCode(), "bad_request");
}

TEST_F(ServiceTest, AStallOutlastsTheClientsTimeoutAndStopEndsIt) {
    StandinService::Fault Stall;
    Stall.Kind = StandinService::FaultKind::Stall;
    Service->SetFault("/api/1.0/get_profiles", Stall);
    PostOptions Short;
    Short.TimeoutMs = 300;
    // The 300 ms timeout runs out long before the ten-minute stall, so libcurl gives up with
    // CURLE_OPERATION_TIMEDOUT.
    EXPECT_EQ(Post(*Service, "/api/1.0/get_profiles", "{}", Short).Code, CURLE_OPERATION_TIMEDOUT);

    // A client still waiting when the service stops gets no answer, and Stop() does not wait for the stall.
    std::thread Waiting([&] { Post(*Service, "/api/1.0/get_profiles", "{}"); });
    // This waits until the second stalled request is logged, so Stop() is called while that
    // request is stalled; the timed-out request is the first log entry.
    while (Service->Requests().size() < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    Service->Stop();
    // join returns once the client's connection ends, well inside its ten-second timeout, which
    // shows Stop did not wait out the stall.
    Waiting.join();
    EXPECT_FALSE(Service->IsRunning());
    // The stalled request stays in the log with the outcome "stall".
    EXPECT_EQ(Service->Requests().back().Outcome, "stall");
}

TEST(ServiceCertificates, AFolderKeepsTheCaAcrossRunsAndOnlyThatCaIsTrusted) {
    QTemporaryDir Dir;
    const std::string Folder = Dir.filePath("certs").toStdString();
    ASSERT_TRUE(StandinService::MakeCertificates(Folder));
    std::ifstream CaFile(std::filesystem::path(Folder) / "ca.pem");
    const std::string Ca((std::istreambuf_iterator<char>(CaFile)), std::istreambuf_iterator<char>());
    // The server key must not be readable by the group.
    EXPECT_EQ(std::filesystem::status(std::filesystem::path(Folder) / "server-key.pem").permissions() &
                  std::filesystem::perms::group_read,
              std::filesystem::perms::none);

    StandinService::Options Opts;
    Opts.CertificateDir = Folder;
    StandinService First(Opts);
    ASSERT_TRUE(First.Start());
    EXPECT_EQ(First.CaPem(), Ca);
    EXPECT_EQ(First.CaFile(), (std::filesystem::path(Folder) / "ca.pem").string());
    // The server certificate must verify when the service is reached by IP address and by the name
    // localhost.
    for (const char* Host : {"127.0.0.1", "localhost"}) {
        PostOptions ByName;
        ByName.Host = Host;
        EXPECT_EQ(Post(First, "/api/1.0/register", "{}", ByName).Code, CURLE_OK) << Host;
    }
    PostOptions Untrusted;
    Untrusted.TrustCa = false;
    // Without the service's CA, and with CAPATH cleared, the peer certificate cannot be verified.
    EXPECT_EQ(Post(First, "/api/1.0/register", "{}", Untrusted).Code, CURLE_PEER_FAILED_VERIFICATION);
    First.Stop();

    // A second instance with the same folder loads the existing CA instead of making a new one.
    StandinService Second(Opts);
    ASSERT_TRUE(Second.Start());
    EXPECT_EQ(Second.CaPem(), Ca);

    // Without a folder every instance has a CA of its own.
    StandinService Other;
    ASSERT_TRUE(Other.Start());
    EXPECT_NE(Other.CaPem(), Ca);
    // With no folder there is no CA file on disk, so CaFile is empty.
    EXPECT_TRUE(Other.CaFile().empty());
}

TEST(ServiceStart, APortInUseFailsWithAReasonAndAStoppedServiceStartsAgain) {
    StandinService First;
    ASSERT_TRUE(First.Start());
    StandinService Second;
    // Starting on a port the first service already holds must fail and leave a reason in
    // LastError.
    EXPECT_FALSE(Second.Start(First.Port()));
    EXPECT_FALSE(Second.LastError().empty());
    EXPECT_EQ(First.HostPort(), "127.0.0.1:" + std::to_string(First.Port()));

    // Stopped and started again, on the same port, with the same CA.
    const uint16_t Port = First.Port();
    const std::string Ca = First.CaPem();
    First.Stop();
    EXPECT_FALSE(First.IsRunning());
    // After Stop, the same instance starts again on its old port and keeps its CA.
    ASSERT_TRUE(First.Start(Port)) << First.LastError();
    EXPECT_EQ(First.CaPem(), Ca);
    EXPECT_EQ(Post(First, "/api/1.0/register", "{}").ErrorCode(), "bad_request");
}

} // namespace

namespace {

TEST(ServiceLog, ALongRunReportsEachAnswerWithoutKeepingIt) {
    std::mutex Lock;
    std::vector<std::string> Served;
    StandinService::Options Opts;
    // With KeepRequests off, nothing is logged, but OnServed is still called with each answered
    // path and its outcome.
    Opts.KeepRequests = false;
    Opts.OnServed = [&](const std::string& Path, const std::string& Outcome) {
        // OnServed may run on a thread of the service, so Served is guarded by Lock.
        std::lock_guard<std::mutex> Guard(Lock);
        Served.push_back(Path + " " + Outcome);
    };
    StandinService Service(Opts);
    ASSERT_TRUE(Service.Start());
    Post(Service, "/api/1.0/get_profiles", "{}");
    Post(Service, "/api/1.0/dictionaries", "{}");
    EXPECT_TRUE(Service.Requests().empty());
    // The lock is taken before reading Served, for the same reason. A get_profiles request without
    // a token is invalid_token, while dictionaries answers ok without one.
    std::lock_guard<std::mutex> Guard(Lock);
    EXPECT_EQ(Served, (std::vector<std::string>{"/api/1.0/get_profiles invalid_token", "/api/1.0/dictionaries ok"}));
}

} // namespace
