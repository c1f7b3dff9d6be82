// TDateTime: days since 1899-12-30 as a double, the program's in-memory and archive form of a date.
#pragma once

#include <QDateTime>
#include <cstdint>
#include <functional>

using TDateTime = double;

// 0.0 stands for "no date": shown as an empty text and skipped by every search for a latest date.
inline constexpr TDateTime ZeroDate = 0.0;

// Wall-clock fields <-> TDateTime, with no time-zone conversion (the caller decides what the clock means).
TDateTime ClockTimeToDateTime(const QDateTime& clockTime);
QDateTime DateTimeToClockTime(TDateTime value); // a local-time QDateTime with the same fields

// The one conversion between Unix seconds (the wire's dates) and the TDateTime of the UTC clock time.
// Counted in whole milliseconds, so a date converted here compares equal to the same date converted by
// ClockTimeToDateTime. Both clamp at 2^44 seconds (over half a million years) either way, so no count
// overflows; a value that is not a number counts as ZeroDate.
TDateTime UnixToDateTime(int64_t seconds);
int64_t DateTimeToUnix(TDateTime value); // the TDateTime counted as UTC, rounded to the nearest second

// A program-stamped local time and a wire (UTC clock) time have different bases; convert before comparing.
TDateTime LocalToUtcClock(TDateTime local);
TDateTime UtcClockToLocal(TDateTime utc);

// Compares at millisecond precision, so a date that made a round trip through the archive compares equal.
int CompareDateTime(TDateTime a, TDateTime b);

// The start of the day (midnight) that holds the value.
TDateTime DateOf(TDateTime value);

// The current local time. Tests replace the source with a fixed clock.
namespace Clock {
TDateTime Now();
using Source = std::function<QDateTime()>;
void SetSource(Source source); // an empty source restores the system clock
} // namespace Clock
