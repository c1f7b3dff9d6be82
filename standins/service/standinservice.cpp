// The stand-in service's server: TLS listener, request log, fault injection and the test hooks over the
// data. Every handler runs on one of the server's threads; one lock guards the data, the log and the faults.
#include "standinservice.h"

#include "certificates.h"
#include "demodata.h"
#include "formbody.h"
#include "operations.h"
#include "servicedata.h"

#include <httplib.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// Paths that do not start with this reach RunOperation with an empty name and get a 404 error
// envelope.
constexpr const char* ApiPrefix = "/api/1.0/";
constexpr const char* JsonContentType = "application/json; charset=utf-8";

// The names logged as a request's outcome; the final return covers a value outside the listed
// kinds.
const char* FaultName(StandinService::FaultKind Kind) {
    switch (Kind) {
    case StandinService::FaultKind::ErrorCode:
        return "error";
    case StandinService::FaultKind::NotJson:
        return "not_json";
    case StandinService::FaultKind::Html:
        return "html";
    case StandinService::FaultKind::Http500:
        return "http_500";
    case StandinService::FaultKind::EmptyBody:
        return "empty_body";
    case StandinService::FaultKind::Stall:
        return "stall";
    case StandinService::FaultKind::CloseConnection:
        return "close_connection";
    case StandinService::FaultKind::Raw:
        return "raw";
    }
    return "fault";
}

// Puts the server's certificate and key from PEM texts into the TLS context.
bool SetUpTls(SSL_CTX& Ctx, const ServiceCertificates& Certs) {
    // The memory BIOs read the strings in place; the lambda in Start owns the copy of the
    // certificates they point into.
    BIO* CertBio = BIO_new_mem_buf(Certs.ServerPem.data(), static_cast<int>(Certs.ServerPem.size()));
    BIO* KeyBio = BIO_new_mem_buf(Certs.ServerKeyPem.data(), static_cast<int>(Certs.ServerKeyPem.size()));
    X509* Cert = PEM_read_bio_X509(CertBio, nullptr, nullptr, nullptr);
    EVP_PKEY* Key = PEM_read_bio_PrivateKey(KeyBio, nullptr, nullptr, nullptr);
    // Stops at the first failing step; the key must also match the certificate.
    bool Ok = Cert && Key && SSL_CTX_use_certificate(&Ctx, Cert) == 1 && SSL_CTX_use_PrivateKey(&Ctx, Key) == 1 &&
              SSL_CTX_check_private_key(&Ctx) == 1;
    SSL_CTX_set_options(&Ctx, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION);
    // The context takes its own references, so these are freed on success and failure alike;
    // X509_free and EVP_PKEY_free accept null.
    X509_free(Cert);
    EVP_PKEY_free(Key);
    BIO_free(CertBio);
    BIO_free(KeyBio);
    // Clears the errors that failed reads left queued on this thread, so later OpenSSL calls do
    // not report them.
    ERR_clear_error();
    return Ok;
}

} // namespace

struct StandinService::Impl {
    Options Opts;
    // Zero means the real clock; any other value is answered as the time.
    std::atomic<int64_t> FixedNow{0};

    // mutable so that const members such as LastError and Requests can lock it.
    mutable std::mutex Lock;
    ServiceData Data;
    std::vector<Request> Log;
    // Arrival numbers of the entries of Log, so that an answer finds its entry also after ClearRequests().
    std::vector<uint64_t> LogNumbers;
    // Counts every request from 1, whether it is kept in the log or not.
    uint64_t Arrivals = 0;
    // Keyed by path; the key "" applies to every path that has no fault of its own.
    std::map<std::string, Fault> Faults;
    std::condition_variable StallEnd;
    // Set by Stop and reset by Start; ends every stall in progress.
    bool Stopping = false;

    ServiceCertificates Certs;
    std::string Error;
    std::unique_ptr<httplib::SSLServer> Server;
    std::thread Listener;
    std::atomic<bool> ListenerDone{false};
    uint16_t BoundPort = 0;
    // Passed to PublishDemoOffer as the number of the next offer.
    uint32_t Published = 0; // demo offers published so far

    int64_t Now() const {
        int64_t Fixed = FixedNow.load();
        return Fixed ? Fixed : static_cast<int64_t>(std::time(nullptr));
    }

