// The UTF-16 to UTF-8 encoder of the shell writer.
#include "unicodeutf.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// Each row pairs a UTF-16 input with the exact UTF-8 bytes that WideToUtf8 must return for it.
struct EncodeCase {
    QString text;
    QByteArray bytes;
};

class WideToUtf8Test : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(WideToUtf8Test, Encodes) {
    EXPECT_EQ(Unicodeutf::WideToUtf8(GetParam().text), GetParam().bytes);
}

// The rows cover empty text and one-, two-, three- and four-byte sequences. They also cover a lone
// high surrogate and a lone low surrogate, each of which must become the UTF-8 form of U+FFFD
// while the neighbouring character is kept. Rows are named "case" plus their index.
INSTANTIATE_TEST_SUITE_P(Characters, WideToUtf8Test,
                         ::testing::Values(EncodeCase{QString(), QByteArray()}, EncodeCase{u"A"_qs, "A"},
                                           EncodeCase{u"\u0142"_qs, "\xC5\x82"},
                                           EncodeCase{u"\u20AC"_qs, "\xE2\x82\xAC"},
                                           EncodeCase{QString::fromUcs4(U"\U0001F600"), "\xF0\x9F\x98\x80"},
                                           EncodeCase{QString(QChar(0xD800)) + u"x"_qs, "\xEF\xBF\xBDx"},
                                           EncodeCase{u"x"_qs + QChar(0xDC00), "x\xEF\xBF\xBD"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Qt's encoder is the reference only for well-formed text, where both must agree byte for byte.
TEST(WideToUtf8Test, AgreesWithQtOnValidText) {
    const QString text = u"Zażółć gęślą jaźń — \u4E2D "_qs + QString::fromUcs4(U"\U0001F680");
    EXPECT_EQ(Unicodeutf::WideToUtf8(text), text.toUtf8());
}

} // namespace
