// The one conversion between Unix seconds and TDateTime, at its edges.
#include "datetime.h"

#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr int64_t Limit = int64_t(1) << 44;

TDateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return ClockTimeToDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC));
}

} // namespace

TEST(UnixSeconds, WholeSecondsGiveTheUtcClockTimeAndComeBackUnchanged) {
    struct Case {
        int64_t Seconds;
        TDateTime Expected;
    };
    // 0 is 1970 here: only the wire's reader takes it for "no date".
    const Case cases[] = {
        {0, 25569.0},
        {1, Utc(1970, 1, 1, 0, 0, 1)},
        {-1, Utc(1969, 12, 31, 23, 59, 59)},
        {-86400, 25568.0},
        {-2209161600, ZeroDate},
        {-2209161601, Utc(1899, 12, 29, 23, 59, 59)},
        {1700000000, Utc(2023, 11, 14, 22, 13, 20)},
        {4102444800, Utc(2100, 1, 1)},
        {253402300799, Utc(9999, 12, 31, 23, 59, 59)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnixToDateTime(c.Seconds), c.Expected) << c.Seconds;
        EXPECT_EQ(DateTimeToUnix(c.Expected), c.Seconds) << c.Seconds;
    }
}

// At the millisecond first, the precision every date of the program is compared at.
TEST(UnixSeconds, FractionsRoundToTheNearestSecondOnBothSidesOf1970) {
    struct Case {
        double Seconds; // from 1970, with a fraction
        int64_t Expected;
    };
    const Case cases[] = {
        {0.4, 0},
        {0.5, 1},
        {0.6, 1},
        {1.4994, 1},
        {1.4996, 2},
        {-0.4, 0},
        {-0.5, 0},
        {-0.6, -1},
        {-1.5, -1},
        {-1.6, -2},
        {1700000000.7, 1700000001},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateTimeToUnix(25569.0 + c.Seconds / 86400.0), c.Expected) << c.Seconds;
    // A fraction of a day from the program's own clock.
    EXPECT_EQ(DateTimeToUnix(25569.5), 43200);
}

TEST(UnixSeconds, ValuesBeyondAnyDateAreClampedNotOverflowed) {
    EXPECT_EQ(UnixToDateTime(std::numeric_limits<int64_t>::max()), UnixToDateTime(Limit));
    EXPECT_EQ(UnixToDateTime(std::numeric_limits<int64_t>::min()), UnixToDateTime(-Limit));
    EXPECT_EQ(DateTimeToUnix(UnixToDateTime(Limit)), Limit);
    EXPECT_EQ(DateTimeToUnix(std::numeric_limits<double>::infinity()), Limit);
    EXPECT_EQ(DateTimeToUnix(-std::numeric_limits<double>::infinity()), -Limit);
    EXPECT_EQ(DateTimeToUnix(1e300), Limit);
    EXPECT_EQ(DateTimeToUnix(std::nan("")), DateTimeToUnix(ZeroDate));
}
