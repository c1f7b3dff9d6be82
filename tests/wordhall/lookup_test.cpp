// Text lookup: the forms of a text, formatting with arguments, "$include" and list items.
#include "lookup.h"

#include "shellregistry.h"
#include "wordhalltestsupport.h"

#include <gtest/gtest.h>

using namespace WordhallTest;

namespace {

// fileForm is a value as written in a shell text, and storedForm is what UnescapeValue makes of it
// in place.
struct FormCase {
    const char* behaviour;
    QString fileForm;
    QString storedForm;
};

void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.behaviour;
}

class UnescapeTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(UnescapeTest, GivesTheStoredForm) {
    QString text = GetParam().fileForm;
    Languages::UnescapeValue(text);
    EXPECT_EQ(text, GetParam().storedForm) << GetParam().behaviour;
}

// Traced rows: in "word #comment ## more" the first lone # cuts the rest, so the later ## never
// counts; "|||" reads the pair first, giving CR LF then |; in the escaped-| row the file text is
// bar, backslash, bar, x, two backslashes, t: the lone bar stays, backslash-bar gives a bar, and
// the doubled backslash gives one, so the t after it is no TAB. Both %1 and %d are doubled,
// leaving only %s and %% for FormatString.
INSTANTIATE_TEST_SUITE_P(Forms, UnescapeTest,
                         ::testing::Values(FormCase{"## is one #", u"a##b"_qs, u"a#b"_qs},
                                           FormCase{"a lone # cuts itself and the rest", u"word #comment ## more"_qs,
                                                    u"word "_qs},
                                           FormCase{"# at the very end is cut", u"x#"_qs, u"x"_qs},
                                           FormCase{"|| is a line break", u"a||b"_qs, u"a\r\nb"_qs},
                                           FormCase{"||| is a line break and one |", u"a|||b"_qs, u"a\r\n|b"_qs},
                                           FormCase{"backslash t is a TAB", u"a\\tb"_qs, u"a\tb"_qs},
                                           FormCase{"trailing % is doubled", u"50%"_qs, u"50%%"_qs},
                                           FormCase{"% before a digit is doubled", u"%1 and %d"_qs, u"%%1 and %%d"_qs},
                                           FormCase{"%s and %% stay", u"%s=%%"_qs, u"%s=%%"_qs},
                                           FormCase{"other backslashes stay", u"C:\\dir\\file"_qs, u"C:\\dir\\file"_qs},
                                           FormCase{"escaped | and backslash", u"|\\|x\\\\t"_qs, u"||x\\t"_qs},
                                           FormCase{"lone line ends", u"a\\nb\\rc"_qs, u"a\nb\rc"_qs}),
                         ByBehaviour());

// Every file form must be free of CR and LF, since a line end would split the value in the shell
// text, and unescaping must give the stored text back; the list puts backslashes, bars and line
// ends next to each other and at both ends.
TEST(EscapeTest, EveryStoredTextComesBackFromItsFileForm) {
    const QStringList stored = {u"plain"_qs,         u"a\r\nb"_qs,   u"a||b"_qs, u"a\\tb"_qs,  u"tab\there"_qs,
                                u"hash # and ##"_qs, u"|"_qs,        u"||"_qs,   u"|||"_qs,    u"|\r\n"_qs,
                                u"\r\n|"_qs,         u"\\|"_qs,      u"\\"_qs,   u"end\\"_qs,  u"\\\\t"_qs,
                                u"lone\nlf"_qs,      u"lone\rcr"_qs, u"50%%"_qs, u"\\||\\"_qs, u"C:\\new\\r"_qs,
                                u"\\\t"_qs,          u"\\\r\n"_qs,   u"\\\n"_qs, u"\\\r"_qs};
    for (const QString& text : stored) {
        QString file = text;
        Languages::EscapeValue(file);
        EXPECT_FALSE(file.contains(u'\r') || file.contains(u'\n')) << file.toStdString();
        QString back = file;
        Languages::UnescapeValue(back);
        EXPECT_EQ(back, text) << file.toStdString();
    }
}

