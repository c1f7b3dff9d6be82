// The string-conversion binding and the textmill stand-in behind it.
#include "bindresult.h"
#include "exception.h"
#include "exportlist.h"
#include "textmill.h"
#include "textmillexports.h"
#include "textmilllink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <type_traits>
#include <vector>

namespace {

const QString StandInPath = QStringLiteral(TAVRINO_BIN_DIR "/libtextmill.so");

// The program's idea of each export's type agrees with what the library declares.
#define CHECK_EXPORT_TYPE(Name, Type) static_assert(std::is_same_v<TextMillLink::Type*, decltype(&::Name)>, #Name);
// For each export the list macro gives a name and a TextMillLink type; decltype(&::Name) is the
// type of the function declared at global scope, so any mismatch in parameters or result stops the
// build before anything is loaded.
TEXTMILL_EXPORTS(CHECK_EXPORT_TYPE)
#undef CHECK_EXPORT_TYPE

QString Bind(const QString& path) {
    // An empty string means the library is bound; on failure the text is the message, which names
    // only the file and never the folder searched.
    return BindResult(InitTextMill, path);
}

class TextMillTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Bind(StandInPath), QString()); }
    // Unbinds after each test, so the plain TEST cases cannot assume a state left by a fixture
    // test.
    void TearDown() override { FreeTextMill(); }
};

} // namespace

TEST(TextMillBinding, FailuresNameTheLibrary) {
    EXPECT_EQ(Bind(QStringLiteral("/nonexistent/libtextmill.so")), QStringLiteral("Cannot initialize libtextmill.so"));
    EXPECT_FALSE(TextMillBound());
    // An export the program never calls is still required.
    EXPECT_EQ(Bind(QStringLiteral(CORE_FIXTURE_DIR "/libtextmill_missing_one.so")),
              QStringLiteral("Cannot initialize libtextmill.so"));
    // A library that lacks one export leaves nothing bound: TextMillBound is false and the
    // pointers stay null, so a partial bind is never usable.
    EXPECT_FALSE(TextMillBound());
    EXPECT_EQ(TextMillLink::TextMill_UTF8ToUnicode, nullptr);
}

TEST(TextMillBinding, UnboundWrappersThrowForTextAndAnswerEmptyInputs) {
    // Unbinds first, because this test must see the unbound wrappers whatever ran before it.
    FreeTextMill();
    EXPECT_THROW(UnicodeToUTF8_2(u"a"), Exception);
    // Empty input answers empty without calling the library, so only non-empty text reaches the
    // unbound-library check and throws.
    EXPECT_EQ(UnicodeToUTF8_2(u""), QByteArray());
    EXPECT_EQ(FilterEntitiesOut_2(u""), QString());
}

TEST(TextMillBinding, StandInExportsExactlyTheBoundNames) {
    QStringList names;
#define NAME(Name, Type) names.append(QStringLiteral(#Name));
    TEXTMILL_EXPORTS(NAME)
#undef NAME
    names.sort();
    // An empty list stands for nm being unavailable, and the test is skipped instead of failing.
    const QStringList exported = ExportedNames(StandInPath);
    if (exported.isEmpty())
        GTEST_SKIP() << "nm is not available";
    EXPECT_EQ(names.size(), 18);
    EXPECT_EQ(exported, names);
}

TEST_F(TextMillTest, BindsEveryExport) {
    EXPECT_TRUE(TextMillBound());
#define CHECK_BOUND(Name, Type) EXPECT_NE(TextMillLink::Name, nullptr) << #Name;
    TEXTMILL_EXPORTS(CHECK_BOUND)
#undef CHECK_BOUND
}

TEST_F(TextMillTest, Utf8RoundTrip) {
    // The samples take 1, 2, 3 and 4 UTF-8 bytes per character; the 4-byte ones are surrogate
    // pairs in UTF-16.
    const char* samples[] = {"plain ASCII", "Zażółć gęślą jaźń", "€ – „cytat”", "emoji 😀 and 𝄞", "日本語"};
    for (const char* sample : samples) {
        const QString text = QString::fromUtf8(sample);
        EXPECT_EQ(UTF8ToUnicode_2(sample), text) << sample;
        EXPECT_EQ(UnicodeToUTF8_2(text), QByteArray(sample)) << sample;
    }
}