    // The fault that answers a request to Path, counted down; the caller holds the lock.
    std::optional<Fault> TakeFault(const std::string& Path) {
        auto Found = Faults.find(Path);
        // A fault for the exact path wins over the "" fault for all paths.
        if (Found == Faults.end())
            Found = Faults.find("");
        if (Found == Faults.end())
            return std::nullopt;
        // Copied before the count-down, so the caller gets the fault whole even when it is erased
        // here.
        Fault Taken = Found->second;
        // A Count of 2 answers two requests and is then erased; a Count not above zero is never
        // counted down, so that fault stays until it is cleared.
        if (Found->second.Count > 0 && --Found->second.Count == 0)
            Faults.erase(Found);
        return Taken;
    }

    // Holds the answer back for the stall time; false when Stop() ended the stall.
    bool Stall() {
        std::unique_lock<std::mutex> Guard(Lock);
        // The predicate form returns true only when Stopping ended the wait, hence the negation;
        // the lock is released while waiting, so other requests go on.
        return !StallEnd.wait_for(Guard, Opts.StallTime, [this] { return Stopping; });
    }

    std::string AnswerFault(const Fault& F, httplib::Response& Res) {
        switch (F.Kind) {
        case FaultKind::ErrorCode:
            // Status 200 with an error envelope carrying the fault's code and message; the outcome
            // logged is that code.
            Res.set_content(EnvelopeText(OperationAnswer::Error(F.Code.c_str(), F.Message), Now()), JsonContentType);
            return F.Code;
        case FaultKind::NotJson:
            // Text that starts like an explanation and ends in a cut-off JSON object.
            Res.set_content("Service temporarily unavailable; retry later {\"result\":", "text/plain");
            break;
        case FaultKind::Html:
            Res.set_content("<!DOCTYPE html>\n<html><head><title>Przerwa techniczna</title></head>"
                            "<body><h1>Przerwa techniczna</h1><p>Serwis wkrótce wróci.</p></body></html>\n",
                            "text/html; charset=utf-8");
            break;
        case FaultKind::Http500:
            Res.status = 500;
            Res.set_content("Internal Server Error", "text/plain");
            break;
        case FaultKind::EmptyBody:
            // An empty body still labelled as JSON.
            Res.set_content("", JsonContentType);
            break;
        case FaultKind::CloseConnection:
            // The headers promise a body; the provider refuses to give any, and the server drops the
            // connection, which the client sees as a transfer cut short.
            Res.set_content_provider(
                64, JsonContentType, [](size_t, size_t, httplib::DataSink&) { return false; }, nullptr);
            break;
        case FaultKind::Raw:
            // Status and body exactly as the fault gives them.
            Res.status = F.Status;
            Res.set_content(F.Body, JsonContentType);
            break;
        // Handle deals with stall faults itself and never passes one here.
        case FaultKind::Stall:
            break;
        }
        return FaultName(F.Kind);
    }

