// Readers of one member of a web-service JSON object. They never fail: a missing or mistyped member
// gives the empty text, 0 or ZeroDate.
#pragma once

#include "datetime.h"

#include <QString>
#include <cstdint>
#include <jansson.h>

namespace Xovdataspace {

QString JsonGetString(const json_t* Object, const char* Key);
int64_t JsonGetInteger(const json_t* Object, const char* Key);
TDateTime JsonGetDateTime(const json_t* Object, const char* Key);

// JsonGetString with the HTML character entities replaced by the characters they stand for.
QString JsonGetFilteredString(const json_t* Object, const char* Key);

// A JSON string value converted from UTF-8 and fitted to the archive's text limit; anything else
// gives the empty text.
QString JsonStringValue(const json_t* Value);

// Wire seconds to the TDateTime of the UTC clock time; 0 stays ZeroDate.
TDateTime UnixSecondsToDate(int64_t Seconds);

} // namespace Xovdataspace
