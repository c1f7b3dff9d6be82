// The string-conversion binding and the textmill stand-in behind it.
#include "bindresult.h"
#include "exception.h"
#include "exportlist.h"
#include "textmill.h"
#include "textmillexports.h"
#include "textmilllink.h"

#include <gtest/gtest.h>

#include <thread>
#include <type_traits>
#include <vector>

namespace {

const QString StandInPath = QStringLiteral(TAVRINO_BIN_DIR "/libtextmill.so");

// The program's idea of each export's type agrees with what the library declares.
#define CHECK_EXPORT_TYPE(Name, Type) static_assert(std::is_same_v<TextMillLink::Type*, decltype(&::Name)>, #Name);
TEXTMILL_EXPORTS(CHECK_EXPORT_TYPE)
#undef CHECK_EXPORT_TYPE

QString Bind(const QString& path) {
    return BindResult(InitTextMill, path);
}

class TextMillTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Bind(StandInPath), QString()); }
    void TearDown() override { FreeTextMill(); }
};

} // namespace

TEST(TextMillBinding, FailuresNameTheLibrary) {
    EXPECT_EQ(Bind(QStringLiteral("/nonexistent/libtextmill.so")), QStringLiteral("Cannot initialize libtextmill.so"));
    EXPECT_FALSE(TextMillBound());
    // An export the program never calls is still required.
    EXPECT_EQ(Bind(QStringLiteral(CORE_FIXTURE_DIR "/libtextmill_missing_one.so")),
              QStringLiteral("Cannot initialize libtextmill.so"));
    EXPECT_FALSE(TextMillBound());
    EXPECT_EQ(TextMillLink::TextMill_UTF8ToUnicode, nullptr);
}

TEST(TextMillBinding, UnboundWrappersThrowForTextAndAnswerEmptyInputs) {
    FreeTextMill();
    EXPECT_THROW(UnicodeToUTF8_2(u"a"), Exception);
    EXPECT_EQ(UnicodeToUTF8_2(u""), QByteArray());
    EXPECT_EQ(FilterEntitiesOut_2(u""), QString());
}

TEST(TextMillBinding, StandInExportsExactlyTheBoundNames) {
    QStringList names;
#define NAME(Name, Type) names.append(QStringLiteral(#Name));
    TEXTMILL_EXPORTS(NAME)
#undef NAME
    names.sort();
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
    const char* samples[] = {"plain ASCII", "Zażółć gęślą jaźń", "€ – „cytat”", "emoji 😀 and 𝄞", "日本語"};
    for (const char* sample : samples) {
        const QString text = QString::fromUtf8(sample);
        EXPECT_EQ(UTF8ToUnicode_2(sample), text) << sample;
        EXPECT_EQ(UnicodeToUTF8_2(text), QByteArray(sample)) << sample;
    }
}

TEST_F(TextMillTest, WorstCaseTextsFitTheWrappersBuffers) {
    const QString polish(1000, QChar(0x0105));
    EXPECT_EQ(UnicodeToUTF8_2(polish).size(), 2000);
    const QString emoji = QString::fromUtf8("😀").repeated(500);
    EXPECT_EQ(UnicodeToUTF8_2(emoji), emoji.toUtf8());
    const QString cjk(700, QChar(0x65E5));
    EXPECT_EQ(UnicodeToUTF8_2(cjk).size(), 2100);
    const QString quotes(300, QChar(u'"'));
    EXPECT_EQ(FilterEntitiesIn_2(quotes), QStringLiteral("&quot;").repeated(300));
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
        EXPECT_EQ(result, c.expected) << c.input.toHex().constData();
    }
    EXPECT_EQ(UnicodeToUTF8_2(QString(QChar(0xD800)) + u'x'), QByteArray("\xEF\xBF\xBDx"));
}

// Each buffer size from 1 to one past the full length: nothing is written past the size, and the result is
// the longest prefix of whole characters that fits.
TEST_F(TextMillTest, NeverWritesPastTheBufferNorSplitsACharacter) {
    const QString text = QString::fromUtf8("aą😀<&b");
    const QByteArray utf8 = text.toUtf8();
    const std::vector<int> utf8Ends = {0, 1, 3, 7, 8, 9, 10}; // byte offsets of character ends
    for (int32_t size = 1; size <= utf8.size() + 1; ++size) {
        std::vector<char> buffer(size + 8, '#');
        char* out = buffer.data();
        TextMillLink::TextMill_UnicodeToUTF8(reinterpret_cast<const char16_t*>(text.utf16()), &out, size);
        const int length = static_cast<int>(strnlen(buffer.data(), size));
        ASSERT_LT(length, size);
        int expected = 0;
        for (int end : utf8Ends)
            if (end < size)
                expected = end;
        EXPECT_EQ(length, expected) << "size " << size;
        for (int i = size; i < size + 8; ++i)
            ASSERT_EQ(buffer[i], '#') << "size " << size;
    }
    const QString escaped = QStringLiteral("a&lt;&amp;");
    for (int32_t size = 1; size <= 12; ++size) {
        std::vector<char16_t> buffer(size + 8, u'#');
        char16_t* out = buffer.data();
        TextMillLink::TextMill_FilterEntitiesIn(u"a<&", &out, size, 0);
        const QString result = QString::fromUtf16(buffer.data());
        EXPECT_TRUE(escaped.startsWith(result)) << "size " << size;
        EXPECT_TRUE(result.isEmpty() || result == u"a" || result == u"a&lt;" || result == escaped) << "size " << size;
        for (int i = size; i < size + 8; ++i)
            ASSERT_EQ(buffer[i], u'#') << "size " << size;
    }
    std::vector<char16_t> two(2 + 4, u'#');
    char16_t* out = two.data();
    TextMillLink::TextMill_UTF8ToUnicode("\xF0\x9F\x98\x80", &out, 2); // a pair needs 3 places with the terminator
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
    for (const Case& c : cases)
        EXPECT_EQ(FilterEntitiesOut_2(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
    EXPECT_EQ(FilterEntitiesOut_2(u""), QString());
}

TEST_F(TextMillTest, EntitiesInEscapesMarkupAndReadsBackTheSame) {
    EXPECT_EQ(FilterEntitiesIn_2(u"<a href=\"x\">Tom & Jerry's</a>"),
              QStringLiteral("&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s&lt;/a&gt;"));
    EXPECT_EQ(FilterEntitiesIn_2(u""), QString());
    const char* samples[] = {"a & b", "&amp;", "<script>'\"</script>", "Zażółć 😀", "&#65;"};
    for (const char* sample : samples) {
        const QString text = QString::fromUtf8(sample);
        EXPECT_EQ(FilterEntitiesOut_2(FilterEntitiesIn_2(text)), text) << sample;
    }
}

TEST_F(TextMillTest, ResultsAreCutAtTheFirstNul) {
    EXPECT_EQ(UnicodeToUTF8_2(QStringView(u"ab\0cd", 5)), QByteArray("ab"));
    EXPECT_EQ(UTF8ToUnicode_2(QByteArrayView("ab\0cd", 5)), QStringLiteral("ab"));
}

TEST_F(TextMillTest, ConvertsOnSeveralThreadsAtOnce) {
    const QString text = QString::fromUtf8("Zażółć &amp; 😀 ").repeated(50);
    std::vector<std::thread> threads;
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
