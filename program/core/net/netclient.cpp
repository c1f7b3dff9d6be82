// The transport shared by every operation: URL, body, answer envelope and the service's error codes.
#include "netclient.h"

#include "eventslog.h"
#include "idhttpex.h"
#include "jsonfields.h"
#include "settings.h"
#include "textmilllink.h"

#include <QCoreApplication>
#include <QThread>

namespace Xovnetclient {

using Xovdataspace::JsonGetInteger;
using Xovdataspace::JsonGetString;

namespace {

const QString InvalidAnswerText = QStringLiteral("Nieprawidłowa odpowiedź serwera");

enum : int32_t {
    ErrorNone = 0,
    ErrorFatal = 1,
    ErrorInvalidCredentials = 2,
    ErrorInvalidToken = 3,
    ErrorParse = 4,
    ErrorBadRequest = 5,
    ErrorInvalidProfile = 6,
    ErrorInvalidAnswer = 7,
    ErrorInvalidSignature = 8,
};

int32_t ErrorCodeOf(const QString& code) {
    static const struct {
        const char* Name;
        int32_t Code;
    } known[] = {
        {"fatal_error", ErrorFatal},
        {"invalid_credentials", ErrorInvalidCredentials},
        {"invalid_token", ErrorInvalidToken},
        {"parse_error", ErrorParse},
        {"bad_request", ErrorBadRequest},
        {"invalid_profile", ErrorInvalidProfile},
        {"invalid_signature", ErrorInvalidSignature},
    };
    for (const auto& entry : known) {
        if (code == QLatin1String(entry.Name))
            return entry.Code;
    }
    return ErrorNone;
}

// The re-sign-in opens a window and writes the settings, both of which belong to the user-interface thread.
bool OnUserInterfaceThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool StartsWithNoCase(const QByteArray& text, const char* prefix) {
    return text.left(qsizetype(qstrlen(prefix))).toLower() == prefix;
}

} // namespace

TNetClient::TNetClient(QString Host, QByteArray ExtraCaPem)
    : FHost(std::move(Host)), FExtraCaPem(std::move(ExtraCaPem)) {}

TNetClient::~TNetClient() = default;

bool TNetClient::IsAuthenticated() const {
    return !FToken.isEmpty();
}

void TNetClient::SetState(TState State) {
    if (State == FState)
        return;
    FState = State;
    if (OnStateChanged)
        OnStateChanged(nullptr);
}

QByteArray TNetClient::BuildUrl(const QByteArray& Path) const {
    // Host names are ASCII; the URL is handed to the HTTP client as 8-bit text.
    QByteArray url = FHost.toUtf8() + Path;
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://"))
        url.prepend(FUseSSL ? "https://" : "http://");
    else if (FUseSSL && StartsWithNoCase(url, "http://"))
        url.replace(0, 7, "https://");
    else if (!FUseSSL && StartsWithNoCase(url, "https://"))
        url.replace(0, 8, "http://");
    return url;
}

void TNetClient::LogFailure(uint32_t Code, const QString& Message) const {
    // The failure being reported must reach the caller whatever happens to its log line.
    try {
        EventsLog()->LogError(Code, Message);
    } catch (const std::exception& e) {
        qWarning("Event log not written: %s", e.what());
    } catch (...) {
        qWarning("Event log not written");
    }
}

void TNetClient::FailUnreadableAnswer() {
    FLastError = ErrorInvalidAnswer;
    LogFailure(uint32_t(FLastError), InvalidAnswerText);
    throw EProtocolError(InvalidAnswerText);
}

void TNetClient::SendRequest(json_t* Request, const QByteArray& Path, TJsonPtr& Data, bool NoToken) {
    if (Exchange(Request, Path, Data, NoToken, true) == TExchange::SignedInAgain) {
        // The user signed in again after the service rejected the token: the request has not been
        // served, so it goes out once more with the new token instead of passing for an empty answer.
        // The rejected token never goes out again, also when the sign-in brought no new one.
        json_object_del(Request, "token");
        Exchange(Request, Path, Data, NoToken, false);
    }
}

TNetClient::TExchange TNetClient::Exchange(json_t* Request, const QByteArray& Path, TJsonPtr& Data, bool NoToken,
                                           bool MaySignInAgain) {
    if (!FToken.isEmpty() && !NoToken) {
        const QByteArray token = UnicodeToUTF8_2(FToken);
        json_object_set_new(Request, "token", json_stringn(token.constData(), size_t(token.size())));
    }

    QByteArray answer;
    {
        // Default settings of the JSON library: one line, ", " and ": " as separators, UTF-8 unescaped.
        char* text = json_dumps(Request, 0);
        if (!text)
            throw std::bad_alloc(); // the request is a plain object, so only memory can be missing
        const QList<QByteArray> lines{QByteArray(text)};
        free(text);
        try {
            Post(BuildUrl(Path), lines, answer);
        } catch (const std::exception& e) {
            SetState(StateOffline);
            LogFailure(uint32_t(FLastError), ExceptionMessage(e));
            throw;
        }
    }
    SetState(StateOnline);

    json_error_t error;
    TJsonPtr root(json_loads(answer.constData(), 0, &error));
    if (!root)
        FailUnreadableAnswer();

    FServerTimestamp = JsonGetInteger(root.get(), "timestamp");
    const QString result = JsonGetString(root.get(), "result").toLower();
    if (result == QLatin1String("error")) {
        const QString code = JsonGetString(root.get(), "code").toLower();
        const QString message = JsonGetString(root.get(), "message");
        FLastError = ErrorCodeOf(code);
        LogFailure(uint32_t(FLastError), message);
        if (FLastError != ErrorInvalidToken || FNonInteractive || !MaySignInAgain || !OnUserInterfaceThread())
            throw EProtocolError(message);

        const QString previousLogin = FLogin;
        FToken.clear();
        Settings()->FAuthenticationToken.clear();
        if (!Authenticate()) {
            if (OnTokenLost)
                OnTokenLost(nullptr);
            throw EProtocolError(message);
        }
        // Data asked for one account must never be fetched, or stored, under another.
        const bool sameAccount =
            OnSignedInAgain ? OnSignedInAgain(FLogin)
                            : previousLogin.isEmpty() || previousLogin.compare(FLogin, Qt::CaseInsensitive) == 0;
        if (!sameAccount)
            throw EAbort();
        return TExchange::SignedInAgain;
    }
    if (result != QLatin1String("ok"))
        FailUnreadableAnswer();

    // The answer is released below and nothing else refers to its "data", so the caller can own that
    // value itself: the same as a deep copy, without copying thousands of documents.
    if (json_t* data = json_object_get(root.get(), "data"))
        Data.reset(json_incref(data));
    return TExchange::Done;
}

void TNetClient::Post(const QByteArray& Url, const QList<QByteArray>& Lines, QByteArray& Answer) {
    std::unique_ptr<TIdHTTPEx> single;
    TIdHTTPEx* http = FConnection.get();
    if (!http) {
        single = std::make_unique<TIdHTTPEx>();
        http = single.get();
        if (FKeepConnection)
            FConnection = std::move(single);
    }
    http->UseSSL = FUseSSL;
    http->ReadTimeoutMs = FReadTimeoutMs;
    http->ConnectTimeoutMs = FConnectTimeoutMs;
    http->ExtraCaPem = FExtraCaPem;
    http->CancelFlag = FCancelFlag;
    http->KeepConnection = FKeepConnection;
    http->Post(Url, &Lines, Answer);
}

void TNetClient::CloseConnection() {
    FConnection.reset();
}

bool TNetClient::RestoreAuthenticationToken() {
    const QString token = Settings()->FAuthenticationToken;
    if (token.isEmpty())
        return false;
    FToken = token;
    return true;
}

void TNetClient::Assign(const TNetClient* Source) {
    FLogin = Source->FLogin;
    FToken = Source->FToken;
    FHost = Source->FHost;
    FLastError = Source->FLastError;
    FServerTimestamp = Source->FServerTimestamp;
    FUseSSL = Source->FUseSSL;
    FState = Source->FState;
    FExtraCaPem = Source->FExtraCaPem;
    FReadTimeoutMs = Source->FReadTimeoutMs;
    FConnectTimeoutMs = Source->FConnectTimeoutMs;
}

void TNetClient::CopyStateFrom(const TNetClient* Source) {
    if (Source->FState == StateOnline)
        SetState(StateOnline);
}

TNetClient* NetClient() {
    static TNetClient* const client = new TNetClient();
    return client;
}

} // namespace Xovnetclient
