// The copy-out rule at small buffer sizes, wide and narrow.
#include "copyout.h"

#include "wordhalltestsupport.h"

#include <gtest/gtest.h>

using namespace WordhallTest;

namespace {

struct CopyCase {
    uint32_t size;
    QString expected; // "untouched" when nothing may be written
};

class WideCopyTest : public ::testing::TestWithParam<CopyCase> {};

// The buffer is prefilled with '#', so size 0 must leave it unchanged. Otherwise at most size
// minus one UTF-16 units are written, plus a terminator: size 4 gives "Łód" and size 7 fits all
// six letters.
TEST_P(WideCopyTest, CopiesAtMostSizeMinusOneUnits) {
    ASSERT_TRUE(LoadText(ShellHead + QString::fromUtf16(u"[Main]\r\nWord=Łódźka\r\n").toUtf8()));
    std::vector<char16_t> buffer(16, u'#');
    ASSERT_TRUE(WHL_GetStringW("Main", "Word", nullptr, 0, buffer.data(), GetParam().size));
    if (GetParam().expected == u"untouched")
        EXPECT_EQ(buffer[0], u'#');
    else
        EXPECT_EQ(QString::fromUtf16(buffer.data()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WideCopyTest,
                         ::testing::Values(CopyCase{0, u"untouched"_qs}, CopyCase{1, QString()}, CopyCase{4, u"Łód"_qs},
                                           CopyCase{6, u"Łódźk"_qs}, CopyCase{7, u"Łódźka"_qs},
                                           CopyCase{16, u"Łódźka"_qs}),
                         [](const auto& info) { return "size" + std::to_string(info.param.size); });

// The narrow copy counts bytes of the code page, one per letter here. Size 4 therefore holds three
// letters and the terminator, and the fifth byte keeps its '#'.
TEST(CopyOutTest, NarrowCountsBytesOfTheCodePage) {
    ASSERT_TRUE(LoadText(ShellHead + QString::fromUtf16(u"[Main]\r\nWord=Łódźka\r\n").toUtf8()));
    char buffer[8] = "#######";
    ASSERT_TRUE(WHL_GetString("Main", "Word", nullptr, 0, buffer, 4));
    EXPECT_EQ(QByteArray(buffer), Narrow(u"Łód"_qs));
    EXPECT_EQ(buffer[4], '#');
}

// The emoji takes two UTF-16 units, at positions 2 and 3. Size 4 leaves room for three units,
// which would split the pair, so only "ab" is written. Size 5 fits both halves.
TEST(CopyOutTest, NeverCutsASurrogatePair) {
    const QString text = u"ab"_qs + QString::fromUcs4(U"\U0001F600") + u"c"_qs;
    char16_t buffer[8];
    Languages::CopyOutW(text, buffer, 4);
    EXPECT_EQ(QString::fromUtf16(buffer), u"ab"_qs);
    Languages::CopyOutW(text, buffer, 5);
    EXPECT_EQ(QString::fromUtf16(buffer), text.left(4));
}

// Null destinations are skipped without a crash, and the getter still reports success.
TEST(CopyOutTest, NullBuffersReceiveNothing) {
    Languages::CopyOutW(u"text", nullptr, 10);
    Languages::CopyOutA("text", nullptr, 10);
    ASSERT_TRUE(LoadText(ShellHead + "[Main]\r\nk=v\r\n"));
    EXPECT_TRUE(WHL_GetStringW("Main", "k", nullptr, 0, nullptr, 100));
}

// Oversized header fields are cut to one less than each array's size, leaving room for the
// terminator. The short file name is copied whole.
TEST(CopyOutTest, HeaderFieldsAreCutToTheirCapacities) {
    WordhallLink::LangHeader header{QByteArray(100, 's'), QString(300, u'n'), QByteArray(10, 'f')};
    TLangHeader hdr{};
    Languages::CopyHeaderOut(header, &hdr);
    EXPECT_EQ(QByteArray(hdr.Symbol).size(), WHL_HDR_SYMBOL_SIZE - 1);
    EXPECT_EQ(QString::fromUtf16(hdr.Name).size(), WHL_HDR_NAME_SIZE - 1);
    EXPECT_EQ(QByteArray(hdr.FileName), QByteArray(10, 'f'));
}

} // namespace
