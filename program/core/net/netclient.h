// The web-service client: sign-in state, online state, and the one routine every request travels through.
#pragma once

#include "buildinfo.h"
#include "exception.h"
#include "jsonvalue.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TIdHTTPEx;

namespace Xovdataspace {
class TSearchProfilesList;
class TSearchProfile;
class TOffer;
class TOffersList;
class TResult;
class TResultsList;
class TClipboardItem;
class TClipboardItemsList;
class TDictionary;
} // namespace Xovdataspace

namespace Xovnetclient {

// Raised for every answer that is an error or cannot be understood; carries only the text shown to the user.
class EProtocolError : public Exception {
public:
    using Exception::Exception;
};

using TNotifyEvent = std::function<void(void* Sender)>;

// The answer of the update query; the field names are the answer's member names.
struct TWin32UpdateInfo {
    bool available = false;
    QString current_version;
    QString current_signature;
    QString installer_url;
    QString md5_url;
};

class TNetClient {
public:
    // Host and the extra trusted authority default to the build's service; tests point them at a stand-in.
    explicit TNetClient(QString Host = QString::fromUtf8(BuildInfo::ServiceHost),
                        QByteArray ExtraCaPem = QByteArray(BuildInfo::ServiceCaPem));
    virtual ~TNetClient();
    TNetClient(const TNetClient&) = delete;
    TNetClient& operator=(const TNetClient&) = delete;

    // The outcome of the last transport attempt; the numbers are those the state has always had.
    enum TState : int32_t { StateOffline = 0, StateOnline = 1 };

    virtual bool IsAuthenticated() const;
    virtual void SetState(TState State);
    // Posts Request (the caller's; "token" may be added to it) to Path. On an "ok" answer with "data" a
    // copy of it replaces Data; otherwise Data is left as it was. Throws EIdHTTPError or EProtocolError.
    virtual void SendRequest(json_t* Request, const QByteArray& Path, TJsonPtr& Data, bool NoToken = false);

    virtual bool Register();
    virtual bool Authenticate();
    virtual bool Deauthenticate();
    virtual void GetProfiles(Xovdataspace::TSearchProfilesList* Profiles);
    virtual void GetProfileDetails(Xovdataspace::TSearchProfile* Profile);
    virtual void GetDocuments(Xovdataspace::TSearchProfile* Profile, double Since);
    virtual void GetOffersDetails(const std::vector<Xovdataspace::TOffer*>& Offers);
    virtual void GetOffersListDetails(Xovdataspace::TOffersList* Offers);
    virtual void GetOfferDetails(Xovdataspace::TOffer* Offer);
    virtual void GetResultsDetails(const std::vector<Xovdataspace::TResult*>& Results);
    virtual void GetResultsListDetails(Xovdataspace::TResultsList* Results);
    virtual void GetResultDetails(Xovdataspace::TResult* Result);
    virtual void GetClipboardItems(Xovdataspace::TClipboardItemsList* Items);
    virtual void GetClipboardDocuments(Xovdataspace::TClipboardItemsList* Items);
    virtual void SaveClipboardItems(const std::vector<Xovdataspace::TClipboardItem*>& Items);
    virtual void SaveClipboardItem(Xovdataspace::TClipboardItem* Item);
    virtual void DeleteClipboardItems(const std::vector<Xovdataspace::TClipboardItem*>& Items);
    virtual void DeleteClipboardItem(Xovdataspace::TClipboardItem* Item);
    virtual bool GetWin32UpdateInfo(TWin32UpdateInfo& Info);
    virtual void GetDictionaries(Xovdataspace::TDictionary* Dictionary);
    virtual bool RestoreAuthenticationToken();
    // Copies the sign-in and online state and the transport settings; events and FNonInteractive stay.
    virtual void Assign(const TNetClient* Source);
    virtual void CopyStateFrom(const TNetClient* Source);

    QString FLogin;
    QString FToken;
    QString FHost;
    int32_t FLastError = 0;
    int64_t FServerTimestamp = 0;
    bool FUseSSL = true;
    TState FState = StateOffline;
    TNotifyEvent OnTokenLost;
    TNotifyEvent OnStateChanged;
    // The user signed in again in the middle of a request after the service had rejected the token;
    // Login is the login now signed in. False: the request belonged to another account, so it is not
    // sent again but ends with EAbort. Unassigned, a change of FLogin counts as another account.
    std::function<bool(const QString& Login)> OnSignedInAgain;
    // Set on clients that run off the user-interface thread: an invalid token then fails at once instead
    // of opening the sign-in window.
    bool FNonInteractive = false;

    // Transport settings, copied by Assign so a private copy reaches the same service the same way.
    QByteArray FExtraCaPem;
    int FReadTimeoutMs = 30000;
    int FConnectTimeoutMs = 15000;
    // When set, raising the flag aborts the request under way (the retrieval's cancellation); not copied.
    const std::atomic<bool>* FCancelFlag = nullptr;
    // Keeps one HTTP client, and with it its connection and TLS session, for all requests of this client
    // instead of a new one per request; the retrieval's private copy sets it, so a run is served by one
    // connection. Not copied: the connection ends with the client.
    bool FKeepConnection = false;
    // Ends the kept connection (the next request opens a new one).
    void CloseConnection();

    // The URL a path is posted to: FHost + Path with the scheme made to match FUseSSL.
    QByteArray BuildUrl(const QByteArray& Path) const;

private:
    enum class TExchange { Done, SignedInAgain };
    TExchange Exchange(json_t* Request, const QByteArray& Path, TJsonPtr& Data, bool NoToken, bool MaySignInAgain);
    [[noreturn]] void FailUnreadableAnswer();
    void LogFailure(uint32_t Code, const QString& Message) const;
    void Post(const QByteArray& Url, const QList<QByteArray>& Lines, QByteArray& Answer);

    std::unique_ptr<TIdHTTPEx> FConnection; // the kept HTTP client (FKeepConnection)
};

TNetClient* NetClient();

} // namespace Xovnetclient
