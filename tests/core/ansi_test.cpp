// The Windows-1250 conversion.
#include "ansi.h"

#include <gtest/gtest.h>

// All 256 byte values, in order, must decode to one character each and encode back to the
// identical bytes. Every byte of the code page therefore has a mapping, and the decoded text
// counts as representable.
TEST(Ansi, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = FromAnsi(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToAnsi(text), all);
    EXPECT_TRUE(IsAnsiRepresentable(text));
}

TEST(Ansi, PolishLettersTakeTheirCodePageBytes) {
    const QString letters = QString::fromUtf8("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    const QByteArray bytes("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF");
    EXPECT_EQ(ToAnsi(letters), bytes);
    EXPECT_EQ(FromAnsi(bytes), letters);
    EXPECT_EQ(FromAnsi("\x80"), QString::fromUtf8("€"));
}

// Each character with no byte in the code page becomes exactly one '?', and a single such
// character makes the whole text unrepresentable. Empty text encodes to nothing and counts as
// representable.
TEST(Ansi, UnmappableCharactersBecomeQuestionMarks) {
    struct Case {
        const char* utf8;
        const char* ansi;
        bool representable;
    };
    const Case cases[] = {
        {"a日b", "a?b", false},
        {"x😀y", "x?y", false}, // a surrogate pair is one character
        {"ñ", "?", false},     // Latin-1 but not in this code page
        {"Zażółć", "Za\xBF\xF3\xB3\xE6", true},
        {"", "", true},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.utf8);
        EXPECT_EQ(ToAnsi(text), QByteArray(c.ansi)) << c.utf8;
        EXPECT_EQ(IsAnsiRepresentable(text), c.representable) << c.utf8;
    }
    // A lone surrogate is also unmappable and also becomes a single '?'.
    EXPECT_EQ(ToAnsi(QString(QChar(0xD800))), QByteArray("?")); // lone surrogate
}
