#include "datetime.h"

#include <cmath>
#include <mutex>

namespace {
const QDateTime& Epoch() {
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return epoch;
}
constexpr double MsPerDay = 86400000.0;

std::mutex& SourceLock() {
    static std::mutex lock;
    return lock;
}
Clock::Source& CurrentSource() {
    static Clock::Source source;
    return source;
}
} // namespace

TDateTime ClockTimeToDateTime(const QDateTime& clockTime) {
    if (!clockTime.isValid())
        return ZeroDate;
    // Re-read the wall-clock fields as UTC so that no zone or DST offset enters the count.
    const QDateTime fields(clockTime.date(), clockTime.time(), Qt::UTC);
    return double(Epoch().msecsTo(fields)) / MsPerDay;
}

QDateTime DateTimeToClockTime(TDateTime value) {
    const qint64 ms = std::llround(value * MsPerDay);
    const QDateTime utc = Epoch().addMSecs(ms);
    return QDateTime(utc.date(), utc.time(), Qt::LocalTime);
}

TDateTime UnixToDateTime(int64_t seconds) {
    return ClockTimeToDateTime(QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC));
}

int64_t DateTimeToUnix(TDateTime value) {
    const qint64 ms = std::llround(value * MsPerDay);
    return Epoch().addMSecs(ms).toSecsSinceEpoch();
}

TDateTime LocalToUtcClock(TDateTime local) {
    const QDateTime fields = DateTimeToClockTime(local); // local time
    return ClockTimeToDateTime(fields.toUTC());
}

TDateTime UtcClockToLocal(TDateTime utc) {
    const QDateTime fields = DateTimeToClockTime(utc);
    const QDateTime asUtc(fields.date(), fields.time(), Qt::UTC);
    return ClockTimeToDateTime(asUtc.toLocalTime());
}

int CompareDateTime(TDateTime a, TDateTime b) {
    const qint64 ma = std::llround(a * MsPerDay);
    const qint64 mb = std::llround(b * MsPerDay);
    return ma < mb ? -1 : (ma > mb ? 1 : 0);
}

TDateTime DateOf(TDateTime value) { return std::floor(value); }

namespace Clock {
TDateTime Now() {
    Source source;
    {
        std::lock_guard guard(SourceLock());
        source = CurrentSource();
    }
    return ClockTimeToDateTime(source ? source() : QDateTime::currentDateTime());
}

void SetSource(Source source) {
    std::lock_guard guard(SourceLock());
    CurrentSource() = std::move(source);
}
} // namespace Clock
