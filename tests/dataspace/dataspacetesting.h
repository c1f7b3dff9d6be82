// Shared helpers of the data-space tests: JSON from text, a fixed clock and a fixed time zone.
#pragma once

#include "datetime.h"

#include <QDateTime>
#include <QString>
#include <jansson.h>
#include <memory>

namespace dataspacetesting {

struct JsonDeleter {
    void operator()(json_t* value) const { json_decref(value); }
};
using JsonPtr = std::unique_ptr<json_t, JsonDeleter>;

// Parses the text; fails the test when it is not JSON.
JsonPtr Json(const char* Text);

// A TDateTime of the given wall-clock fields.
TDateTime Date(int Year, int Month, int Day, int Hour = 0, int Minute = 0, int Second = 0);

// Pins the process's time zone (each test case runs in a process of its own).
void SetTimeZone(const char* Zone);

// The clock of the program reads this local time until the guard ends.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& Now);
    ~FixedClock();
};

} // namespace dataspacetesting
