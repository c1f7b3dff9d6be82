// Owning handle of a Jansson value, so that every early return of the service releases what it built.
#pragma once

#include <jansson.h>
#include <memory>
#include <string>

struct JsonRelease {
    void operator()(json_t* Value) const { json_decref(Value); }
};
using JsonPtr = std::unique_ptr<json_t, JsonRelease>;

// Compact JSON text of any value (strings keep their quotes); empty for null.
inline std::string JsonText(const json_t* Value) {
    if (!Value)
        return {};
    char* Text = json_dumps(Value, JSON_COMPACT | JSON_ENCODE_ANY);
    std::string Result = Text ? Text : "";
    free(Text);
    return Result;
}

// The object's string member, or empty when it is missing or not a string.
inline std::string JsonString(const json_t* Object, const char* Key) {
    const json_t* Member = json_object_get(Object, Key);
    return json_is_string(Member) ? std::string(json_string_value(Member), json_string_length(Member)) : std::string();
}

// Parses a JSON text; null when it is not valid JSON.
inline JsonPtr JsonParse(const std::string& Text) {
    return JsonPtr(json_loadb(Text.data(), Text.size(), JSON_DECODE_ANY, nullptr));
}