TEST_F(TextMillTest, WorstCaseTextsFitTheWrappersBuffers) {
    // Each case is the largest output per input unit for its direction: 1000 × U+0105 is 2 bytes
    // each, 2000 bytes.
    const QString polish(1000, QChar(0x0105));
    EXPECT_EQ(UnicodeToUTF8_2(polish).size(), 2000);
    // 500 emoji are 1000 UTF-16 units and 2000 bytes, 4 bytes per pair.
    const QString emoji = QString::fromUtf8("😀").repeated(500);
    EXPECT_EQ(UnicodeToUTF8_2(emoji), emoji.toUtf8());
    // 700 CJK units at 3 bytes each give 2100 bytes, the largest ratio of bytes to UTF-16 units.
    const QString cjk(700, QChar(0x65E5));
    EXPECT_EQ(UnicodeToUTF8_2(cjk).size(), 2100);
    const QString quotes(300, QChar(u'"'));
    // Each quote grows to six characters: 300 become 1800.
    EXPECT_EQ(FilterEntitiesIn_2(quotes), QStringLiteral("&quot;").repeated(300));
    // Each of the 900 invalid bytes gives one U+FFFD, so the output has as many units as the input
    // has bytes.
    EXPECT_EQ(UTF8ToUnicode_2(QByteArray(900, '\xFF')), QString(900, QChar(0xFFFD)));
}

TEST_F(TextMillTest, InvalidUtf8BecomesReplacementCharacters) {
    struct Case {
        QByteArray input;
        QString expected;
    };
    const QChar r(0xFFFD);
    const Case cases[] = {
        {"a\xC3", QStringLiteral("a") + r},  // cut sequence at the end
        {"\xE2\x82z", QString(2, r) + u'z'}, // cut sequence in the middle: one per byte
        {"\xC0\xAF", QString(2, r)},         // overlong form
        {"\xED\xA0\x80", QString(3, r)},     // encoded surrogate
        {"ok\xFF", QStringLiteral("ok") + r},
    };
    for (const Case& c : cases) {
        const QString result = UTF8ToUnicode_2(c.input);
        // The input is printed as hex because its bytes are not printable.
        EXPECT_EQ(result, c.expected) << c.input.toHex().constData();
    }
    // A lone high surrogate becomes U+FFFD, encoded as the three bytes EF BF BD, and the following
    // 'x' is kept.
    EXPECT_EQ(UnicodeToUTF8_2(QString(QChar(0xD800)) + u'x'), QByteArray("\xEF\xBF\xBDx"));
}

// Each buffer size from 1 to one past the full length: nothing is written past the size, and the result is
// the longest prefix of whole characters that fits.
TEST_F(TextMillTest, NeverWritesPastTheBufferNorSplitsACharacter) {
    // In UTF-8 the characters take 1, 2, 4, 1, 1 and 1 bytes, 10 in all, which gives the character
    // ends listed below.
    const QString text = QString::fromUtf8("aą😀<&b");
    const QByteArray utf8 = text.toUtf8();
    const std::vector<int> utf8Ends = {0, 1, 3, 7, 8, 9, 10}; // byte offsets of character ends
    // Sizes run from 1 to 11; eight '#' guard bytes follow each size to catch writes past it.
    for (int32_t size = 1; size <= utf8.size() + 1; ++size) {
        std::vector<char> buffer(size + 8, '#');
        char* out = buffer.data();
        // The raw export is called directly, so the size given here is exactly what the library
        // may fill, terminator included.
        TextMillLink::TextMill_UnicodeToUTF8(reinterpret_cast<const char16_t*>(text.utf16()), &out, size);
        const int length = static_cast<int>(strnlen(buffer.data(), size));
        // The terminator must lie inside the size, so a fitted text is at most size - 1 bytes.
        ASSERT_LT(length, size);
        int expected = 0;
        // The expected length is the last character end below the size. For size 7 that is 3,
        // since the emoji would end at 7 and leave no room for the terminator; for size 8 it is 7.
        for (int end : utf8Ends)
            if (end < size)
                expected = end;
        EXPECT_EQ(length, expected) << "size " << size;
        for (int i = size; i < size + 8; ++i)
            ASSERT_EQ(buffer[i], '#') << "size " << size;
    }
    const QString escaped = QStringLiteral("a&lt;&amp;");
    // "a&lt;&amp;" is 10 characters; sizes 1 to 12 step across every entity boundary.
    for (int32_t size = 1; size <= 12; ++size) {
        std::vector<char16_t> buffer(size + 8, u'#');
        char16_t* out = buffer.data();
        TextMillLink::TextMill_FilterEntitiesIn(u"a<&", &out, size, 0);
        const QString result = QString::fromUtf16(buffer.data());
        EXPECT_TRUE(escaped.startsWith(result)) << "size " << size;
        // Only whole entities may appear. Size 6 gives "a&lt;" (5 plus the terminator), sizes 6 to
        // 10 keep "a&lt;" because "&amp;" needs 11 places, and sizes 11 and 12 give the full text.
        EXPECT_TRUE(result.isEmpty() || result == u"a" || result == u"a&lt;" || result == escaped) << "size " << size;
        for (int i = size; i < size + 8; ++i)
            ASSERT_EQ(buffer[i], u'#') << "size " << size;
    }
    std::vector<char16_t> two(2 + 4, u'#');
    char16_t* out = two.data();
    TextMillLink::TextMill_UTF8ToUnicode("\xF0\x9F\x98\x80", &out, 2); // a pair needs 3 places with the terminator
    // A surrogate pair that does not fit gives an empty string rather than half a pair, and the
    // unit after the size keeps its guard.
    EXPECT_EQ(two[0], 0);
    EXPECT_EQ(two[2], u'#');
}