    void Handle(const httplib::Request& Req, httplib::Response& Res) {
        // The request's fields are copied and the body decoded before the lock is taken, so
        // parsing does not hold up other requests.
        Request Rec;
        Rec.Method = Req.method;
        Rec.Path = Req.path;
        Rec.ContentType = Req.get_header_value("Content-Type");
        Rec.RawBody = Req.body;
        Rec.RemotePort = Req.remote_port;
        std::optional<std::string> Decoded = DecodeFormBody(Req.body);
        JsonPtr Parsed;
        if (Decoded) {
            Rec.Json = *Decoded;
            Parsed = JsonParse(*Decoded);
            const char* Key;
            json_t* Value;
            // Members keeps each top-level value as JSON text, so a string stays quoted;
            // Request::String reads it back.
            if (json_is_object(Parsed.get()))
                json_object_foreach(Parsed.get(), Key, Value) Rec.Members[Key] = JsonText(Value);
        }

        uint64_t Number;
        std::optional<Fault> F;
        {
            std::lock_guard<std::mutex> Guard(Lock);
            // Each request gets a number even when the log is off, so the numbers stay unique.
            Number = ++Arrivals;
            if (Opts.KeepRequests) {
                Log.push_back(Rec);
                LogNumbers.push_back(Number);
            }
            // Taken under the same lock as the arrival number, so counted faults go to requests in
            // arrival order.
            F = TakeFault(Req.path);
        }
        std::string Outcome;
        // A stall only delays: when its time runs out the request is answered normally below; when
        // Stop ends it, the answer is 503 with the outcome "stall".
        if (F && F->Kind == FaultKind::Stall) {
            if (!Stall()) {
                Res.status = 503;
                Outcome = FaultName(F->Kind);
            }
            F.reset();
        }
        if (F) {
            Outcome = AnswerFault(*F, Res);
        } else if (Outcome.empty()) {
            // Reached when no fault answers and no stall was cut short; rfind at position 0 tests
            // only whether the path starts with the prefix.
            const bool UnderApi = Req.path.rfind(ApiPrefix, 0) == 0;
            const std::string Operation = UnderApi ? Req.path.substr(std::string(ApiPrefix).size()) : std::string();
            // Held through the operation and the envelope, which serialises every access to Data.
            std::lock_guard<std::mutex> Guard(Lock);
            const int64_t Time = Now();
            // Parsed stays null when the body did not decode, so that case is answered as a parse
            // error.
            OperationAnswer Answer = !Decoded || !json_is_object(Parsed.get())
                                         ? UnreadableRequest(Parsed != nullptr)
                                         : RunOperation(Data, Operation, Parsed.get(), Time);
            Res.status = Answer.Status;
            Res.set_content(EnvelopeText(Answer, Time), JsonContentType);
            Outcome = Answer.Ok ? "ok" : Answer.Code;
        }
        {
            std::lock_guard<std::mutex> Guard(Lock);
            // Searched from the end, where a request still being answered usually is; after
            // ClearRequests no entry matches and nothing is set.
            for (size_t I = LogNumbers.size(); I-- > 0;)
                if (LogNumbers[I] == Number) {
                    Log[I].Outcome = Outcome;
                    break;
                }
        }
        // Called outside the lock, so the callback may block or call back into the service without
        // deadlock.
        if (Opts.OnServed)
            Opts.OnServed(Req.path, Outcome);
    }
};

// Parses the stored text back: a string member gives its value, including any embedded NUL through
// its length; any other type, or no such member, gives an empty string.
std::string StandinService::Request::String(const std::string& Name) const {
    auto Found = Members.find(Name);
    if (Found == Members.end())
        return {};
    JsonPtr Value = JsonParse(Found->second);
    return json_is_string(Value.get()) ? std::string(json_string_value(Value.get()), json_string_length(Value.get()))
                                       : std::string();
}

StandinService::StandinService(Options Opts) : d(std::make_unique<Impl>()) {
    d->Opts = std::move(Opts);
    // Opts.Now fixes the clock from the start; the demo data is dated by that clock at
    // construction.
    d->FixedNow = d->Opts.Now;
    if (d->Opts.DemoData)
        LoadDemoData(d->Data, d->Now());
}

StandinService::StandinService() : StandinService(Options()) {}

StandinService::~StandinService() {
    Stop();
}