// Every text of up to five characters drawn from those the escapes deal with, so that no neighbourship
// of two escaped characters is left out.
TEST(EscapeTest, EveryShortTextOfEscapedCharactersComesBack) {
    // The ten characters are backslash, bar, hash, the letters t, n and r, TAB, CR, LF and x.
    // digits counts like a base-10 odometer, least significant digit first: it starts empty, an
    // overflow past the last digit appends a new one, and the loop stops when a sixth digit
    // appears, so 1 + 10 + 100 + 1000 + 10000 + 100000 = 111111 texts are checked.
    const QString alphabet = u"\\|#tnr\t\r\nx"_qs;
    std::vector<qsizetype> digits;
    while (digits.size() <= 5) {
        QString text;
        for (const qsizetype d : digits)
            text += alphabet[d];
        QString file = text;
        Languages::EscapeValue(file);
        QString back = file;
        Languages::UnescapeValue(back);
        // ASSERT stops at the first text that does not come back, instead of reporting thousands
        // of failures.
        ASSERT_EQ(back, text) << file.toStdString();
        qsizetype i = 0;
        // Increment digit i; a digit that reaches 10 resets to 0 and carries into the next one.
        while (i < qsizetype(digits.size()) && ++digits[i] == alphabet.size())
            digits[i++] = 0;
        // The carry ran past the last digit, so every text of this length is done and the next
        // round starts one character longer, all zeros.
        if (i == qsizetype(digits.size()))
            digits.push_back(0);
    }
}

TEST(EscapeTest, PlainTextsKeepTheirUsualFileForm) {
    QString text = u"Tab\there # and\r\nnext %% C:\\dir"_qs;
    Languages::EscapeValue(text);
    // TAB becomes backslash-t, # becomes ##, and CR LF becomes ||, while %% and the lone
    // backslashes of C:\dir are written unchanged.
    EXPECT_EQ(text, u"Tab\\there ## and||next %% C:\\dir"_qs);
}

TEST(DoublePercentsTest, IsIdempotent) {
    QString text = u"%a %s %% %"_qs;
    Languages::DoublePercents(text);
    // %a is doubled, %s and %% stay, and the trailing % is doubled; a second pass then finds every
    // % either paired or starting %s and changes nothing.
    EXPECT_EQ(text, u"%%a %s %% %%"_qs);
    QString again = text;
    Languages::DoublePercents(again);
    EXPECT_EQ(again, text);
}

struct FormatCase {
    const char* behaviour;
    QString stored;
    QStringList args;
    QString result;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.behaviour;
}

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, FormatsAsTheRulesSay) {
    EXPECT_EQ(Languages::FormatString(GetParam().stored, GetParam().args), GetParam().result) << GetParam().behaviour;
}

const QStringList NineArgs = {u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs, u"6"_qs, u"7"_qs, u"8"_qs, u"9"_qs};

// The texts are in stored form: with no arguments %% comes back as one %, but with nine arguments
// the text is returned untouched, %% included. Arguments are inserted as they are, so %s inside an
// argument is never filled.
INSTANTIATE_TEST_SUITE_P(
    Rules, FormatTest,
    ::testing::Values(
        FormatCase{"empty text", {}, {u"x"_qs}, {}},
        FormatCase{"no arguments, no percent: unchanged", u"Plain"_qs, {}, u"Plain"_qs},
        FormatCase{"no arguments, doubled percent comes back once", u"50%%"_qs, {}, u"50%"_qs},
        FormatCase{"two placeholders, one argument: empty", u"%s and %s"_qs, {u"a"_qs}, {}},
        FormatCase{"two placeholders, two arguments", u"%s and %s"_qs, {u"a"_qs, u"b"_qs}, u"a and b"_qs},
        FormatCase{"eight arguments are the most", u"%s%s%s%s%s%s%s%s"_qs, NineArgs.mid(0, 8), u"12345678"_qs},
        FormatCase{"nine arguments: unformatted", u"%s is 50%%"_qs, NineArgs, u"%s is 50%%"_qs},
        FormatCase{"an argument is never a format", u"[%s]"_qs, {u"%s%%%d"_qs}, u"[%s%%%d]"_qs},
        FormatCase{"surrounding blanks and control characters trimmed", u"  \t%s\r\n"_qs, {u"x"_qs}, u"x"_qs},
        FormatCase{"unknown conversions stay", u"%d %s"_qs, {u"x"_qs}, u"%d x"_qs}),
    ByBehaviour());

