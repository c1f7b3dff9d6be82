// JSON field readers and the string array.
#include "dataspacetesting.h"
#include "jsonfields.h"
#include "stringsarray.h"
#include "textmilllink.h"

#include <gtest/gtest.h>

using namespace Xovdataspace;
using namespace dataspacetesting;

// JsonGetInteger returns a value only for a JSON integer. A real such as 12.0, a numeric string, a
// boolean, null, a missing key and a null object all give 0.
TEST(JsonFields, IntegersOnlyFromJsonIntegers) {
    const auto object = Json(R"({"a": 12.0, "b": "12", "c": 4294967297, "d": true, "e": null, "f": -7})");
    EXPECT_EQ(JsonGetInteger(object.get(), "a"), 0);
    EXPECT_EQ(JsonGetInteger(object.get(), "b"), 0);
    // The full 64-bit value comes back: 4294967297 is 2^32 + 1, which is past the 32-bit range.
    EXPECT_EQ(JsonGetInteger(object.get(), "c"), 4294967297LL);
    // A caller that keeps only 32 bits gets 1, the low word of 2^32 + 1, so narrowing is left to
    // the caller and not done by the reader.
    EXPECT_EQ(uint32_t(JsonGetInteger(object.get(), "c")), 1u);
    EXPECT_EQ(JsonGetInteger(object.get(), "d"), 0);
    EXPECT_EQ(JsonGetInteger(object.get(), "e"), 0);
    EXPECT_EQ(JsonGetInteger(object.get(), "f"), -7);
    EXPECT_EQ(JsonGetInteger(object.get(), "missing"), 0);
    EXPECT_EQ(JsonGetInteger(nullptr, "a"), 0);
}

// Seconds since the Unix epoch are read as a day count: 86400 seconds reads as 25570.0. Zero, a
// missing key and a numeric string all read as ZeroDate.
TEST(JsonFields, DatesAreUtcClockTimes) {
    const auto object = Json(R"({"zero": 0, "day": 86400, "late": 1700000000, "text": "86400"})");
    EXPECT_EQ(JsonGetDateTime(object.get(), "zero"), ZeroDate);
    EXPECT_EQ(JsonGetDateTime(object.get(), "day"), 25570.0);
    EXPECT_EQ(JsonGetDateTime(object.get(), "missing"), ZeroDate);
    EXPECT_EQ(JsonGetDateTime(object.get(), "text"), ZeroDate);
    // The same value as the program's other conversion, whatever the local zone.
    EXPECT_EQ(CompareDateTime(JsonGetDateTime(object.get(), "late"), UnixToDateTime(1700000000)), 0);
    // Converting back gives the same seconds, so no local zone offset is added on the way in.
    EXPECT_EQ(DateTimeToUnix(JsonGetDateTime(object.get(), "late")), 1700000000);
}

// Only JSON strings give text. Null, a number, a missing key and a null object give an empty
// QString.
TEST(JsonFields, StringsOnlyFromJsonStrings) {
    const auto object = Json(R"({"name": null, "num": 5, "pl": "Zażółć gęślą jaźń", "ent": "A &amp; B"})");
    EXPECT_EQ(JsonGetString(object.get(), "name"), QString());
    EXPECT_EQ(JsonGetString(object.get(), "num"), QString());
    EXPECT_EQ(JsonGetString(object.get(), "missing"), QString());
    EXPECT_EQ(JsonGetString(nullptr, "pl"), QString());
    EXPECT_EQ(JsonGetString(object.get(), "pl"), QStringLiteral("Zażółć gęślą jaźń"));
    // The plain reader keeps entities as written; only the filtered reader on the next line turns
    // "&amp;" into "&".
    EXPECT_EQ(JsonGetString(object.get(), "ent"), QStringLiteral("A &amp; B"));
    EXPECT_EQ(JsonGetFilteredString(object.get(), "ent"), QStringLiteral("A & B"));
}