bool StandinService::Start(uint16_t Port) {
    // Already running: succeeds without rebinding, whatever Port is.
    if (IsRunning())
        return true;
    // The certificates are made once per instance, so that a client that trusts the CA keeps trusting a
    // service that was stopped and started again.
    std::string Error;
    // With no directory the certificates are made in memory for ServerNames, or for the default
    // names when it is empty.
    bool Ok = !d->Certs.CaPem.empty() ||
              (d->Opts.CertificateDir.empty()
                   ? CreateCertificates(d->Certs, Error,
                                        d->Opts.ServerNames.empty() ? ServiceServerNames : d->Opts.ServerNames.c_str())
                   : LoadOrCreateCertificates(d->Opts.CertificateDir, d->Certs, Error));
    if (!Ok) {
        std::lock_guard<std::mutex> Guard(d->Lock);
        d->Error = Error;
        return false;
    }
    // Copied into the lambda so that the TLS setup owns the PEM texts it reads.
    const ServiceCertificates Certs = d->Certs;
    auto Server = std::make_unique<httplib::SSLServer>([Certs](SSL_CTX& Ctx) { return SetUpTls(Ctx, Certs); });
    if (!Server->is_valid()) {
        std::lock_guard<std::mutex> Guard(d->Lock);
        d->Error = "cannot set up TLS with the certificates";
        return false;
    }
    // A client may keep its connection for a series of requests (the background refresh does); one that
    // it leaves idle holds a server thread only until the keep-alive time-out.
    Server->set_keep_alive_max_count(1000);
    Server->set_keep_alive_timeout(2);
    // An answer goes out as its headers and its body; without this the body of a small answer waits for
    // the client's delayed acknowledgement of the headers (40 ms on Linux) on a connection kept open.
    Server->set_tcp_nodelay(true);
    // A client that sends nothing for 5 seconds is dropped.
    Server->set_read_timeout(5, 0);
    // The library's default would share the port with another listener; a second service on a port in
    // use must fail instead.
    Server->set_socket_options([](socket_t Socket) {
        int Yes = 1;
        // SO_REUSEADDR alone still lets a restarted service bind at once while old connections
        // linger in TIME_WAIT.
        setsockopt(Socket, SOL_SOCKET, SO_REUSEADDR, &Yes, sizeof Yes);
    });
    // Only POST is routed, to every path; the handler sorts the paths itself.
    Server->Post(R"(/.*)", [this](const httplib::Request& Req, httplib::Response& Res) { d->Handle(Req, Res); });
    // bind_to_any_port returns the chosen port or -1; a fixed port gives that port or -1.
    int Bound =
        Port == 0 ? Server->bind_to_any_port("127.0.0.1") : (Server->bind_to_port("127.0.0.1", Port) ? Port : -1);
    if (Bound <= 0) {
        std::lock_guard<std::mutex> Guard(d->Lock);
        d->Error = "cannot listen on 127.0.0.1:" + std::to_string(Port);
        return false;
    }
    {
        std::lock_guard<std::mutex> Guard(d->Lock);
        // Reset so that stalls after a restart wait their full time again.
        d->Stopping = false;
        d->Error.clear();
    }
    // Set before the listener starts, so Port and Url are right as soon as Start returns.
    d->BoundPort = static_cast<uint16_t>(Bound);
    d->Server = std::move(Server);
    d->ListenerDone = false;
    d->Listener = std::thread([this] {
        d->Server->listen_after_bind();
        d->ListenerDone = true;
    });
    // Stop() only reaches a server that is already listening, so wait until it is.
    while (!d->Server->is_running() && !d->ListenerDone)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // listen_after_bind returned at once, so there is nothing to serve; Stop joins the thread and
    // drops the server.
    if (!IsRunning()) {
        Stop();
        std::lock_guard<std::mutex> Guard(d->Lock);
        d->Error = "the server ended at once";
        return false;
    }
    return true;
}

void StandinService::Stop() {
    // Nothing to do when the service was never started or is already stopped, which makes the
    // destructor's call harmless after an explicit Stop.
    if (!d->Server)
        return;
    {
        std::lock_guard<std::mutex> Guard(d->Lock);
        d->Stopping = true;
    }
    // Stalled handlers are woken before the server is stopped, so they answer 503 and the server's
    // threads can end.
    d->StallEnd.notify_all();
    d->Server->stop();
    if (d->Listener.joinable())
        d->Listener.join();
    d->Server.reset();
    // Port reads 0 while the service is stopped.
    d->BoundPort = 0;
}

bool StandinService::IsRunning() const {
    return d->Server && d->Server->is_running();
}
uint16_t StandinService::Port() const {
    return d->BoundPort;
}
std::string StandinService::HostPort() const {
    return "127.0.0.1:" + std::to_string(Port());
}
std::string StandinService::Url() const {
    return "https://" + HostPort();
}
std::string StandinService::CaPem() const {
    return d->Certs.CaPem;
}

std::string StandinService::CaFile() const {
    // Empty when the certificates live only in memory; CaPem gives them then.
    if (d->Opts.CertificateDir.empty())
        return {};
    return (std::filesystem::path(d->Opts.CertificateDir) / CaFileName).string();
}

std::string StandinService::LastError() const {
    std::lock_guard<std::mutex> Guard(d->Lock);
    return d->Error;
}

// Needs no instance: loads or creates the certificates for Dir and reports the failure's message
// through Error when one is given.
bool StandinService::MakeCertificates(const std::string& Dir, std::string* Error) {
    ServiceCertificates Certs;
    std::string Message;
    bool Ok = LoadOrCreateCertificates(Dir, Certs, Message);
    if (Error)
        *Error = Message;
    return Ok;
}