TEST(FormatTest, LongTextsAreFormattedFromTheirFirst2048Characters) {
    const QString text = QString(3000, u'a');
    // 3000 characters come back cut to 2048. The 2002-character text stays whole and its result
    // may grow past 2048: a 2094-character argument gives 2000 + 2094 = 4094 characters, while a
    // 2100-character one, 4100 in all, gives an empty text.
    EXPECT_EQ(Languages::FormatString(text, {}).size(), 2048);
    const QString shortText = QString(2000, u'b') + u"%s"_qs;
    EXPECT_EQ(Languages::FormatString(shortText, {QString(2100, u'c')}), QString());
    EXPECT_EQ(Languages::FormatString(shortText, {QString(2094, u'c')}).size(), 4094);
}

TEST(FormatTest, TheCutNeverSplitsASurrogatePair) {
    // The emoji takes two UTF-16 units at indices 2047 and 2048, so a cut at 2048 would keep only
    // its first half; the whole pair is dropped and 2047 characters remain.
    const QString text = QString(2047, u'a') + QString::fromUcs4(U"\U0001F600");
    EXPECT_EQ(Languages::FormatString(text, {}), QString(2047, u'a'));
}

// A includes B, C and Missing, and D stands after the last semicolon, so it is not searched; E
// includes A before its own k; Loop1 and Loop2 include each other, Loop2 also itself, and the
// chain ends in B. Rate=50% is doubled on load and halved again by formatting.
const QByteArray LookupShell = ShellHead +
                               "[A]\r\nown=A's\r\n$include=B;C;Missing;D\r\n"
                               "[B]\r\nk=from B\r\nonlyB=b\r\n"
                               "[C]\r\nk=from C\r\n"
                               "[D]\r\nd=from D\r\n"
                               "[E]\r\n$include=A;\r\nk=E's own\r\n"
                               "[Loop1]\r\n$include=Loop2;\r\n"
                               "[Loop2]\r\n$include=Loop1;Loop2;B;\r\n"
                               "[Main]\r\nHello=Witaj, %s!\r\nRate=50%\r\nPad=  text  ||\r\nTwo=%s i %s\r\n";

struct LookupCase {
    const char* behaviour;
    const char* section;
    const char* key;
    QStringList args;
    QString text;
};

void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.behaviour;
}

class LookupTableTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LookupTableTest, FindsAndFormatsTheText) {
    // Each row reloads the shell, so no row depends on another.
    ASSERT_TRUE(LoadText(LookupShell));
    EXPECT_EQ(GetW(GetParam().section, GetParam().key, GetParam().args), GetParam().text);
}

