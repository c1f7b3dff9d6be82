// The request body's form encoding, both ways.
#include "formbody.h"

#include <gtest/gtest.h>

namespace {

struct FormCase {
    const char* Text;
    const char* Encoded;
};

// The client's own examples: blanks as "+", the first "=" literal and every later one encoded, UTF-8 bytes
// of Polish letters as upper-case escapes, and the characters that stay as they are.
const FormCase Cases[] = {
    {R"({"ids": [12, 345]})", "%7B%22ids%22%3A+%5B12%2C+345%5D%7D"},
    {R"({"note": "a=b=c"})", "%7B%22note%22%3A+%22a=b%3Dc%22%7D"},
    {R"({"note": "ł"})", "%7B%22note%22%3A+%22%C5%82%22%7D"},
    {"A-z.0_9*", "A-z.0_9*"},
    {"1 + 1", "1+%2B+1"},
    {"=", "="},
    {"", ""},
};

TEST(FormBody, EncodesAndDecodesTheClientsExamples) {
    for (const FormCase& C : Cases) {
        SCOPED_TRACE(C.Text);
        EXPECT_EQ(EncodeFormBody(C.Text), C.Encoded);
        EXPECT_EQ(DecodeFormBody(C.Encoded).value_or("<failed>"), C.Text);
    }
}

TEST(FormBody, DecodesLowerCaseEscapesAndRejectsBrokenOnes) {
    EXPECT_EQ(DecodeFormBody("%c5%82+%3d").value_or("<failed>"), "ł =");
    for (const char* Broken : {"%", "%4", "abc%G1", "%%41", "x%4"})
        EXPECT_FALSE(DecodeFormBody(Broken).has_value()) << Broken;
}

} // namespace
