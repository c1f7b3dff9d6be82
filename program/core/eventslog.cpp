// The event log: whole lines appended under one re-entrant lock.
#include "eventslog.h"

#include "commons.h"
#include "exception.h"
#include "textmilllink.h"
#include "threadlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <memory>
#include <vector>

namespace {

// Made on first use and never destroyed, so a thread that logs while the process ends still finds it.
Threadlock::TCriticalSection* LogLock() {
    static auto* const section = new Threadlock::TCriticalSection;
    return section;
}

QByteArray ToUtf8(const QString& text) {
    // The string library is bound from start-up on; before that (and in tools that never bind it) Qt's
    // encoder gives the same bytes.
    return TextMillBound() ? UnicodeToUTF8_2(text) : text.toUtf8();
}

} // namespace

TEventsLog::TEventsLog() : TEventsLog(GetDataDirectory() + QStringLiteral("Logs/protocol.log")) {}

TEventsLog::TEventsLog(QString fileName) : FFileName(std::move(fileName)) {}

void TEventsLog::AppendLine(const QString& FileName, const QString& Line) {
    Threadlock::TThreadLock guard(LogLock());
    const QString folder = QFileInfo(FileName).path();
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("Cannot create the folder %1.").arg(folder));
    // The line end is added after the conversion, which stops at a NUL, so every line ends whatever it holds.
    const QByteArray bytes = ToUtf8(Line) + "\r\n";
    QFile file(FileName);
    // Append mode: every write lands at the current end, also when another process appends at the same time.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw Exception(QStringLiteral("Cannot open %1: %2").arg(FileName, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw Exception(QStringLiteral("Cannot write %1: %2").arg(FileName, file.errorString()));
}

void TEventsLog::LogError(uint32_t Code, const QString& Message) {
    try {
        Threadlock::TThreadLock guard(LogLock());
        AppendLine(FFileName, FormatLogLine(GetTimestamp(), Code, Message));
    } catch (const std::exception& e) {
        qWarning("Cannot write the event log: %s", e.what());
    } catch (...) {
        qWarning("Cannot write the event log.");
    }
}

namespace {

// The shared log and the ones it replaced: a thread may still hold a replaced one, so none is freed.
std::vector<std::unique_ptr<TEventsLog>>& Logs() {
    static std::vector<std::unique_ptr<TEventsLog>> logs;
    return logs;
}
TEventsLog* CurrentLog = nullptr;

} // namespace

TEventsLog* EventsLog() {
    Threadlock::TThreadLock guard(LogLock());
    if (!CurrentLog) {
        Logs().push_back(std::make_unique<TEventsLog>());
        CurrentLog = Logs().back().get();
    }
    return CurrentLog;
}

void RenewEventsLog() {
    Threadlock::TThreadLock guard(LogLock());
    CurrentLog = nullptr;
}

QString GetTimestamp() {
    Threadlock::TThreadLock guard(LogLock());
    return DateTimeToClockTime(Clock::Now()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString FormatLogLine(const QString& timestamp, uint32_t Code, const QString& Message) {
    QString message = ReplaceLineBreaks(Message, QStringLiteral(" "));
    // A NUL would end the text early on its way to UTF-8; it becomes a blank like the line breaks.
    message.replace(u'\r', u' ').replace(u'\n', u' ').replace(QChar(0), u' ');
    if (Code != 0)
        return timestamp + QStringLiteral(" [error] Code: ") + QString::number(Code) +
               QStringLiteral("; User message: ") + message;
    return timestamp + QStringLiteral(" [error] ") + message;
}
