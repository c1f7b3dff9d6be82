// The HTTP client of the web-service transport: one libcurl easy handle, a form-encoded body.
#pragma once

#include "exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>

// A failure below the answer level: no connection, TLS refused, a time-out, a cancelled transfer or an
// HTTP status outside 2xx. It stands for the HTTP client's own exception, which callers catch as Exception.
class EIdHTTPError : public Exception {
public:
    enum class Kind { Connection, Timeout, Cancelled, HttpStatus };
    EIdHTTPError(Kind kind, QString message, long httpStatus = 0)
        : Exception(std::move(message)), FKind(kind), FHttpStatus(httpStatus) {}
    Kind GetKind() const { return FKind; }
    long GetHttpStatus() const { return FHttpStatus; }

private:
    Kind FKind;
    long FHttpStatus;
};

// The form encoding of one body line: split at the first '=', each side percent-encoded on its own
// (a blank as '+', A-Z a-z 0-9 * - . _ kept, every other byte as %XX in upper case) and joined by a literal '='.
QByteArray FormEncodeLine(QByteArrayView utf8Line);

// What carries a request below the HTTP client: posts the form-encoded Body to Url and appends the answer
// body to Response, throwing EIdHTTPError as Post does. The default is libcurl; a replacement (set before
// any request, kept for the process) lets the fuzzing harness answer every request itself.
using TIdHTTPTransport = void (*)(const QByteArray& Url, const QByteArray& Body, QByteArray& Response);
void SetIdHTTPTransport(TIdHTTPTransport Transport);

class TIdHTTPEx {
public:
    TIdHTTPEx();
    ~TIdHTTPEx();
    TIdHTTPEx(const TIdHTTPEx&) = delete;
    TIdHTTPEx& operator=(const TIdHTTPEx&) = delete;

    // Request settings; every other option stays at libcurl's default (no cookies, no redirects).
    QByteArray ContentType = "application/json";
    QByteArray Charset = "UTF-8";
    bool UseSSL = true;
    // The longest wait for the next byte in either direction, and for the connection to be made.
    int ReadTimeoutMs = 30000;
    int ConnectTimeoutMs = 15000;
    // PEM text of certificate authorities trusted on top of the system's store.
    QByteArray ExtraCaPem;
    // Checked while the transfer runs; setting it from another thread aborts the request.
    const std::atomic<bool>* CancelFlag = nullptr;
    // Leaves the connection open after a request, so the next Post of this client reuses it (and its TLS
    // session); otherwise every request has a connection of its own. The connection ends with the client.
    bool KeepConnection = false;

    // Posts the lines (each form-encoded, joined by '&' as form fields are) to the URL and appends the answer body to
    // Response. Lines are plain UTF-8 text. Throws EIdHTTPError for every failure below the answer level.
    void Post(const QByteArray& Url, const QList<QByteArray>* Lines, QByteArray& Response);

    // The status code of the last answer (0 before one arrived).
    long ResponseCode() const { return FResponseCode; }

private:
    void* FCurl = nullptr;
    long FResponseCode = 0;
};
