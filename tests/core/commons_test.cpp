// Folders, digit parsing, the regular-expression test and the text helpers.
#include "commons.h"
#include "tempfolders.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

// ExtractDigits keeps ASCII digits, and a minus only while nothing has been kept yet: "5-3" gives
// "53" and "x-1y2" gives "-12". DigitsToInt64 gives 0 for a lone minus or a value past 64 bits.
// DigitsToInt keeps the low 32 bits, so INT64_MAX gives -1 and 2^31 gives INT32_MIN.
TEST(Digits, ParseOnlyDigitsAndALeadingMinus) {
    struct Case {
        const char* text;
        const char* digits;
        int64_t value64;
        int32_t value;
    };
    const Case cases[] = {
        {"1 5 min", "15", 15, 15},
        {"-3", "-3", -3, -3},
        {"5-3", "53", 53, 53},
        {"--7", "-7", -7, -7},
        {"-", "-", 0, 0},
        {"", "", 0, 0},
        {"abc", "", 0, 0},
        {"x-1y2", "-12", -12, -12},
        {"12345678901234567890", "12345678901234567890", 0, 0}, // past the 64-bit range
        {"9223372036854775807", "9223372036854775807", INT64_MAX, -1},
        {"-9223372036854775808", "-9223372036854775808", INT64_MIN, 0},
        {"4294967297", "4294967297", 4294967297LL, 1}, // 2^32 + 1 keeps its low 32 bits
        {"2147483648", "2147483648", 2147483648LL, INT32_MIN},
        {"\xB9"
         "42",
         "42", 42, 42}, // a Windows-1250 letter is no digit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractDigits(c.text), QByteArray(c.digits)) << c.text;
        EXPECT_EQ(DigitsToInt64(c.text), c.value64) << c.text;
        EXPECT_EQ(DigitsToInt(c.text), c.value) << c.text;
    }
}

// RegexMatch searches anywhere in the subject, ignores case, and returns false for a pattern that
// does not compile. On a match it appends the whole match and then each group, with an unmatched
// optional group appended as a null QString. On no match it appends nothing.
TEST(Regex, MatchesAndGroups) {
    // Any text, an @, any text, then a final dot followed by word characters, captured as group 1.
    const QString signUp = QStringLiteral("^.+@.+(\\.\\w+)$");
    struct Case {
        QString pattern;
        QString subject;
        bool matches;
        QStringList groups;
    };
    const Case cases[] = {
        {signUp,
         QStringLiteral("jan.kowalski@example.pl"),
         true,
         {QStringLiteral("jan.kowalski@example.pl"), QStringLiteral(".pl")}},
        {signUp, QStringLiteral("JAN@EXAMPLE.COM"), true, {QStringLiteral("JAN@EXAMPLE.COM"), QStringLiteral(".COM")}},
        {signUp, QStringLiteral("zażółć@gęś.pl"), true, {QStringLiteral("zażółć@gęś.pl"), QStringLiteral(".pl")}},
        {signUp, QStringLiteral("no-at-sign.pl"), false, {}},
        {signUp, QStringLiteral("jan@localhost"), false, {}},
        {signUp, QStringLiteral("jan@example."), false, {}},
        {signUp, QStringLiteral("jan@example.łódź"), false, {}}, // \w holds ASCII word characters only
        {QStringLiteral("b(x)?(c)"),
         QStringLiteral("abc"),
         true,
         {QStringLiteral("bc"), QString(), QStringLiteral("c")}},
        {QStringLiteral("ABC"), QStringLiteral("xabcx"), true, {QStringLiteral("abc")}}, // searched, case-insensitive
        {QStringLiteral("(unclosed"), QStringLiteral("unclosed"), false, {}},
        {QStringLiteral("a"), QString(QChar(0xD800)) + u'a', true, {QStringLiteral("a")}}, // lone surrogate in subject
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RegexMatch(c.pattern, c.subject), c.matches) << c.subject.toStdString();
        // The list starts non-empty to show that groups are appended and existing entries kept.
        QStringList groups{QStringLiteral("kept")};
        EXPECT_EQ(RegexMatch(c.pattern, c.subject, &groups), c.matches) << c.subject.toStdString();
        EXPECT_EQ(groups, QStringList{QStringLiteral("kept")} + c.groups) << c.subject.toStdString();
    }
}

// Only CR LF pairs are replaced, so a lone CR or LF stays, and "\r\n\r\n" with "--" gives four
// dashes.
TEST(Text, ReplaceLineBreaksReplacesOnlyPairs) {
    EXPECT_EQ(ReplaceLineBreaks(QStringLiteral("a\r\nb\rc\n"), QStringLiteral(" ")), QStringLiteral("a b\rc\n"));
    EXPECT_EQ(ReplaceLineBreaks(QStringLiteral("\r\n\r\n"), QStringLiteral("--")), QStringLiteral("----"));
    EXPECT_EQ(ReplaceLineBreaks(QString(), QStringLiteral(" ")), QString());
}

// A Polish locale is set so the date form is predictable, and either day form is accepted.
// ZeroDate gives empty text, midnight gives a date with no time, and a negative value still gives
// text. The default locale is put back at the end; no ASSERT comes before that, so the reset
// always runs.
TEST(Text, DateTimeToStrOrEmpty) {
    QLocale::setDefault(QLocale(QStringLiteral("pl_PL")));
    EXPECT_EQ(DateTimeToStrOrEmpty(ZeroDate), QString());
    const TDateTime afternoon = ClockTimeToDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    const QString text = DateTimeToStrOrEmpty(afternoon);
    EXPECT_TRUE(text.contains(QStringLiteral("14:07:09"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("5.03.2024")) || text.contains(QStringLiteral("05.03.2024")))
        << text.toStdString();
    const TDateTime midnight = ClockTimeToDateTime(QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_FALSE(DateTimeToStrOrEmpty(midnight).isEmpty());
    EXPECT_FALSE(DateTimeToStrOrEmpty(midnight).contains(u':'));
    EXPECT_FALSE(DateTimeToStrOrEmpty(-1.5).isEmpty());
    EXPECT_FALSE(DateTimeToStr(afternoon).contains(QStringLiteral("CET")));
    QLocale::setDefault(QLocale::c());
}

using Folders = TempFoldersTest;

// Every call checks the folder again: removing the data folder and asking for the HTML folder
// recreates the whole path.
TEST_F(Folders, DataAndHtmlFoldersAreCreatedUnderXdgDataHome) {
    const QString data = GetDataDirectory();
    EXPECT_EQ(data, DataFolder());
    EXPECT_TRUE(QFileInfo(data).isDir());
    const QString html = GetHtmlDirectory();
    EXPECT_EQ(html, DataFolder() + QStringLiteral("HTML/"));
    EXPECT_TRUE(QFileInfo(html).isDir());
    // Every call checks again: a folder removed meanwhile comes back.
    QDir(data).removeRecursively();
    EXPECT_EQ(GetHtmlDirectory(), html);
    EXPECT_TRUE(QFileInfo(html).isDir());
}
