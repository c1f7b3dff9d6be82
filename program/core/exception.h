// The program's exception root: a message text, like the platform exceptions the code catches.
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toUtf8()) {}
    const QString& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// Whether a caught exception is one the program shows by its own message (as opposed to a foreign one
// whose text means nothing to the user). Anything derived from std::exception counts.
QString ExceptionMessage(const std::exception& e);

// An operation ended on purpose before it was done (the user's own choice made it pointless); the
// application's handler shows nothing for it.
class EAbort : public Exception {
public:
    EAbort() : Exception(QString()) {}
};
