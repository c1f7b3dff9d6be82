// libcurl behind the transport's HTTP client. A handle belongs to one client on one thread, so the threads
// that post never share transport state; a connection and its TLS session outlast a request only when
// the client keeps its connection, and never outlast the handle.
#include "idhttpex.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <chrono>
#include <map>
#include <mutex>

namespace {

std::atomic<TIdHTTPTransport> ReplacedTransport{nullptr};

void EnsureCurlInitialised() {
    // curl_global_init is not thread-safe; the first request may come from any of the posting threads.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool KeptByFormEncoder(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
           c == '.' || c == '_';
}

void EncodeFormPart(QByteArrayView part, QByteArray& out) {
    static const char hex[] = "0123456789ABCDEF";
    for (const char ch : part) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            out += '+';
        } else if (KeptByFormEncoder(c)) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
}

// The most of an announced body length room is made for at once; a longer body grows as it arrives, so
// a length the peer only claims costs no more than this.
constexpr curl_off_t LongestReservation = 64 * 1024 * 1024;

struct TTransfer {
    CURL* Curl = nullptr;
    bool Reserved = false;
    QByteArray* Response = nullptr;
    QByteArray StatusLine;
    const std::atomic<bool>* CancelFlag = nullptr;
    std::chrono::steady_clock::duration ReadTimeout{};
    std::chrono::steady_clock::time_point LastProgress;
    curl_off_t LastBytes = -1;
    bool TimedOut = false;
    bool Cancelled = false;
    bool OutOfMemory = false;
};

// No exception may pass through libcurl's frames: a failed allocation ends the transfer, and Post
// raises it once libcurl has returned.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<TTransfer*>(user);
    try {
        if (!transfer->Reserved) {
            // Room for the whole body at once: growing step by step copies a large answer several times.
            transfer->Reserved = true;
            curl_off_t length = -1;
            if (curl_easy_getinfo(transfer->Curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK &&
                length > 0 && length <= LongestReservation)
                transfer->Response->reserve(transfer->Response->size() + qsizetype(length));
        }
        transfer->Response->append(data, qsizetype(size * count));
    } catch (const std::bad_alloc&) {
        transfer->OutOfMemory = true;
        return 0;
    }
    return size * count;
}

size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<TTransfer*>(user);
    try {
        const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
        // Keep the status line of the final answer (after a possible "100 Continue").
        if (line.startsWith("HTTP/"))
            transfer->StatusLine = line;
    } catch (const std::bad_alloc&) {
        transfer->OutOfMemory = true;
        return 0;
    }
    return size * count;
}

// libcurl's own low-speed limit counts whole seconds; a read time-out in milliseconds, like the one the
// transport is specified with, is measured here as the time since any byte last moved either way.
int WatchTransfer(void* user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
    auto* transfer = static_cast<TTransfer*>(user);
    if (transfer->CancelFlag && transfer->CancelFlag->load(std::memory_order_acquire)) {
        transfer->Cancelled = true;
        return 1;
    }
    const auto now = std::chrono::steady_clock::now();
    const curl_off_t bytes = dlnow + ulnow;
    if (bytes != transfer->LastBytes) {
        transfer->LastBytes = bytes;
        transfer->LastProgress = now;
    } else if (now - transfer->LastProgress > transfer->ReadTimeout) {
        transfer->TimedOut = true;
        return 1;
    }
    return 0;
}

// The trust store: the system's authorities plus the extra ones, parsed once per process. Left to itself
// libcurl would read and decode the whole system bundle again for every connection, which costs more than
// the request; a store may be shared by many TLS contexts on any thread.
X509_STORE* TrustStore(const QByteArray& ExtraCaPem) {
    static std::mutex lock;
    // Never destroyed, like the stores: a request may still run on another thread while the process ends.
    static auto* const stores = new std::map<QByteArray, X509_STORE*>();
    std::lock_guard guard(lock);
    if (const auto found = stores->find(ExtraCaPem); found != stores->end())
        return found->second;
    X509_STORE* store = X509_STORE_new();
    if (!store)
        return nullptr;
    X509_STORE_set_default_paths(store);
    int added = 0;
    if (!ExtraCaPem.isEmpty()) {
        if (BIO* bio = BIO_new_mem_buf(ExtraCaPem.constData(), int(ExtraCaPem.size()))) {
            while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
                if (X509_STORE_add_cert(store, cert) == 1)
                    ++added;
                X509_free(cert);
            }
            BIO_free(bio);
        }
    }
    ERR_clear_error(); // the end of the PEM text leaves a "no start line" error on the queue
    if (!ExtraCaPem.isEmpty() && added == 0) {
        // An extra authority that cannot be read must not pass for "none configured".
        X509_STORE_free(store);
        store = nullptr;
    }
    stores->emplace(ExtraCaPem, store);
    return store;
}