// Traced rows: A's k exists in both B and C, and C, included later, wins; from Loop1 the search
// reaches Loop2, whose includes lead back into the cycle, and then B, giving "from B"; Pad
// unescapes to "  text  " plus a line break, and trimming leaves "text".
INSTANTIATE_TEST_SUITE_P(
    Lookups, LookupTableTest,
    ::testing::Values(LookupCase{"a later include wins", "A", "k", {}, u"from C"_qs},
                      LookupCase{"names match whatever their case", "a", "ONLYB", {}, u"b"_qs},
                      LookupCase{"a direct key wins", "A", "own", {}, u"A's"_qs},
                      LookupCase{"a name after the last semicolon is not searched", "A", "d", {}, {}},
                      LookupCase{"a direct key after the include line wins", "E", "k", {}, u"E's own"_qs},
                      LookupCase{"includes are followed through included sections", "E", "onlyB", {}, u"b"_qs},
                      LookupCase{"the include line itself is no text", "A", "$include", {}, {}},
                      LookupCase{"an include cycle ends", "Loop1", "k", {}, u"from B"_qs},
                      LookupCase{"an include cycle without the key ends empty", "Loop1", "nothing", {}, {}},
                      LookupCase{
                          "an argument fills the placeholder", "MAIN", "hello", {u"Łucja"_qs}, u"Witaj, Łucja!"_qs},
                      LookupCase{"too few arguments give an empty text", "Main", "Hello", {}, {}},
                      LookupCase{"a lone percent comes back once", "Main", "Rate", {}, u"50%"_qs},
                      LookupCase{"a lone percent comes back once with arguments", "Main", "Rate", {u"x"_qs}, u"50%"_qs},
                      LookupCase{"blanks and line ends around the text are trimmed", "Main", "Pad", {}, u"text"_qs},
                      LookupCase{"two placeholders take two arguments", "Main", "Two", {u"a"_qs, u"b"_qs}, u"a i b"_qs},
                      LookupCase{"a missing key gives an empty text", "Main", "Missing", {}, {}},
                      LookupCase{"a missing section gives an empty text", "Missing", "Hello", {}, {}}),
    ByBehaviour());

TEST(IncludeTest, EditingLooksAtDirectKeysOnly) {
    ASSERT_TRUE(LoadText(LookupShell));
    // A's direct keys are own at 0 and $include at 1; k lives only in the included B and C, so the
    // editing index does not see it, while $INCLUDE matches whatever its case.
    const int a = WHL_GetSectionIndex("A");
    EXPECT_EQ(WHL_GetValueIndex(a, "k"), -1);
    EXPECT_EQ(WHL_GetValueIndex(a, "$INCLUDE"), 1);
}

TEST(LookupTest, AMissingKeyStillAnswersTrueWithAnEmptyText) {
    ASSERT_TRUE(LoadText(LookupShell));
    // The buffer is filled with # first, so the test sees that the call wrote an empty, terminated
    // text although the key is missing.
    std::vector<char16_t> buffer(16, u'#');
    EXPECT_TRUE(WHL_GetStringW("Missing", "Key", nullptr, 0, buffer.data(), 16));
    EXPECT_EQ(buffer[0], u'\0');
}

TEST(LookupTest, NullArgumentArrayCountsAsNoArguments) {
    ASSERT_TRUE(LoadText(ShellHead + "[Main]\r\nPlain=Tekst 5%\r\n"));
    char16_t buffer[32];
    // A null array with a count of 2 means no arguments; Tekst 5% was stored as 5%% and formatting
    // gives one % back.
    EXPECT_TRUE(WHL_GetStringW("Main", "Plain", nullptr, 2, buffer, 32));
    EXPECT_EQ(QString::fromUtf16(buffer), u"Tekst 5%"_qs);
}

TEST(LookupTest, NarrowFormsConvertThroughTheCodePage) {
    ASSERT_TRUE(LoadText(ShellHead + QString::fromUtf16(u"[Main]\r\nHello=Cześć, %s\r\n").toUtf8()));
    const QByteArray arg = Narrow(u"Łucja"_qs);
    const char* args[] = {arg.constData()};
    char buffer[64];
    EXPECT_TRUE(WHL_GetString("Main", "Hello", args, 1, buffer, sizeof buffer));
    EXPECT_EQ(QByteArray(buffer), Narrow(u"Cześć, Łucja"_qs));
    const char* nullEntry[] = {nullptr};
    // A null entry acts as an empty argument: "Cześć, " loses its trailing blank to trimming,
    // giving "Cześć,".
    EXPECT_TRUE(WHL_GetString("Main", "Hello", nullEntry, 1, buffer, sizeof buffer));
    EXPECT_EQ(QByteArray(buffer), Narrow(u"Cześć,"_qs));
}

