// The shell text syntax as the reader sees it: one row per behaviour.
#include "inifile.h"

#include "wordhalltestsupport.h"

#include <QBuffer>
#include <gtest/gtest.h>

using Languages::CIniFile;

namespace {

// The reader's tables as text: every section with its keys, values as read.
QString Dump(const CIniFile& ini) {
    QString out;
    // Each section prints as its name in brackets followed by " key=value|" for each key, so a
    // section without keys shows only its brackets: [S] holding a=1 and b=2 gives "[S] a=1| b=2|",
    // and an unnamed section gives "[]".
    for (uint32_t s = 0; s < ini.SectionCount(); ++s) {
        // Names are kept as bytes and go through Languages::FromAnsi, while ValueAt already
        // answers a QString, here with an empty default.
        out += u'[' + Languages::FromAnsi(ini.SectionNameAt(s)) + u']';
        for (uint32_t k = 0; k < ini.ValueCountAt(s); ++k)
            out += u' ' + Languages::FromAnsi(ini.ValueNameAt(s, k)) + u'=' + ini.ValueAt(s, k, {}) + u'|';
    }
    return out;
}

// One row of the syntax table. tables is compared even when read is false, so a row can show what
// the reader kept before it failed: an invalid byte leaves nothing, while a bad first character on
// a later line leaves the sections read until then.
struct ReadCase {
    const char* behaviour;
    QByteArray bytes;
    bool read;
    QString tables;
};

// gtest finds this overload through argument-dependent lookup and prints just the behaviour, so a
// failing row is named by its sentence rather than by a dump of its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.behaviour;
}

// Non-ASCII letters make each encoding row prove that the text was decoded, since a wrong decoding
// would change the letters in the dump.
const QString Polish = QStringLiteral("Zażółć");

std::vector<ReadCase> ReadCases() {
    // Worked rows: "a[b]=c" has [ before =, so it opens a section named b with no keys; after a=1,
    // b=2 and A=3 the value 3 is stored over a, which keeps the name a and its first place; LF
    // then CR ends one line at the LF and an empty one at the CR, which is skipped.
    return {
        {"utf8 without mark", "[S]\r\nk=" + Polish.toUtf8() + "\r\n", true, "[S] k=" + Polish + "|"},
        {"utf8 with mark", "\xEF\xBB\xBF[S]\r\nk=" + Polish.toUtf8() + "\r\n", true, "[S] k=" + Polish + "|"},
        {"utf16 little-endian", WordhallTest::Utf16("[S]\r\nk=" + Polish + "\r\n", false), true,
         "[S] k=" + Polish + "|"},
        {"utf16 big-endian", WordhallTest::Utf16("[S]\r\nk=" + Polish + "\r\n", true), true, "[S] k=" + Polish + "|"},
        {"stray 8-bit byte fails the whole text", "[S]\r\na=1\r\nk=\xB3\r\n", false, ""},
        {"cut utf8 sequence at the end fails", "[S]\r\nk=\xC5", false, ""},
        {"utf16 with an odd byte fails", QByteArray("\xFF\xFE[\0S\0]\0x", 7), false, ""},
        {"CR LF, LF and CR end lines alike", "[S]\r\na=1\nb=2\rc=3", true, "[S] a=1| b=2| c=3|"},
        {"LF CR gives an empty line that is skipped", "[S]\n\ra=1", true, "[S] a=1|"},
        {"NUL ends the text", QByteArray("[S]\r\na=1\r\nb=\0\r\nc=3", 18), true, "[S] a=1| b=|"},
        {"comments only read nothing", ";one\r\n#two\r\n", false, ""},
        {"keys above every header go to an unnamed section", "a=1\r\n[S]\r\nb=2", true, "[] a=1|[S] b=2|"},
        {"header name between first [ and last ], trimmed", "x[ My Sec ]y]z\r\nk=v", true, "[My Sec ]y] k=v|"},
        {"header without ] is ignored", "[S]\r\n[T\r\nk=v", true, "[S] k=v|"},
        {"[ before = makes a header", "[S]\r\na[b]=c", true, "[S][b]"},
        {"; or # before = makes a comment", "[S]\r\na;b=c\r\nd#e=f\r\ng=h", true, "[S] g=h|"},
        {"value may hold = [ ; ] #", "[S]\r\nk==[;]#", true, "[S] k==[;]#|"},
        {"nothing before = gives an empty key name", "[S]\r\n=v", true, "[S] =v|"},
        {"same key twice keeps the first position", "[S]\r\na=1\r\nb=2\r\nA=3", true, "[S] a=3| b=2|"},
        {"names trimmed, inner blanks kept, value untouched", "[S]\r\n \tmy key\t = v \t", true, "[S] my key= v \t|"},
        {"first non-empty line may start with any letter", "\r\n" + QString::fromUtf16(u"Łk=1\r\n[S]").toUtf8(), true,
         u"[] \u0141k=1|[S]"_qs},
        {"a later line starting with a Polish letter fails", "[S]\r\na=1\r\n" + QString::fromUtf16(u"Łk=1").toUtf8(),
         false, "[S] a=1|"},
        {"a line may start with a TAB or a blank", "[S]\r\n\ta=1\r\n b=2", true, "[S] a=1| b=2|"},
        {"a second mark inside the text fails the rule",
         "[S]\r\na=1\r\n\xEF\xBB\xBF"
         "b=2",
         false, "[S] a=1|"},
        {"repeated header files its keys under the first", "[S]\r\na=1\r\n[T]\r\n[s]\r\nb=2", true,
         "[S] a=1| b=2|[T][s]"},
        {"a line without ; # [ = is ignored", "[S]\r\njust text\r\na=1", true, "[S] a=1|"},
    };
}

class ReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTest, ReadsAsTheSyntaxSays) {
    const ReadCase& c = GetParam();
    CIniFile ini;
    EXPECT_EQ(ini.ReadBytes(c.bytes), c.read) << c.behaviour;
    EXPECT_EQ(Dump(ini), c.tables) << c.behaviour;
}

// The fourth argument is gtest's name generator, which gives each instantiated row its test name.
INSTANTIATE_TEST_SUITE_P(Syntax, ReadTest, ::testing::ValuesIn(ReadCases()), WordhallTest::ByBehaviour());

TEST(CIniFileTest, CommentsGoToTheHeaderOrTheCurrentSection) {
    CIniFile ini;
    // ";top" comes before any key or header and goes to HeaderComments; "#under unnamed" follows
    // a=1, which already opened the unnamed section 0; the kept text is what follows the marker,
    // leading blank included.
    ASSERT_TRUE(ini.ReadBytes(";top\r\na=1\r\n#under unnamed\r\n[S]\r\n; inside"));
    EXPECT_EQ(ini.HeaderComments, QList<QByteArray>{"top"});
    EXPECT_EQ(ini.Sections[0].Comments, QList<QByteArray>{"under unnamed"});
    EXPECT_EQ(ini.Sections[1].Comments, QList<QByteArray>{" inside"});
}

TEST(CIniFileTest, FirstCharacterFailureIsReportedOnStandardOutput) {
    CIniFile ini;
    ::testing::internal::CaptureStdout();
    // Stdout capture must already be running when ReadBytes prints; the number in the message is
    // the code of Ł, 0x141, written in decimal.
    EXPECT_FALSE(ini.ReadBytes("[S]\r\n" + QString::fromUtf16(u"Ł=1").toUtf8()));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Failing on char 321\n");
}

TEST(CIniFileTest, NamesFoldOnlyAToZ) {
    CIniFile ini;
    ASSERT_TRUE(ini.ReadBytes("[Head]\r\nsymbol=PL\r\n[" + QString::fromUtf16(u"Łódź").toUtf8() + "]\r\nk=1"));
    EXPECT_EQ(ini.IndexOfSection("HEAD"), 0);
    EXPECT_EQ(ini.IndexOfValue(0, "Symbol"), 0);
    // Only A-Z fold: the exact bytes of Łódź find section 1, but ł differs from Ł in its bytes, so
    // the lower-case spelling finds nothing.
    EXPECT_EQ(ini.IndexOfSection(Languages::ToAnsi(u"Łódź")), 1);
    EXPECT_EQ(ini.IndexOfSection(Languages::ToAnsi(u"łódź")), -1);
    EXPECT_EQ(ini.LookupValue("head", "SYMBOL", u"none"_qs), u"PL"_qs);
    EXPECT_EQ(ini.LookupValue("head", "missing", u"none"_qs), u"none"_qs);
}

