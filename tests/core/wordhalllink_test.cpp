// The translation-library binding: failures, and what the text wrappers hand the library.
#include "bindresult.h"
#include "exportlist.h"
#include "wordhalllink.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A test library whose functions echo the section, key, argument count, arguments and buffer size
// they receive, so each expected string shows what the wrapper passed.
const QString StubPath = QStringLiteral(CORE_FIXTURE_DIR "/libwordhall_stub.so");
const QString RealPath = QStringLiteral(TAVRINO_BIN_DIR "/libwordhall.so");
// Unlike the textmill message, this one ends with a period.
const QString Failure = QStringLiteral("Cannot initialize libwordhall.so.");

QString Bind(const QString& path) {
    return BindResult(InitWordhallLink, path);
}

class WordhallStubTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Bind(StubPath), QString()); }
    void TearDown() override { FreeWordhallLink(); }
};

} // namespace

TEST(WordhallBinding, FailuresAndTheUnboundState) {
    EXPECT_EQ(Bind(QStringLiteral("/nonexistent/libwordhall.so")), Failure);
    // One export the program never calls is missing: binding still fails, and nothing stays bound.
    const QString missingOne = QStringLiteral(CORE_FIXTURE_DIR "/libwordhall_missing_one.so");
    const QStringList exported = ExportedNames(missingOne);
    // An empty list means the export names could not be read, and only the name checks are
    // skipped; the bind below still runs.
    if (!exported.isEmpty()) {
        EXPECT_EQ(exported.size(), WHL_EXPORT_COUNT - 1);
        EXPECT_FALSE(exported.contains(QStringLiteral("WHL_SetValueFromRawW")));
    }
    EXPECT_EQ(Bind(missingOne), Failure);
    EXPECT_FALSE(WordhallBound());
    // After the failed bind every pointer stays null, whether or not the program ever calls it.
    EXPECT_EQ(WHL_GetStringW, nullptr);
    EXPECT_EQ(WHL_SetAppObject, nullptr);
    // Unbound, the wrappers answer the empty text, as the library does for a missing key.
    EXPECT_EQ(WHL_LngStrW("S", "K"), QString());
    EXPECT_EQ(WHL_LngStr("S", "K", "a"), QByteArray());
}

TEST_F(WordhallStubTest, BindsEveryExport) {
    EXPECT_TRUE(WordhallBound());
    int bound = 0;
// Adds one for each export in the list whose pointer is set; all WHL_EXPORT_COUNT must be bound.
#define COUNT_BOUND(name) bound += WHL_##name != nullptr;
    WHL_EXPORT_LIST(COUNT_BOUND)
#undef COUNT_BOUND
    EXPECT_EQ(bound, WHL_EXPORT_COUNT);
    // Freeing the library clears the pointers again.
    FreeWordhallLink();
    EXPECT_EQ(WHL_UpdateAll, nullptr);
}