// Texts that skip the string library (plain ASCII, nothing to filter) read as those that go through it.
TEST(JsonFields, TextsReadAsTheStringLibraryReadsThem) {
    // The list mixes several kinds of text so that each path through the readers meets one: plain
    // ASCII, entities and non-ASCII letters. It also has a JSON escape (the doubled backslash
    // leaves \t in the JSON, which is read as a tab), numeric entities, a lone ampersand and an
    // empty text.
    const char* texts[] = {
        "https://example.test/d/101?a=1&b=2",
        "A &amp; B",
        "&lt;b&gt;",
        "Łódź &amp; okolice",
        "Zażółć",
        "tab\\there",
        "&#321;&oacute;d&#378;",
        "x & y",
        "",
    };
    for (const char* text : texts) {
        // None of the texts holds a quote mark, so pasting them between quotes gives valid JSON.
        const auto object = Json(("{\"s\": \"" + QByteArray(text) + "\"}").constData());
        const json_t* value = json_object_get(object.get(), "s");
        // The reference goes through the string library using the length jansson reports, not a
        // search for a terminating zero.
        const QString converted = UTF8ToUnicode_2(QByteArrayView(json_string_value(value), json_string_length(value)));
        EXPECT_EQ(JsonGetString(object.get(), "s"), converted) << text;
        // The filtered reader must match filtering of the converted text, so entity handling
        // agrees on both paths.
        EXPECT_EQ(JsonGetFilteredString(object.get(), "s"), FilterEntitiesOut_2(converted)) << text;
    }
}

TEST(JsonFields, OverlongStringsAreFittedOnEntry) {
    // The text is 10 characters over the limit; reading cuts it to exactly MaxArchiveTextLength,
    // so an oversized value never reaches the archive.
    QByteArray text = "{\"s\": \"" + QByteArray(MaxArchiveTextLength + 10, 'a') + "\"}";
    const auto object = Json(text.constData());
    EXPECT_EQ(JsonGetString(object.get(), "s").size(), MaxArchiveTextLength);
}

// Non-string elements (the number and the null) still take a slot as an empty string, so indexes
// follow the JSON array: 4 elements in, Count 4 out.
TEST(StringsArray, LoadsEveryElementInOrder) {
    const auto object = Json(R"({"fields": [1, "a", null, "ą"], "notarray": "x"})");
    TStringsArray fields;
    fields.LoadFromJson(json_object_get(object.get(), "fields"));
    ASSERT_EQ(fields.Count(), 4);
    EXPECT_EQ(fields.Get(0), QString());
    EXPECT_EQ(fields.Get(1), QStringLiteral("a"));
    EXPECT_EQ(fields.Get(2), QString());
    EXPECT_EQ(fields.Get(3), QStringLiteral("ą"));

    // json_object_get returns NULL for a missing key, and loading NULL clears the array instead of
    // keeping the earlier four elements.
    fields.LoadFromJson(json_object_get(object.get(), "missing"));
    EXPECT_EQ(fields.Count(), 0);
    // An element is added first so that the next load proves a non-array value also clears, rather
    // than merely leaving an empty array empty.
    fields.Add(QStringLiteral("x"));
    fields.LoadFromJson(json_object_get(object.get(), "notarray"));
    EXPECT_EQ(fields.Count(), 0);
}

// An empty string is saved and read back as an empty element, which keeps Count at 2.
TEST(StringsArray, RoundTripsThroughTheArchive) {
    TStringsArray fields;
    fields.Add(QStringLiteral("tytuł"));
    fields.Add(QString());
    TArchiveWriter writer;
    fields.SaveToStream(writer);
    const QByteArray bytes = writer.TakeBytes();
    TStringsArray loaded;
    // This "old" element must be replaced by the stream's contents, not followed by them.
    loaded.Add(QStringLiteral("old"));
    TArchiveReader reader(bytes);
    loaded.LoadFromStream(reader);
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Get(0), QStringLiteral("tytuł"));
    EXPECT_EQ(loaded.Get(1), QString());
}

TEST(StringsArray, AssignCopiesExactlyAndToItselfChangesNothing) {
    TStringsArray source, target;
    source.Add(QStringLiteral("a"));
    source.Add(QStringLiteral("b"));
    target.Add(QStringLiteral("z"));
    // Assign replaces the target's one element with the source's two rather than appending them.
    target.Assign(&source);
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(target.Get(1), QStringLiteral("b"));
    // Assigning to itself must not clear the array before copying from it.
    target.Assign(&target);
    EXPECT_EQ(target.Count(), 2);
    // Changing the target leaves the source at "a", so the two arrays do not share elements after
    // Assign.
    target.Set(0, QStringLiteral("c"));
    EXPECT_EQ(source.Get(0), QStringLiteral("a"));
}