TEST_F(TextMillTest, EntitiesOut) {
    struct Case {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"Tom &amp; Jerry", "Tom & Jerry"},
        {"&lt;b&gt; &quot;x&quot; &apos;y&#39;", "<b> \"x\" 'y'"},
        {"&#65;&#x42;&#X43;", "ABC"},
        {"&oacute;&Oacute;&nbsp;&euro;&ndash;&hellip;", "óÓ\u00A0€–…"},
        {"&#x105;&#261;", "ąą"},
        {"&#128512;", "😀"},
        {"&#0;&#x110000;&#xD800;&#99999999999;", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"&unknown; &amp &#; &#x; & ;", "&unknown; &amp &#; &#x; & ;"},
        {"&&lt;", "&<"},
        {"&AMP;", "&AMP;"}, // names are case-sensitive
        {"no entities", "no entities"},
    };
    // Numeric references that are zero, surrogates, above U+10FFFF or too long become U+FFFD;
    // unknown names, a missing ';' and empty numbers stay literal text.
    for (const Case& c : cases)
        EXPECT_EQ(FilterEntitiesOut_2(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
    EXPECT_EQ(FilterEntitiesOut_2(u""), QString());
}

TEST_F(TextMillTest, EntitiesInEscapesMarkupAndReadsBackTheSame) {
    // The apostrophe is written as the numeric &#39;, while quotes use &quot;.
    EXPECT_EQ(FilterEntitiesIn_2(u"<a href=\"x\">Tom & Jerry's</a>"),
              QStringLiteral("&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s&lt;/a&gt;"));
    EXPECT_EQ(FilterEntitiesIn_2(u""), QString());
    const char* samples[] = {"a & b", "&amp;", "<script>'\"</script>", "Zażółć 😀", "&#65;"};
    for (const char* sample : samples) {
        const QString text = QString::fromUtf8(sample);
        // Text that already looks like an entity, such as "&amp;", is escaped again to
        // "&amp;amp;", so reading it back gives the original.
        EXPECT_EQ(FilterEntitiesOut_2(FilterEntitiesIn_2(text)), text) << sample;
    }
}

TEST_F(TextMillTest, ResultsAreCutAtTheFirstNul) {
    // The input is five units with a NUL at index 2; the library sees a terminated string, so only
    // "ab" comes back.
    EXPECT_EQ(UnicodeToUTF8_2(QStringView(u"ab\0cd", 5)), QByteArray("ab"));
    EXPECT_EQ(UTF8ToUnicode_2(QByteArrayView("ab\0cd", 5)), QStringLiteral("ab"));
}

TEST_F(TextMillTest, ConvertsOnSeveralThreadsAtOnce) {
    // Each repetition holds one "&amp;", so decoding makes the text 200 units shorter; a result
    // that is not shorter counts as a failure.
    const QString text = QString::fromUtf8("Zażółć &amp; 😀 ").repeated(50);
    std::vector<std::thread> threads;
    // Each thread counts in its own slot, so the counters need no locking.
    std::vector<int> failures(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                if (UTF8ToUnicode_2(UnicodeToUTF8_2(text)) != text || FilterEntitiesOut_2(text).size() >= text.size())
                    ++failures[t];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int f : failures)
        EXPECT_EQ(f, 0);
}

namespace {

// Fakes put in place of the library's other exports: each answers from what it was given, so a test sees
// exactly what the wrapper handed over.
char* Allocated(const QByteArray& text) {
    // The copy comes from malloc and includes the terminator that QByteArray keeps after its data.
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.constData(), text.size() + 1);
    return copy;
}

char16_t* Allocated(const QString& text) {
    auto* copy = static_cast<char16_t*>(std::malloc((text.size() + 1) * sizeof(char16_t)));
    std::memcpy(copy, text.utf16(), (text.size() + 1) * sizeof(char16_t));
    return copy;
}

QByteArray Sized(int32_t size) {
    // Appended to each fake's answer, so the expected text shows the buffer size the wrapper
    // passed: 256 for CodeToCharset and 0 for the others.
    return "size" + QByteArray::number(size);
}

void FakeCodeToCharset(uint8_t code, char** output, int32_t size) {
    // Writes into the caller's buffer with whitespace around the text; the expected "7/size256"
    // shows that the wrapper trims it.
    std::strcpy(*output, (" \t" + QByteArray::number(code) + "/" + Sized(size) + " \r").constData());
}

void FakeAsciiToUnicode(const char* input, char16_t** output, int32_t size) {
    *output = Allocated(QString::fromLatin1(input) + u'/' + QString::fromLatin1(Sized(size)));
}

void FakeConvertToUnicode(const char* input, uint8_t encoding, char16_t** output, int32_t size) {
    *output = Allocated(QString::fromLatin1(input) + u'/' + QString::number(encoding) + u'/' +
                        QString::fromLatin1(Sized(size)));
}

void FakeUnicodeToAscii(const char16_t* input, char** output, int32_t size) {
    *output = Allocated(QString::fromUtf16(input).toLatin1() + '/' + Sized(size));
}

bool FakeConvertFromUnicode(const char16_t* input, uint8_t encoding, char** output, int32_t size) {
    *output = encoding == 0 ? nullptr : Allocated(QString::fromUtf16(input).toLatin1() + '/' + Sized(size));
    return encoding != 0;
}

void FakeCSVEncodeValues(const char* const* values, int32_t count, char separator, char** output, int32_t size) {
    QByteArrayList list;
    for (int32_t i = 0; i < count; ++i)
        list.append(values[i]);
    *output = Allocated(list.join(separator) + '/' + Sized(size));
}

int32_t FakeCSVDecodeValues(const char* input, int32_t* position, char separator, char*** values) {
    // Reads from *position to the end, splits on the separator, and moves the position to the end
    // of the input.
    const QList<QByteArray> parts = QByteArray(input).mid(*position).split(separator);
    *values = static_cast<char**>(std::malloc(parts.size() * sizeof(char*)));
    for (qsizetype i = 0; i < parts.size(); ++i)
        (*values)[i] = Allocated(parts[i]);
    *position = static_cast<int32_t>(std::strlen(input));
    return static_cast<int32_t>(parts.size());
}

void FakeEncodeHttpPost(const char* input, char** output, int32_t size) {
    *output = Allocated(QByteArray(input) + '/' + Sized(size));
}

int32_t FakeBase64Encode(const uint8_t* input, int32_t length, char** output, int32_t size) {
    const QByteArray text = QByteArray(reinterpret_cast<const char*>(input), length).toBase64();
    // The wrapper must size the buffer for the encoded text plus a terminator; "abc" encodes to
    // "YWJj", size 5.
    EXPECT_EQ(size, text.size() + 1);
    // Only the encoded characters are copied; the returned length tells the wrapper where they
    // end.
    std::memcpy(*output, text.constData(), text.size());
    return static_cast<int32_t>(text.size());
}

int32_t FakeBase64Decode(const char* input, uint8_t** output, int32_t size) {
    const QByteArray data = QByteArray::fromBase64(input);
    EXPECT_EQ(size, static_cast<int32_t>(std::strlen(input)));
    std::memcpy(*output, data.constData(), data.size());
    // Empty input gives -1, which the wrapper turns into an empty result.
    return data.isEmpty() ? -1 : static_cast<int32_t>(data.size());
}

} // namespace

