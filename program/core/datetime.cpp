#include "datetime.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {
const QDateTime& Epoch() {
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    return epoch;
}
constexpr double MsPerDay = 86400000.0;
// 1970-01-01 counted from 1899-12-30, and the clamp of the Unix-seconds conversion.
constexpr int64_t MsBefore1970 = int64_t(25569) * 86400000;
constexpr int64_t UnixLimit = int64_t(1) << 44;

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
    seconds = std::clamp(seconds, -UnixLimit, UnixLimit);
    return double(MsBefore1970 + seconds * 1000) / MsPerDay;
}

int64_t DateTimeToUnix(TDateTime value) {
    if (std::isnan(value))
        value = ZeroDate;
    constexpr double FirstDay = double(MsBefore1970 - UnixLimit * 1000) / MsPerDay;
    constexpr double LastDay = double(MsBefore1970 + UnixLimit * 1000) / MsPerDay;
    // Rounded to the millisecond first, the precision every date of the program is compared at.
    const int64_t ms = std::llround(std::clamp(value, FirstDay, LastDay) * MsPerDay) - MsBefore1970;
    // Half a second and more rounds up, before 1970 as after it.
    const int64_t shifted = ms + 500;
    return shifted / 1000 - (shifted % 1000 < 0 ? 1 : 0);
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

TDateTime DateOf(TDateTime value) {
    return std::floor(value);
}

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
