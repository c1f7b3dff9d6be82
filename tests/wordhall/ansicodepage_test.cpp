// The library's Windows-1250 converter.
#include "ansicodepage.h"

#include <gtest/gtest.h>

namespace {

// Round trip of the eighteen Polish letters, capitals first. Encoding must give exactly the listed
// single bytes, and decoding those bytes must give back the same string.
TEST(AnsiCodePageTest, PolishLettersRoundTrip) {
    const QString polish = u"ĄĆĘŁŃÓŚŹŻąćęłńóśźż"_qs;
    const QByteArray bytes = Languages::ToAnsi(polish);
    EXPECT_EQ(bytes, "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF");
    EXPECT_EQ(Languages::FromAnsi(bytes), polish);
}

// The loop starts at 1, so the zero byte is not part of the check. The check passes only if every
// other byte decodes to a character that encodes back to that same byte.
TEST(AnsiCodePageTest, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(Languages::ToAnsi(Languages::FromAnsi(all)), all);
}

// A CJK character and a character outside the BMP, which is one surrogate pair, each become a
// single question mark. The euro sign is in the code page, so it maps to its own byte.
TEST(AnsiCodePageTest, UnmappableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(Languages::ToAnsi(u"a\u4E2Db"_qs), "a?b");
    EXPECT_EQ(Languages::ToAnsi(QString::fromUcs4(U"x\U0001F600y")), "x?y");
    EXPECT_EQ(Languages::ToAnsi(u"€"_qs), "\x80");
}

TEST(AnsiCodePageTest, NamesMatchInTheCodePagesLowerCase) {
    EXPECT_TRUE(Languages::NamesMatch("HeAd", "head"));
    EXPECT_TRUE(Languages::NamesMatch("\xA3\xD3"
                                      "D\x8F",
                                      "\xB3\xF3"
                                      "d\x9F"));
    EXPECT_FALSE(Languages::NamesMatch("abc", "abd"));
    EXPECT_FALSE(Languages::NamesMatch("ab", "abc"));
    EXPECT_EQ(Languages::LowerAnsi("A\xA5Z"), "a\xB9z");
    // Null input pointers give an empty QString rather than failing.
    EXPECT_EQ(Languages::TextFromAnsi(nullptr), QString());
    EXPECT_EQ(Languages::TextFromUtf16(nullptr), QString());
}

} // namespace