CURLcode UseTrustStore(CURL*, void* sslCtx, void* user) {
    auto* store = static_cast<X509_STORE*>(user);
    if (!store)
        return CURLE_SSL_CACERT_BADFILE;
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslCtx), store);
    return CURLE_OK;
}

} // namespace

QByteArray FormEncodeLine(QByteArrayView utf8Line) {
    QByteArray out;
    out.reserve(utf8Line.size() * 3);
    const qsizetype equals = utf8Line.indexOf('=');
    if (equals < 0) {
        EncodeFormPart(utf8Line, out);
    } else {
        EncodeFormPart(utf8Line.first(equals), out);
        out += '=';
        EncodeFormPart(utf8Line.sliced(equals + 1), out);
    }
    // The encoder's output holds neither blanks nor control characters, so the trim that follows
    // form encoding has nothing to remove.
    return out;
}

void SetIdHTTPTransport(TIdHTTPTransport Transport) {
    ReplacedTransport.store(Transport);
}

TIdHTTPEx::TIdHTTPEx() {
    EnsureCurlInitialised();
    FCurl = curl_easy_init();
}

TIdHTTPEx::~TIdHTTPEx() {
    if (FCurl)
        curl_easy_cleanup(static_cast<CURL*>(FCurl));
}

void TIdHTTPEx::Post(const QByteArray& Url, const QList<QByteArray>* Lines, QByteArray& Response) {
    auto* curl = static_cast<CURL*>(FCurl);
    if (!curl)
        throw EIdHTTPError(EIdHTTPError::Kind::Connection, QStringLiteral("Cannot create the HTTP client."));

    QByteArray body;
    if (Lines) {
        for (qsizetype i = 0; i < Lines->size(); ++i) {
            if (i > 0)
                body += '&';
            body += FormEncodeLine(Lines->at(i));
        }
    }

    if (const TIdHTTPTransport transport = ReplacedTransport.load()) {
        transport(Url, body, Response);
        FResponseCode = 200;
        return;
    }

    TTransfer transfer;
    transfer.Curl = curl;
    transfer.Response = &Response;
    transfer.CancelFlag = CancelFlag;
    transfer.ReadTimeout = std::chrono::milliseconds(ReadTimeoutMs);
    transfer.LastProgress = std::chrono::steady_clock::now();

    char errorText[CURL_ERROR_SIZE] = {};
    const QByteArray contentType = "Content-Type: " + ContentType + (Charset.isEmpty() ? "" : "; charset=" + Charset);
    curl_slist* headers = curl_slist_append(nullptr, contentType.constData());
    // No "100 Continue" round trip before the body.
    curl_slist* const withExpect = headers ? curl_slist_append(headers, "Expect:") : nullptr;
    if (!withExpect) {
        curl_slist_free_all(headers);
        throw std::bad_alloc();
    }
    headers = withExpect;

    curl_easy_setopt(curl, CURLOPT_URL, Url.constData());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, KeepConnection ? 0L : 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, WatchTransfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(ConnectTimeoutMs));
    if (UseSSL) {
        // At least TLS 1.0, up to the newest version both sides speak; the peer's certificate and name are checked.
        curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_0) | long(CURL_SSLVERSION_MAX_DEFAULT));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, UseTrustStore);
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, TrustStore(ExtraCaPem));
    } else {
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    }

    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &FResponseCode);
    // The handle may outlive this call: it must not point at what ends with it.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, nullptr);
    curl_slist_free_all(headers);

    if (result != CURLE_OK) {
        if (transfer.OutOfMemory)
            throw std::bad_alloc();
        if (transfer.Cancelled)
            throw EIdHTTPError(EIdHTTPError::Kind::Cancelled, QStringLiteral("Request cancelled."));
        if (transfer.TimedOut)
            throw EIdHTTPError(EIdHTTPError::Kind::Timeout, QStringLiteral("Read timed out."));
        const QString detail =
            errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl_easy_strerror(result));
        if (result == CURLE_OPERATION_TIMEDOUT)
            throw EIdHTTPError(EIdHTTPError::Kind::Timeout, detail);
        throw EIdHTTPError(EIdHTTPError::Kind::Connection, detail);
    }
    if (FResponseCode < 200 || FResponseCode > 299) {
        const QString statusLine = transfer.StatusLine.isEmpty() ? QStringLiteral("HTTP status %1").arg(FResponseCode)
                                                                 : QString::fromLatin1(transfer.StatusLine);
        throw EIdHTTPError(EIdHTTPError::Kind::HttpStatus, statusLine, FResponseCode);
    }
}
