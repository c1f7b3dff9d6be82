/*
 * Each getter looks its key up, using a null member when the object itself is null, and hands the
 * member to a converter. Strings are decoded from UTF-8 and then fitted to the archive, and dates
 * are read as integer Unix seconds.
 */
#include "jsonfields.h"

#include "archivestream.h"
#include "textmilllink.h"

#include <algorithm>

namespace Xovdataspace {

QString JsonStringValue(const json_t* Value) {
    if (!json_is_string(Value))
        return {};
    // The byte length is passed explicitly, so a string with an embedded NUL keeps all its bytes.
    const QByteArrayView utf8(json_string_value(Value), qsizetype(json_string_length(Value)));
    return FitArchiveText(UTF8ToUnicode_2(utf8));
}

QString JsonGetString(const json_t* Object, const char* Key) {
    return JsonStringValue(Object ? json_object_get(Object, Key) : nullptr);
}

QString JsonGetFilteredString(const json_t* Object, const char* Key) {
    return FilterEntitiesOut_2(JsonGetString(Object, Key));
}

int64_t JsonGetInteger(const json_t* Object, const char* Key) {
    const json_t* member = Object ? json_object_get(Object, Key) : nullptr;
    return json_is_integer(member) ? int64_t(json_integer_value(member)) : 0;
}

TDateTime UnixSecondsToDate(int64_t Seconds) {
    // A 0 from the wire means no date, so it maps to ZeroDate rather than to 1970-01-01.
    return Seconds == 0 ? ZeroDate : UnixToDateTime(Seconds);
}

TDateTime JsonGetDateTime(const json_t* Object, const char* Key) {
    return UnixSecondsToDate(JsonGetInteger(Object, Key));
}

} // namespace Xovdataspace
