// The stand-in web service: answers the client's JSON protocol over TLS on 127.0.0.1 from data held in
// memory, for the tests, the benchmarks and the demo run. Tests start it in-process on port 0, trust its
// CA, tell it which faults to answer with and read back every request it received.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class StandinService {
public:
    struct Options {
        // Folder that keeps "ca.pem", "server.pem" and "server-key.pem" across runs, so that a program built
        // with that CA trusts the service every time; the files are made there when missing. Empty: a fresh
        // CA and server certificate in memory for this instance only.
        std::string CertificateDir;
        // The subject alternative names of an in-memory server certificate (OpenSSL's "IP:...,DNS:..." form);
        // empty: the service's own address. Tests name another host to see the client refuse it.
        std::string ServerNames;
        // Load the demo data: account "demo" / "demo" with its profiles, documents and clipboard, and an
        // update notice. Without it the service starts with no account at all.
        bool DemoData = false;
        // The service's time in Unix seconds (the envelope's "timestamp", the dates of the demo data and of
        // documents stored without "added_on"); 0 follows the system clock. SetNow changes it later.
        int64_t Now = 0;
        // Keep every request for Requests(); a long run (the service program, a benchmark) turns it off so
        // that the log does not grow without end.
        bool KeepRequests = true;
        // How long a stall holds its answer back; Stop() ends every stall at once.
        std::chrono::milliseconds StallTime{60000};
        // Called on the server's threads after every answer with the path and the outcome ("ok", the error
        // code, or the fault's name); used by the service program to log what it serves.
        std::function<void(const std::string& path, const std::string& outcome)> OnServed;
    };

    // How an injected fault answers instead of the service.
    enum class FaultKind {
        ErrorCode,       // an "error" envelope with Code and Message, status 200
        NotJson,         // status 200, a body that is no JSON text
        Html,            // status 200, an HTML page
        Http500,         // status 500 with a short text
        EmptyBody,       // status 200, nothing in the body
        Stall,           // holds the answer back for Options::StallTime, then answers as usual
        CloseConnection, // sends the status line and headers and drops the connection before the body
        Raw,             // status Status with Body exactly as given (e.g. an envelope the service never writes)
    };
    struct Fault {
        FaultKind Kind = FaultKind::ErrorCode;
        std::string Code;    // ErrorCode: the "code" member, sent as given ("fatal_error", "INVALID_TOKEN", "x")
        std::string Message; // ErrorCode: the "message" member
        std::string Body;    // Raw: the body
        int Status = 200;    // Raw: the HTTP status
        int Count = -1;      // how many requests it answers before it clears itself; -1 = until cleared
    };

    // One request as it arrived, in the order of arrival.
    struct Request {
        std::string Method;
        std::string Path;        // "/api/1.0/get_profiles"
        std::string ContentType; // the Content-Type header as sent
        std::string RawBody;     // the body exactly as received (form-encoded)
        std::string Json;        // the decoded JSON text; empty when the body could not be decoded
        // Top-level members of the decoded object: name -> compact JSON text of the value (a string keeps
        // its quotes: "\"demo\"", an array reads "[12,345]").
        std::map<std::string, std::string> Members;
        std::string Outcome; // what the service answered: "ok", the error code or the fault's name
        int RemotePort = 0;  // the client's port: the requests of one connection share it
        bool Has(const std::string& Name) const { return Members.count(Name) != 0; }
        // The member's string value (UTF-8); empty when missing or not a string.
        std::string String(const std::string& Name) const;
    };

    // A clipboard entry as the service keeps it: the document's id, "offer" or "result", the note.
    struct ClipboardEntry {
        uint32_t Id = 0;
        std::string Type;
        std::string Note;
        bool operator==(const ClipboardEntry&) const = default;
    };

    // The answer to the update query. Available empty: "yes" when the client's version is older than
    // CurrentVersion, else "no"; otherwise sent as given.
    struct UpdateInfo {
        std::string Available;
        std::string CurrentVersion;
        std::string CurrentSignature;
        std::string InstallerUrl;
        std::string Md5Url;
    };

    StandinService(); // no certificate folder, no demo data
    explicit StandinService(Options Opts);
    ~StandinService(); // stops the service
    StandinService(const StandinService&) = delete;
    StandinService& operator=(const StandinService&) = delete;

    // Listens on 127.0.0.1:Port (0: the system picks a free port) on a thread of its own; false when the
    // certificates cannot be made or read or the port cannot be bound (LastError says why).
    bool Start(uint16_t Port = 0);
    // Ends stalls, stops listening and waits for the server's threads; quick, and safe to call twice.
    void Stop();
    bool IsRunning() const;
    uint16_t Port() const;
    std::string HostPort() const; // "127.0.0.1:NNNN"
    std::string Url() const;      // "https://127.0.0.1:NNNN"
    std::string CaPem() const;    // PEM of the CA that signed the server's certificate (after Start)
    std::string CaFile() const;   // path of "ca.pem" in the certificate folder; empty without one
    std::string LastError() const;

    // Makes the certificate folder (CA and server certificate for 127.0.0.1 and localhost) unless it holds
    // them already; for the build, which compiles the CA into the program before the service runs.
    static bool MakeCertificates(const std::string& Dir, std::string* Error = nullptr);

    // Time.
    int64_t Now() const;
    void SetNow(int64_t UnixSeconds); // 0: follow the system clock again

    // Faults. Path is the whole path ("/api/1.0/get_documents"), or empty for every path; a fault for the
    // request's own path goes before one for every path. A new fault for a path replaces the old one.
    void SetFault(const std::string& Path, const Fault& F);
    void ClearFault(const std::string& Path);
    void ClearFaults();

    // Inspection.
    std::vector<Request> Requests() const;
    std::vector<Request> Requests(const std::string& Path) const; // those to one path, in order
    void ClearRequests();

    // Accounts and sign-in. Logins compare without regard to letter case, passwords exactly.
    void AddAccount(const std::string& Login, const std::string& Password);
    bool HasAccount(const std::string& Login) const;
    // A valid token for the account as if it had signed in; empty when there is no such account.
    std::string IssueToken(const std::string& Login);
    // Makes every token of the account invalid (the next request answers "invalid_token").
    void RevokeTokens(const std::string& Login);
    std::vector<std::string> Tokens(const std::string& Login) const;
    // The decoded JSON texts of every sign-up request, in order.
    std::vector<std::string> SignUps() const;

    // Search profiles: a JSON object with "id", "name", "pk", "fields", "criteria". Put adds it to the
    // account or replaces the profile with the same id (keeping its documents).
    bool PutProfile(const std::string& Login, const std::string& ProfileJson);
    bool RemoveProfile(const std::string& Login, uint32_t ProfileId);

    // Documents: full JSON objects with every member of an offer or a result. Put stores the document
    // (replacing one with the same id: a change) and lists it under the account's profile; a document
    // without "added_on" is stamped with Now(). The service's headers and details come from this object.
    bool PutOffer(const std::string& Login, uint32_t ProfileId, const std::string& OfferJson);
    bool PutResult(const std::string& Login, uint32_t ProfileId, const std::string& ResultJson);
    // Marks a stored document as changed: its "added_on" becomes AddedOn (0: Now()).
    bool TouchOffer(uint32_t Id, int64_t AddedOn = 0);
    bool TouchResult(uint32_t Id, int64_t AddedOn = 0);
    // Takes the document out of the store and of every profile.
    bool RemoveOffer(uint32_t Id);
    bool RemoveResult(uint32_t Id);
    std::string OfferJson(uint32_t Id) const; // compact JSON of the stored offer; empty when none
    std::string ResultJson(uint32_t Id) const;
    std::vector<uint32_t> ProfileOfferIds(const std::string& Login, uint32_t ProfileId) const;
    std::vector<uint32_t> ProfileResultIds(const std::string& Login, uint32_t ProfileId) const;

    // Adds one more demo offer to a profile of the demo account, dated Now(), as if the service had just
    // published it; the demo run calls it now and then so that refreshes find something new. Gives its id
    // (0 without the demo account).
    uint32_t PublishDemoOffer();

    // The account's clipboard, in the order the service answers it.
    std::vector<ClipboardEntry> Clipboard(const std::string& Login) const;
    void SetClipboard(const std::string& Login, const std::vector<ClipboardEntry>& Entries);

    // The update notice.
    UpdateInfo GetUpdateInfo() const;
    void SetUpdateInfo(const UpdateInfo& Info);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
