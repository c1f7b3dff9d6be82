// The form encoding of the request body, and the replaceable exchange below the HTTP client.
#include "idhttpex.h"

#include <gtest/gtest.h>

namespace {

// One row of the table; Name becomes the test's suffix through the naming lambda below, so each
// name must be unique and usable as a test name.
struct EncodingCase {
    const char* Name;
    QByteArray Line;
    QByteArray Encoded;
};

class FormEncodeLineTest : public ::testing::TestWithParam<EncodingCase> {};

// Each row compares FormEncodeLine's output byte for byte: letters, digits and *-._ pass through,
// a blank becomes '+', and other bytes become upper-case %XX.
TEST_P(FormEncodeLineTest, EncodesAsTheFormEncoderDoes) {
    EXPECT_EQ(FormEncodeLine(GetParam().Line), GetParam().Encoded);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FormEncodeLineTest,
    ::testing::Values(EncodingCase{"ArrayOfIds", R"({"ids": [12, 345]})", "%7B%22ids%22%3A+%5B12%2C+345%5D%7D"},
                      // The first '=' stays literal, a later one is encoded.
                      EncodingCase{"TwoEqualSigns", R"({"note": "a=b=c"})", "%7B%22note%22%3A+%22a=b%3Dc%22%7D"},
                      EncodingCase{"KeptCharacters", "AZaz09*-._", "AZaz09*-._"}, EncodingCase{"Blank", "a b", "a+b"},
                      // Plain UTF-8: the letter l with stroke is C5 82.
                      EncodingCase{"PolishLetters", "\xc5\x82\xc3\xb3\xc5\xbc", "%C5%82%C3%B3%C5%BC"},
                      EncodingCase{"ControlCharacters", "\t\n", "%09%0A"}, EncodingCase{"Empty", "", ""}),
    [](const auto& info) { return info.param.Name; });

// The replacement is a free function with no captures, so what it received is kept in these
// globals for the test to check.
QByteArray SeenUrl;
QByteArray SeenBody;

void AnswerHello(const QByteArray& Url, const QByteArray& Body, QByteArray& Response) {
    SeenUrl = Url;
    SeenBody = Body;
    // The answer is appended, not assigned, so the test can tell that the caller's buffer, already
    // holding "<", is the one written to.
    Response += "hello";
}

void Refuse(const QByteArray&, const QByteArray&, QByteArray&) {
    throw EIdHTTPError(EIdHTTPError::Kind::Connection, QStringLiteral("refused"));
}

TEST(IdHTTPTransport, AReplacementGetsTheEncodedBodyAndGivesTheAnswerOrTheFailure) {
    const QList<QByteArray> lines{R"({"a": 1})", "b c"};
    {
        SetIdHTTPTransport(AnswerHello);
        TIdHTTPEx http;
        QByteArray answer = "<";
        // Each line is encoded on its own and the lines are joined with '&': {"a": 1} gives
        // %7B%22a%22%3A+1%7D and "b c" gives b+c.
        http.Post("https://example.invalid/api", &lines, answer);
        EXPECT_EQ("<hello", answer);
        // No HTTP status exists when a replacement answers, yet the code reads 200 afterwards.
        EXPECT_EQ(200, http.ResponseCode());
        EXPECT_EQ("https://example.invalid/api", SeenUrl);
        EXPECT_EQ("%7B%22a%22%3A+1%7D&b+c", SeenBody);
    }
    {
        SetIdHTTPTransport(Refuse);
        TIdHTTPEx http;
        QByteArray answer;
        EXPECT_THROW(http.Post("https://example.invalid/api", &lines, answer), EIdHTTPError);
    }
    // Cleared so that no later test in this process meets Refuse.
    SetIdHTTPTransport(nullptr);
}

} // namespace