TEST_F(TextMillTest, OtherWrappersHandTheLibraryTheirBuffers) {
    TextMillLink::TextMill_CodeToCharset = FakeCodeToCharset;
    TextMillLink::TextMill_AsciiToUnicode = FakeAsciiToUnicode;
    TextMillLink::TextMill_ConvertToUnicode = FakeConvertToUnicode;
    TextMillLink::TextMill_UnicodeToAscii = FakeUnicodeToAscii;
    TextMillLink::TextMill_ConvertFromUnicode = FakeConvertFromUnicode;
    TextMillLink::TextMill_CSVEncodeValues = FakeCSVEncodeValues;
    TextMillLink::TextMill_CSVDecodeValues = FakeCSVDecodeValues;
    TextMillLink::TextMill_EncodeHttpPost = FakeEncodeHttpPost;
    TextMillLink::TextMill_Base64Encode = FakeBase64Encode;
    TextMillLink::TextMill_Base64Decode = FakeBase64Decode;

    EXPECT_EQ(CodeToCharset(7), QByteArray("7/size256"));
    EXPECT_EQ(AsciiToUnicode("abc"), QStringLiteral("abc/size0"));
    EXPECT_EQ(ConvertToUnicode("abc", 5), QStringLiteral("abc/5/size0"));
    EXPECT_EQ(UnicodeToAscii(QStringLiteral("xyz")), QByteArray("xyz/size0"));
    bool success = false;
    EXPECT_EQ(ConvertFromUnicode(QStringLiteral("q"), 3, success), QByteArray("q/size0"));
    EXPECT_TRUE(success);
    EXPECT_EQ(ConvertFromUnicode(QStringLiteral("q"), 0, success), QByteArray());
    EXPECT_FALSE(success);
    EXPECT_EQ(CSVEncodeValues({"a", "b c", ""}, ';'), QByteArray("a;b c;/size0"));
    EXPECT_EQ(EncodeHttpPost("a b"), QByteArray("a b/size0"));

    int32_t position = 2;
    QByteArrayList values{"stale"};
    // The wrapper joins the lines with CRLF into "x;y\r\nz", 6 bytes; from position 2 there is one
    // value, "y\r\nz", the stale entry is replaced, and the position becomes 6.
    CSVDecodeValues({"x;y", "z"}, position, ';', values);
    EXPECT_EQ(values, QByteArrayList({"y\r\nz"}));
    EXPECT_EQ(position, 6);

    // Lengths 1, 2 and 3 give two, one and no padding characters; the last case carries a NUL and
    // a high byte.
    for (const QByteArray& data : {QByteArray("a"), QByteArray("ab"), QByteArray("abc"), QByteArray("\0\xFF", 2)}) {
        const QByteArray encoded = TextMill_Base64Encode_2(data);
        EXPECT_EQ(encoded, data.toBase64());
        EXPECT_EQ(TextMill_Base64Decode_2(encoded), data);
    }
    EXPECT_EQ(TextMill_Base64Decode_2(""), QByteArray()); // a result of 0 or less
}