TEST_F(WordhallStubTest, WrappersPassNamesArgumentsAndTheBufferSize) {
    struct Case {
        QString actual;
        QString expected;
    };
    // In the stub's answer, the number before the colon is the argument count and 8192 is the
    // buffer size. A null QString and an empty narrow argument both arrive as null, a count above
    // nine is cut to nine, and shell 3 is invalid while shell 7 is valid.
    const Case cases[] = {
        {WHL_LngStrW("SEC", "Key"), QStringLiteral("SEC/Key/0:|8192")},
        {WHL_LngStrW("SEC", "Key", QStringLiteral("żółw")), QString::fromUtf8("SEC/Key/1:żółw|8192")},
        {WHL_LngStrW("SEC", "Key", QString()), QStringLiteral("SEC/Key/1:<null>|8192")},
        {WHL_LngStrW("S", "K", WHL_StrArgsW(QStringLiteral("a"), QStringLiteral("b")), 2),
         QStringLiteral("S/K/2:a,b|8192")},
        {WHL_LngStrW("S", "K", WHL_StrArgsW(QStringLiteral("a"), QString(), QStringLiteral("c")), 3),
         QStringLiteral("S/K/3:a,<null>,c|8192")},
        {WHL_LngStrW("S", "K", WHL_StrArgsW(QStringLiteral("a")), 12), // at most the nine there are
         QStringLiteral("S/K/9:a,<null>,<null>,<null>,<null>,<null>,<null>,<null>,<null>|8192")},
        {QString::fromLatin1(WHL_LngStr("INIT", "ErrorCantLoadLibrary", "libtextmill.so")),
         QStringLiteral("INIT/ErrorCantLoadLibrary/1:libtextmill.so|8192")},
        {QString::fromLatin1(WHL_LngStr("S", "K", WHL_StrArgsA("x", "", "z"), 3)),
         QStringLiteral("S/K/3:x,<null>,z|8192")},
        {WHL_LngStrW_2(7, "S", "K", QStringLiteral("v")), QStringLiteral("S/K/1:v|8192")},
        {WHL_LngStrW_2(3, "S", "K", QStringLiteral("v")), QString()}, // an invalid shell leaves the buffer empty
        {QString::fromLatin1(WHL_LngStr_2(7, "S", "K")), QStringLiteral("S/K/0:|8192")},
        {WHL_LngStrW(1001, QStringLiteral("r")), QStringLiteral("1001/1:r|8192")},
        {QString::fromLatin1(WHL_LngStr(1002)), QStringLiteral("1002/0:|8192")},
        {WHL_LngStrW_2(7, 1003, WHL_StrArgsW(QStringLiteral("p"), QStringLiteral("q")), 2),
         QStringLiteral("1003/2:p,q|8192")},
        {QString::fromLatin1(WHL_LngStr_2(2, 1004)), QString()},
        {WHL_LngStrW("S", "nul"), QStringLiteral("ab")}, // cut at the first NUL
        {QString::fromLatin1(WHL_LngStr("S", "nul")), QStringLiteral("ab")},
        {QString::fromLatin1(WHL_GetSectionName2(4)), QStringLiteral("section4")},
        {QString::fromLatin1(WHL_GetValueName2(1, 2)), QStringLiteral("value1.2")},
        {WHL_GetListItemW2("S", "L", 5), QStringLiteral("S/L#5|8192")},
        {QString::fromLatin1(WHL_GetListItem2(7, "S", "L", 6)), QStringLiteral("S/L#6|8192")},
        {QString::fromLatin1(WHL_GetListItem2(1, "S", "L", 6)), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST_F(WordhallStubTest, ArgumentListsAreValuesOfTheirOwn) {
    // Each argument list holds its own items: building the second does not carry "two" over from
    // the first.
    const TWhlArgsW first = WHL_StrArgsW(QStringLiteral("one"), QStringLiteral("two"));
    const TWhlArgsW second = WHL_StrArgsW(QStringLiteral("three"));
    EXPECT_EQ(WHL_LngStrW("S", "K", first, 2), QStringLiteral("S/K/2:one,two|8192"));
    EXPECT_EQ(second.Items[1], QString());
    EXPECT_EQ(WHL_LngStrW("S", "K", second, 1), QStringLiteral("S/K/1:three|8192"));
}

// The shipped library, when this build has made it and it exports everything already.
TEST(WordhallReal, BindsAndFormatsFromAShellInMemory) {
    // Skipped when the library is missing or any export fails to bind.
    if (!QFile::exists(RealPath) || !Bind(RealPath).isEmpty())
        GTEST_SKIP() << "libwordhall.so is not built or does not export every name yet";
    EXPECT_TRUE(WordhallBound());
    const uint32_t shell = WHL_CreateNewShell();
    ASSERT_TRUE(WHL_ActivateShell(shell));
    // A language file in INI form with CRLF line ends: a header section, then keys with %s
    // placeholders.
    QByteArray text("[HEAD]\r\nSymbol=pl\r\nName=Polski\r\n[TEST]\r\nOne=Ala ma %s.\r\nTwo=%s i %s\r\n");
    QBuffer buffer(&text);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    ASSERT_TRUE(WHL_LoadShellMem(&buffer));
    EXPECT_EQ(WHL_LngStrW("TEST", "One", QStringLiteral("kota")), QStringLiteral("Ala ma kota."));
    // A null argument fills its %s with nothing.
    EXPECT_EQ(WHL_LngStrW("TEST", "One", QString()), QStringLiteral("Ala ma ."));
    EXPECT_EQ(WHL_LngStrW("TEST", "Two", WHL_StrArgsW(QStringLiteral("a"), QStringLiteral("b")), 2),
              QStringLiteral("a i b"));
    // A missing key or section gives empty text, the same answer the unbound wrappers give.
    EXPECT_EQ(WHL_LngStrW("TEST", "Missing"), QString());
    EXPECT_EQ(WHL_LngStrW("NOSECTION", "One"), QString());
}