TEST(LookupTest, StringTableTextsAreUnescapedThenFormatted) {
    WHL_SetResourceModule(TestResourceRoot);
    char16_t buffer[128];
    const std::u16string file = u"a#b.txt";
    const char16_t* args[] = {file.c_str(), u"7"};
    EXPECT_TRUE(WHL_GetStringResW(200, args, 2, buffer, 128));
    // The # in the argument survives because arguments are inserted after the stored text was
    // unescaped; id 999 has no text and still answers true, with an empty one.
    EXPECT_EQ(QString::fromUtf16(buffer), u"Plik a#b.txt nie istnieje# (kod 7)"_qs);
    EXPECT_TRUE(WHL_GetStringResW(201, nullptr, 0, buffer, 128));
    EXPECT_EQ(QString::fromUtf16(buffer), u"Postęp 50%"_qs);
    EXPECT_TRUE(WHL_GetStringResW(202, nullptr, 0, buffer, 128));
    EXPECT_EQ(QString::fromUtf16(buffer), u"Zapisz\r\nplik"_qs);
    EXPECT_TRUE(WHL_GetStringResW(999, nullptr, 0, buffer, 128));
    EXPECT_EQ(buffer[0], u'\0');
    char narrow[64];
    EXPECT_TRUE(WHL_GetStringRes(201, nullptr, 0, narrow, sizeof narrow));
    EXPECT_EQ(QByteArray(narrow), Narrow(u"Postęp 50%"_qs));
}

const QByteArray ListShell = ShellHead + "[L]\r\nThree=Jeden;Dwa;Trzy;\r\nTwo=One;Two\r\nFmt=%s;b;\r\n";

TEST(ListTest, ItemsIndexAndCount) {
    ASSERT_TRUE(LoadText(ListShell));
    // Items are separated by semicolons: Three's trailing semicolon gives three items, index 3 is
    // past them, and the index search ignores case, as dWA finds Dwa.
    EXPECT_EQ(ListItemW("L", "Three", 1), u"Dwa"_qs);
    EXPECT_EQ(ListItemW("L", "Three", 3), QString());
    EXPECT_EQ(WHL_GetListItemIndexW("L", "Three", u"dWA"), 1);
    EXPECT_EQ(WHL_GetListItemIndexW("L", "Three", u"Cztery"), -1);
    const uint32_t l = static_cast<uint32_t>(WHL_GetSectionIndex("L"));
    EXPECT_EQ(WHL_GetListItemCount(l, "Three"), 3);
    // One;Two counts one item: the part after the last semicolon, like the last include name, is
    // no item, so item 1 is empty. A missing key or a section index past the end gives -1.
    EXPECT_EQ(WHL_GetListItemCount(l, "Two"), 1);
    EXPECT_EQ(ListItemW("L", "Two", 1), QString());
    EXPECT_EQ(WHL_GetListItemCount(l, "Missing"), -1);
    EXPECT_EQ(WHL_GetListItemCount(99, "Three"), -1);
    EXPECT_EQ(WHL_GetListItemIndexW("L", "Missing", u"x"), -1);
}

TEST(ListTest, APlaceholderLeavesNoItemsButCountsItsSemicolons) {
    ASSERT_TRUE(LoadText(ListShell));
    // The item text is formatted without arguments first, and a placeholder without an argument
    // empties it, so no item is found; the count still finds the two semicolons of the text.
    EXPECT_EQ(ListItemW("L", "Fmt", 1), QString());
    EXPECT_EQ(WHL_GetListItemCount(static_cast<uint32_t>(WHL_GetSectionIndex("L")), "Fmt"), 2);
}

TEST(ListTest, NarrowForms) {
    ASSERT_TRUE(LoadText(ShellHead + QString::fromUtf16(u"[L]\r\nDays=Poniedziałek;Wtorek;\r\n").toUtf8()));
    char buffer[64];
    EXPECT_TRUE(WHL_GetListItem("L", "Days", 0, buffer, sizeof buffer));
    EXPECT_EQ(QByteArray(buffer), Narrow(u"Poniedziałek"_qs));
    // Unlike section and key names in CIniFile, list items match across a Polish letter's case
    // here: PONIEDZIAŁEK with a capital Ł finds Poniedziałek.
    EXPECT_EQ(WHL_GetListItemIndex("L", "Days", Narrow(u"PONIEDZIAŁEK"_qs).constData()), 0);
}

} // namespace