int64_t StandinService::Now() const {
    return d->Now();
}
void StandinService::SetNow(int64_t UnixSeconds) {
    // 0 returns to the real clock.
    d->FixedNow = UnixSeconds;
}

void StandinService::SetFault(const std::string& Path, const Fault& F) {
    std::lock_guard<std::mutex> Guard(d->Lock);
    // A Count of 0 removes the path's fault instead of storing one.
    if (F.Count == 0)
        d->Faults.erase(Path);
    else
        d->Faults[Path] = F;
}

void StandinService::ClearFault(const std::string& Path) {
    std::lock_guard<std::mutex> Guard(d->Lock);
    d->Faults.erase(Path);
}

void StandinService::ClearFaults() {
    std::lock_guard<std::mutex> Guard(d->Lock);
    d->Faults.clear();
}

std::vector<StandinService::Request> StandinService::Requests() const {
    std::lock_guard<std::mutex> Guard(d->Lock);
    return d->Log;
}

std::vector<StandinService::Request> StandinService::Requests(const std::string& Path) const {
    std::vector<Request> Matching;
    // Copies the log under the lock, then filters the copy by exact path without holding it.
    for (Request& R : Requests())
        if (R.Path == Path)
            Matching.push_back(std::move(R));
    return Matching;
}

void StandinService::ClearRequests() {
    std::lock_guard<std::mutex> Guard(d->Lock);
    // LogNumbers is cleared with Log so that the two stay matched index for index.
    d->Log.clear();
    d->LogNumbers.clear();
}

// Test hooks over the data.

void StandinService::AddAccount(const std::string& Login, const std::string& Password) {
    std::lock_guard<std::mutex> Guard(d->Lock);
    d->Data.AddAccount(Login, Password);
}

bool StandinService::HasAccount(const std::string& Login) const {
    std::lock_guard<std::mutex> Guard(d->Lock);
    return d->Data.FindAccount(Login) != nullptr;
}

std::string StandinService::IssueToken(const std::string& Login) {
    std::lock_guard<std::mutex> Guard(d->Lock);
    ServiceAccount* Account = d->Data.FindAccount(Login);
    // Empty for an unknown login.
    return Account ? d->Data.IssueToken(*Account) : std::string();
}

// Every session of the account gets invalid_token on its next request.
void StandinService::RevokeTokens(const std::string& Login) {
    std::lock_guard<std::mutex> Guard(d->Lock);
    if (ServiceAccount* Account = d->Data.FindAccount(Login))
        Account->Tokens.clear();
}

std::vector<std::string> StandinService::Tokens(const std::string& Login) const {
    std::lock_guard<std::mutex> Guard(d->Lock);
    const ServiceAccount* Account = d->Data.FindAccount(Login);
    return Account ? Account->Tokens : std::vector<std::string>();
}

std::vector<std::string> StandinService::SignUps() const {
    std::lock_guard<std::mutex> Guard(d->Lock);
    return d->Data.SignUps;
}

bool StandinService::PutProfile(const std::string& Login, const std::string& ProfileJson) {
    std::lock_guard<std::mutex> Guard(d->Lock);
    ServiceAccount* Account = d->Data.FindAccount(Login);
    return Account && d->Data.PutProfile(*Account, JsonParse(ProfileJson));
}

bool StandinService::RemoveProfile(const std::string& Login, uint32_t ProfileId) {
    std::lock_guard<std::mutex> Guard(d->Lock);
    ServiceAccount* Account = d->Data.FindAccount(Login);
    // True when a profile was erased; its documents stay in the stores.
    return Account && std::erase_if(Account->Profiles, [&](const ServiceProfile& P) { return P.Id == ProfileId; });
}

namespace {

bool PutDocument(ServiceData& Data, DocumentKind Kind, const std::string& Login, uint32_t ProfileId,
                 const std::string& Json, int64_t Now) {
    ServiceAccount* Account = Data.FindAccount(Login);
    ServiceProfile* Profile = Account ? Account->FindProfile(ProfileId) : nullptr;
    // False for an unknown login or profile, or for a document without a positive id.
    return Profile && Data.PutDocument(Kind, *Profile, JsonParse(Json), Now);
}

std::vector<uint32_t> ProfileDocumentIds(ServiceData& Data, DocumentKind Kind, const std::string& Login,
                                         uint32_t ProfileId) {
    ServiceAccount* Account = Data.FindAccount(Login);
    ServiceProfile* Profile = Account ? Account->FindProfile(ProfileId) : nullptr;
    // A copy, read under the caller's lock.
    return Profile ? Profile->Documents(Kind) : std::vector<uint32_t>();
}

} // namespace

