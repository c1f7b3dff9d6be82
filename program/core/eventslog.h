// The program's error protocol: "Logs/protocol.log" in the data folder, one UTF-8 line per failed request.
#pragma once

#include <QString>
#include <cstdint>

class TEventsLog {
public:
    TEventsLog(); // the log file in the data folder
    explicit TEventsLog(QString fileName);
    virtual ~TEventsLog() = default;

    // Appends Line and CR LF to the file, creating its folder and the file when missing. Throws Exception
    // when the folder cannot be made or the file cannot be opened or written.
    virtual void AppendLine(const QString& FileName, const QString& Line);
    // Writes one line for a failure; never throws (a failure to write is reported on the debug output).
    virtual void LogError(uint32_t Code, const QString& Message);

    const QString& FileName() const { return FFileName; }

private:
    QString FFileName;
};

// The shared log, made on first use by whichever thread comes first; never freed.
TEventsLog* EventsLog();
// The next use makes the shared log anew, in the data folder of that moment (tests that give each case a
// folder of its own). The log it replaces stays valid.
void RenewEventsLog();

// The current local time as "yyyy-MM-dd hh:mm:ss".
QString GetTimestamp();

// The line LogError writes, without its line end: every line break of the message becomes a blank, so no
// message can make a second line.
QString FormatLogLine(const QString& timestamp, uint32_t Code, const QString& Message);
