/*
 * Backs the shared test helpers. A global gtest environment loads the string library once before
 * any test. Json parses text with jansson and fails the test on bad input. Date converts
 * wall-clock fields, SetTimeZone switches the process zone, and FixedClock replaces the program
 * clock's source while it lives.
 */
#include "dataspacetesting.h"

#include "textmilllink.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace dataspacetesting {

namespace {
// JSON texts pass through the string library, as in the program.
class TextMillEnvironment : public ::testing::Environment {
public:
    void SetUp() override { InitTextMill(QStringLiteral(TAVRINO_BIN_DIR "/libtextmill.so")); }
};
// gtest takes ownership of the environment, and registering it at static initialisation makes its
// SetUp run before the first test.
const auto* const Environment = ::testing::AddGlobalTestEnvironment(new TextMillEnvironment);
} // namespace

JsonPtr Json(const char* Text) {
    json_error_t error;
    // JSON_DECODE_ANY accepts bare scalars such as null, 5 or "x", which several cases feed as
    // answers.
    JsonPtr value(json_loads(Text, JSON_DECODE_ANY, &error));
    EXPECT_TRUE(value) << error.text << " in " << Text;
    return value;
}

TDateTime Date(int Year, int Month, int Day, int Hour, int Minute, int Second) {
    return ClockTimeToDateTime(QDateTime(QDate(Year, Month, Day), QTime(Hour, Minute, Second)));
}

void SetTimeZone(const char* Zone) {
    setenv("TZ", Zone, 1);
    // tzset makes the C library reread TZ, so later local-time conversions use the new zone.
    tzset();
}

FixedClock::FixedClock(const QDateTime& Now) {
    // Now is captured by value, so the clock keeps returning that moment after the argument is
    // gone.
    Clock::SetSource([Now] { return Now; });
}

FixedClock::~FixedClock() {
    Clock::SetSource({});
}

} // namespace dataspacetesting