bool StandinService::PutOffer(const std::string& Login, uint32_t ProfileId, const std::string& OfferJson) {
    std::lock_guard<std::mutex> Guard(d->Lock);
    return PutDocument(d->Data, DocumentKind::Offer, Login, ProfileId, OfferJson, d->Now());
}

bool StandinService::PutResult(const std::string& Login, uint32_t ProfileId, const std::string& ResultJson) {
    std::lock_guard<std::mutex> Guard(d->Lock);
    return PutDocument(d->Data, DocumentKind::Result, Login, ProfileId, ResultJson, d->Now());
}

bool StandinService::TouchOffer(uint32_t Id, int64_t AddedOn) {
    std::lock_guard<std::mutex> Guard(d->Lock);
    // An AddedOn of 0 means the current service time.
    return d->Data.TouchDocument(DocumentKind::Offer, Id, AddedOn ? AddedOn : d->Now());
}

bool StandinService::TouchResult(uint32_t Id, int64_t AddedOn) {
    std::lock_guard<std::mutex> Guard(d->Lock);
    return d->Data.TouchDocument(DocumentKind::Result, Id, AddedOn ? AddedOn : d->Now());
}

bool StandinService::RemoveOffer(uint32_t Id) {
    std::lock_guard<std::mutex> Guard(d->Lock);
    return d->Data.RemoveDocument(DocumentKind::Offer, Id);
}

bool StandinService::RemoveResult(uint32_t Id) {
    std::lock_guard<std::mutex> Guard(d->Lock);
    return d->Data.RemoveDocument(DocumentKind::Result, Id);
}

std::string StandinService::OfferJson(uint32_t Id) const {
    std::lock_guard<std::mutex> Guard(d->Lock);
    return JsonText(d->Data.FindDocument(DocumentKind::Offer, Id));
}

std::string StandinService::ResultJson(uint32_t Id) const {
    std::lock_guard<std::mutex> Guard(d->Lock);
    return JsonText(d->Data.FindDocument(DocumentKind::Result, Id));
}

std::vector<uint32_t> StandinService::ProfileOfferIds(const std::string& Login, uint32_t ProfileId) const {
    std::lock_guard<std::mutex> Guard(d->Lock);
    return ProfileDocumentIds(d->Data, DocumentKind::Offer, Login, ProfileId);
}

std::vector<uint32_t> StandinService::ProfileResultIds(const std::string& Login, uint32_t ProfileId) const {
    std::lock_guard<std::mutex> Guard(d->Lock);
    return ProfileDocumentIds(d->Data, DocumentKind::Result, Login, ProfileId);
}

uint32_t StandinService::PublishDemoOffer() {
    std::lock_guard<std::mutex> Guard(d->Lock);
    // The count before the increment is passed, so the first offer gets 0.
    return ::PublishDemoOffer(d->Data, d->Now(), d->Published++);
}

std::vector<StandinService::ClipboardEntry> StandinService::Clipboard(const std::string& Login) const {
    std::lock_guard<std::mutex> Guard(d->Lock);
    const ServiceAccount* Account = d->Data.FindAccount(Login);
    return Account ? Account->Clipboard : std::vector<ClipboardEntry>();
}

void StandinService::SetClipboard(const std::string& Login, const std::vector<ClipboardEntry>& Entries) {
    std::lock_guard<std::mutex> Guard(d->Lock);
    // An unknown login is ignored.
    if (ServiceAccount* Account = d->Data.FindAccount(Login))
        Account->Clipboard = Entries;
}

StandinService::UpdateInfo StandinService::GetUpdateInfo() const {
    std::lock_guard<std::mutex> Guard(d->Lock);
    return d->Data.Update;
}

void StandinService::SetUpdateInfo(const UpdateInfo& Info) {
    std::lock_guard<std::mutex> Guard(d->Lock);
    d->Data.Update = Info;
}