// The stand-in does not do these conversions: every wrapper answers empty, and nothing leaks or overruns.
TEST_F(TextMillTest, OtherWrappersOverTheStandInAnswerEmpty) {
    EXPECT_EQ(CharsetToCode("utf-8"), 0);
    EXPECT_EQ(FindCharset("text"), 0);
    EXPECT_EQ(CodeToCharset(1), QByteArray());
    EXPECT_EQ(AsciiToUnicode("a"), QString());
    EXPECT_EQ(ConvertToUnicode("a", 1), QString());
    EXPECT_EQ(UnicodeToAscii(QStringLiteral("a")), QByteArray());
    bool success = true;
    EXPECT_EQ(ConvertFromUnicode(QStringLiteral("a"), 1, success), QByteArray());
    // Success is cleared even though it started true.
    EXPECT_FALSE(success);
    EXPECT_EQ(CSVEncodeValues({"a", "b"}, ','), QByteArray());
    int32_t position = 0;
    QByteArrayList values{"stale"};
    CSVDecodeValues({"a,b"}, position, ',', values);
    EXPECT_TRUE(values.isEmpty());
    EXPECT_EQ(EncodeHttpPost("a b"), QByteArray());
    EXPECT_EQ(TextMill_Base64Encode_2("abc"), QByteArray());
    EXPECT_EQ(TextMill_Base64Decode_2("YWJj"), QByteArray());
    FreeTextMill();
    // Unlike empty text in the string wrappers, these calls throw once the library is unbound.
    EXPECT_THROW(CodeToCharset(1), Exception);
    EXPECT_THROW(EncodeHttpPost("a"), Exception);
}
