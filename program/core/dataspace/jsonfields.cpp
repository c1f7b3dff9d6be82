#include "jsonfields.h"

#include "archivestream.h"
#include "textmilllink.h"

#include <algorithm>
#include <cstring>

namespace Xovdataspace {

QString JsonStringValue(const json_t* Value) {
    if (!json_is_string(Value))
        return {};
    const QByteArrayView utf8(json_string_value(Value), qsizetype(json_string_length(Value)));
    // Plain ASCII (addresses, numbers, codes) reads the same in every conversion; it needs no library call.
    // A NUL ends the text as the library's conversion ends it.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80 && c != 0; }))
        return FitArchiveText(QString::fromLatin1(utf8));
    return FitArchiveText(UTF8ToUnicode_2(utf8));
}

QString JsonGetString(const json_t* Object, const char* Key) {
    return JsonStringValue(Object ? json_object_get(Object, Key) : nullptr);
}

QString JsonGetFilteredString(const json_t* Object, const char* Key) {
    const json_t* value = Object ? json_object_get(Object, Key) : nullptr;
    QString text = JsonStringValue(value);
    // Every entity starts with "&": a text without one has nothing to filter, and most have none.
    if (!json_is_string(value) || !std::memchr(json_string_value(value), '&', json_string_length(value)))
        return text;
    return FilterEntitiesOut_2(text);
}

int64_t JsonGetInteger(const json_t* Object, const char* Key) {
    const json_t* member = Object ? json_object_get(Object, Key) : nullptr;
    return json_is_integer(member) ? int64_t(json_integer_value(member)) : 0;
}

TDateTime UnixSecondsToDate(int64_t Seconds) {
    return Seconds == 0 ? ZeroDate : UnixToDateTime(Seconds);
}

TDateTime JsonGetDateTime(const json_t* Object, const char* Key) {
    return UnixSecondsToDate(JsonGetInteger(Object, Key));
}

} // namespace Xovdataspace