TEST(CIniFileTest, IndexAccessorsAnswerDefaultsOutOfRange) {
    CIniFile ini;
    ASSERT_TRUE(ini.ReadBytes("[S]\r\na=1"));
    // Section 0 holds one key, so value index 1 and section index 1 are both past the end, and
    // each accessor answers its default or an empty result.
    EXPECT_EQ(ini.ValueAt(0, 1, u"def"_qs), u"def"_qs);
    EXPECT_EQ(ini.ValueAt(1, 0, u"def"_qs), u"def"_qs);
    EXPECT_EQ(ini.ValueNameAt(0, 1), QByteArray());
    EXPECT_EQ(ini.SectionNameAt(1), QByteArray());
    EXPECT_EQ(ini.ValueCountAt(1), 0u);
    EXPECT_EQ(ini.IndexOfValue(1, "a"), -1);
    EXPECT_FALSE(ini.AddSectionCommentAt(1, "c"));
    EXPECT_FALSE(ini.AddSectionComment("missing", "c"));
}

TEST(CIniFileTest, StoreValueWithoutCreateAddsNothing) {
    CIniFile ini;
    EXPECT_FALSE(ini.StoreValue("S", "k", u"v"_qs, false));
    EXPECT_EQ(ini.SectionCount(), 0u);
    ini.AppendSection("S");
    EXPECT_FALSE(ini.StoreValue("S", "k", u"v"_qs, false));
    EXPECT_EQ(ini.ValueCountAt(0), 0u);
    // Only create=true adds the key; once it exists, a differently cased section and key name
    // update it in place, and the stored name stays "k".
    EXPECT_TRUE(ini.StoreValue("S", "k", u"v"_qs, true));
    EXPECT_TRUE(ini.StoreValue("s", "K", u"w"_qs, false));
    EXPECT_EQ(ini.ValueAt(0, 0, {}), u"w"_qs);
    EXPECT_EQ(ini.ValueNameAt(0, 0), "k");
}

TEST(CIniFileTest, ReadsItsFileOrAStreamFromTheStart) {
    QTemporaryDir dir;
    const QString path = WordhallTest::WriteFile(dir, u"a.lng"_qs, "[S]\r\na=1");
    CIniFile fromFile(WordhallTest::Narrow(path));
    EXPECT_TRUE(fromFile.Read());
    EXPECT_EQ(Dump(fromFile), u"[S] a=1|"_qs);

    CIniFile missing(WordhallTest::Narrow(dir.filePath(u"none.lng"_qs)));
    EXPECT_FALSE(missing.Read());

    QBuffer buffer;
    buffer.setData("[T]\r\nb=2");
    buffer.open(QIODevice::ReadOnly);
    // Seeking past "[T]" and the CR shows that Read starts from the beginning of the stream: the
    // dump still holds section T, and the stream is left at its end.
    buffer.seek(4);
    CIniFile fromStream;
    EXPECT_TRUE(fromStream.Read(&buffer));
    EXPECT_EQ(Dump(fromStream), u"[T] b=2|"_qs);
    EXPECT_TRUE(buffer.atEnd());
}

TEST(CIniFileTest, TrimOperationsRemoveBlanksTabsAndLineEnds) {
    QByteArray both = " \t\r\nx y\n\r\t ";
    QByteArray left = both;
    QByteArray right = both;
    CIniFile::TrimBlanks(both);
    CIniFile::TrimBlanksLeft(left);
    CIniFile::TrimBlanksRight(right);
    // Blanks, tabs, CR and LF go only from the trimmed end, and the blank between x and y stays.
    EXPECT_EQ(both, "x y");
    EXPECT_EQ(left, "x y\n\r\t ");
    EXPECT_EQ(right, " \t\r\nx y");
}

} // namespace
