// The settings object and its file: bytes in, fields out; fields in, bytes out.
#include "commons.h"
#include "exception.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A fixed clock value, so the CreationTime each save writes is the same in the expected and the
// actual bytes.
const QDateTime SaveTime(QDate(2024, 3, 5), QTime(14, 7, 9));

// The fields a file sets, in declared order; compared as a whole so a case names every field it expects.
struct Fields {
    // The initial values mirror TSettings' defaults: the "Empty" case expects a freshly made
    // TSettings to equal Fields{}.
    bool ListAutoRefresh = true;
    int32_t ListAutoRefreshInterval = 15;
    bool ListAscendingSort = false;
    int32_t SortingColumn = -1;
    QString DefaultSearchProfile;
    bool AutoUpdateCheck = true;
    QString AuthenticationToken;
    bool LimitStorageTime = true;
    int32_t StorageMaxDays = 30;
    // A defaulted comparison, field by field, and a mismatch is shown through the PrintTo below.
    bool operator==(const Fields&) const = default;
};

// The braces fill Fields in declaration order, so this list and the struct must keep the same
// order.
Fields FieldsOf(const TSettings& s) {
    return {s.FListAutoRefresh,     s.FListAutoRefreshInterval, s.FListAscendingSort,
            s.FSortingColumn,       s.FDefaultSearchProfile,    s.FAutoUpdateCheck,
            s.FAuthenticationToken, s.FLimitStorageTime,        s.FStorageMaxDays};
}

void SetFields(TSettings& s, const Fields& f) {
    s.FListAutoRefresh = f.ListAutoRefresh;
    s.FListAutoRefreshInterval = f.ListAutoRefreshInterval;
    s.FListAscendingSort = f.ListAscendingSort;
    s.FSortingColumn = f.SortingColumn;
    s.FDefaultSearchProfile = f.DefaultSearchProfile;
    s.FAutoUpdateCheck = f.AutoUpdateCheck;
    s.FAuthenticationToken = f.AuthenticationToken;
    s.FLimitStorageTime = f.LimitStorageTime;
    s.FStorageMaxDays = f.StorageMaxDays;
}

// Google Test finds PrintTo by argument lookup and uses it to show a failing Fields value.
void PrintTo(const Fields& f, std::ostream* os) {
    *os << f.ListAutoRefresh << ',' << f.ListAutoRefreshInterval << ',' << f.ListAscendingSort << ',' << f.SortingColumn
        << ',' << f.DefaultSearchProfile.toStdString() << ',' << f.AutoUpdateCheck << ','
        << f.AuthenticationToken.toStdString() << ',' << f.LimitStorageTime << ',' << f.StorageMaxDays;
}

QByteArray Utf16LE(const QString& text) {
    // The FF FE mark is followed by the string's UTF-16 code units copied as they lie in memory,
    // two bytes each, so the byte order is the host's.
    return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

QByteArray Utf16BE(const QString& text) {
    QByteArray bytes("\xFE\xFF");
    // Each code unit goes high byte first after the FE FF mark; a surrogate pair passes through as
    // its two units.
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() >> 8));
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return bytes;
}

Fields WithProfile(const QString& profile) {
    Fields f;
    f.DefaultSearchProfile = profile;
    return f;
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FFolder.isValid());
        // Every save in these tests stamps the same time, and TearDown clears the source again so
        // that no other test sees it.
        Clock::SetSource([] { return SaveTime; });
    }
    void TearDown() override { Clock::SetSource({}); }
    QString Path() const { return FFolder.filePath(QStringLiteral("tavrino.ini")); }
    void Write(const QByteArray& bytes) const {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read(const QString& path) const {
        QFile file(path);
        // A missing file reads as empty rather than as an error.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QByteArray Read() const { return Read(Path()); }
    // HEAD as every save writes it, in the ANSI code page.
    QByteArray HeadLines() const {
        // The date text comes from the same conversion functions the code under test uses, so the
        // test fixes the layout and not a date format.
        return "[HEAD]\r\nCreationTime=" + DateTimeToStr(ClockTimeToDateTime(SaveTime)).toLatin1() +
               "\r\nVersionSign=NV120VOX21\r\n\r\n";
    }

    QTemporaryDir FFolder;
};

} // namespace

struct ReadCase {
    const char* name;
    QByteArray bytes;
    Fields expected;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// Each ReadCase runs the same test inside the temporary-folder fixture.
class SettingsRead : public SettingsFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SettingsRead, BytesInFieldsOut) {
    Write(GetParam().bytes);
    TSettings settings;
    settings.LoadFromFile(Path());
    // The whole set of fields is compared, so each case also checks that the fields it does not
    // mention kept their defaults.
    EXPECT_EQ(FieldsOf(settings), GetParam().expected);
}

// Every field differs from its default, so each one must have been read; "tok=en" shows that the
// value runs from the first '=' to the end of the line.
const Fields Full = {false, 42, true, 3, QStringLiteral("Moje"), false, QStringLiteral("tok=en"), false, 90};
// Ends with a blank line, as each section written by a save does.
const QByteArray FullText = "[SETTINGS]\r\nListAutoRefresh=0\r\nListAutoRefreshInterval=42\r\nListAscendingSort=1\r\n"
                            "SortingColumn=3\r\nDefaultSearchProfile=Moje\r\nAutoUpdateCheck=0\r\n"
                            "AuthenticationToken=tok=en\r\nLimitStorageTime=0\r\nStorageMaxDays=90\r\n\r\n";

// Worked cases: interval 0 and days -5 both rise to 1 while column -7 stays; -1 counts as true;
// 0x10 gives 16 and 0X1f gives 31; long leading zeros still parse; trailing letters, 99999999999
// beyond int32, an empty value and a non-ASCII byte each leave the default; blanks around names
// and values go but inner ones stay; names and sections match without regard to case; lines before
// the section and ';' lines are skipped; a repeated section is read again; quotes are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRead,
    ::testing::Values(
        ReadCase{"Empty", "", Fields{}},
        ReadCase{"NoSettingsSection", "[HEAD]\r\nVersionSign=x\r\n[OTHER]\r\nSortingColumn=5\r\n", Fields{}},
        ReadCase{"Full", FullText, Full}, ReadCase{"LineFeedsOnly", QByteArray(FullText).replace("\r\n", "\n"), Full},
        ReadCase{"Limits", "[SETTINGS]\r\nListAutoRefreshInterval=0\r\nStorageMaxDays=-5\r\nSortingColumn=-7\r\n",
                 Fields{true, 1, false, -7, {}, true, {}, true, 1}},
        ReadCase{"BooleansAreIntegers",
                 "[SETTINGS]\r\nListAutoRefresh=true\r\nAutoUpdateCheck=2\r\nLimitStorageTime=no\r\n", Fields{}},
        ReadCase{"ZeroIsFalse", "[SETTINGS]\r\nListAutoRefresh=0\r\nListAscendingSort=-1\r\n",
                 Fields{false, 15, true, -1, {}, true, {}, true, 30}},
        ReadCase{"Hexadecimal", "[SETTINGS]\r\nSortingColumn=0x10\r\nStorageMaxDays=0X1f\r\n",
                 Fields{true, 15, false, 16, {}, true, {}, true, 31}},
        ReadCase{"LeadingZeros",
                 "[SETTINGS]\r\nSortingColumn=-000000000000000000012\r\nStorageMaxDays=0x00000000000000000001f\r\n",
                 Fields{true, 15, false, -12, {}, true, {}, true, 31}},
        ReadCase{"NotIntegers",
                 "[SETTINGS]\r\nSortingColumn=12abc\r\nStorageMaxDays=99999999999\r\nListAutoRefreshInterval=\r\n"
                 "LimitStorageTime=0x1\xE9\r\n",
                 Fields{}},
        ReadCase{"Blanks", "  [SETTINGS]  \r\n   SortingColumn   =   4   \r\n DefaultSearchProfile = A B \r\n",
                 Fields{true, 15, false, 4, QStringLiteral("A B"), true, {}, true, 30}},
        ReadCase{"CaseInsensitiveNames", "[settings]\r\nsortingCOLUMN=2\r\n",
                 Fields{true, 15, false, 2, {}, true, {}, true, 30}},
        ReadCase{"CommentsAndLinesBeforeSections",
                 "SortingColumn=9\r\n[SETTINGS]\r\n;SortingColumn=8\r\n\r\nSortingColumn=1\r\n",
                 Fields{true, 15, false, 1, {}, true, {}, true, 30}},
        ReadCase{"TwiceTheSameSection", "[SETTINGS]\r\nSortingColumn=1\r\n[X]\r\n[Settings]\r\nStorageMaxDays=5\r\n",
                 Fields{true, 15, false, 1, {}, true, {}, true, 5}},
        ReadCase{"QuotesStay", "[SETTINGS]\r\nDefaultSearchProfile=\"q\"\r\n", WithProfile(QStringLiteral("\"q\""))},
        ReadCase{"AnsiCodePage", "[SETTINGS]\r\nDefaultSearchProfile=G\xB3\xF3wne\r\n",
                 WithProfile(QString::fromUtf8("Główne"))},
        ReadCase{"Utf8WithMark", "\xEF\xBB\xBF[SETTINGS]\r\nDefaultSearchProfile=G\xC5\x82\xC3\xB3wne \xE6\x97\xA5\r\n",
                 WithProfile(QString::fromUtf8("Główne 日"))},
        ReadCase{"Utf16LittleEndian", Utf16LE(QString::fromUtf8("[SETTINGS]\r\nDefaultSearchProfile=Łódź 日\r\n")),
                 WithProfile(QString::fromUtf8("Łódź 日"))},
        ReadCase{"Utf16BigEndian", Utf16BE(QString::fromUtf8("[SETTINGS]\r\nDefaultSearchProfile=Łódź 日\r\n")),
                 WithProfile(QString::fromUtf8("Łódź 日"))}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsFileTest, MissingFileChangesNothing) {
    TSettings settings;
    settings.FSortingColumn = 7;
    settings.LoadFromFile(Path());
    // Loading a missing file leaves the fields as they were; it does not reset them to defaults.
    EXPECT_EQ(settings.FSortingColumn, 7);
}

TEST_F(SettingsFileTest, UnreadableFilesThrow) {
    // The mark promises UTF-8 but the value's bytes are not valid UTF-8, so decoding fails and
    // LoadFromFile throws.
    Write("\xEF\xBB\xBF[SETTINGS]\r\nSortingColumn=\xFF\xFE\r\n");
    TSettings settings;
    EXPECT_THROW(settings.LoadFromFile(Path()), Exception);
    Write("\xFF\xFE[\0S"); // odd length for UTF-16
    EXPECT_THROW(settings.LoadFromFile(Path()), Exception);
    // Opening a folder as the file throws as well.
    EXPECT_THROW(settings.LoadFromFile(FFolder.path()), Exception); // a folder
}

TEST_F(SettingsFileTest, NewFileHasTheExactLayout) {
    TSettings settings;
    settings.FDefaultSearchProfile = QString::fromUtf8("Główne");
    settings.FAuthenticationToken = QStringLiteral("abc");
    // A new file gets HEAD first, then every field in declared order, with each section ended by a
    // blank line.
    settings.SaveToFile(Path());
    // "Główne" fits the code page, so it is written as the same bytes that the AnsiCodePage case
    // reads.
    EXPECT_EQ(Read(), HeadLines() +
                          "[SETTINGS]\r\nListAutoRefresh=1\r\nListAutoRefreshInterval=15\r\nListAscendingSort=0\r\n"
                          "SortingColumn=-1\r\nDefaultSearchProfile=G\xB3\xF3wne\r\nAutoUpdateCheck=1\r\n"
                          "AuthenticationToken=abc\r\nLimitStorageTime=1\r\nStorageMaxDays=30\r\n\r\n");
    // The mask leaves out the user bits, which Qt reports for the current user rather than for the
    // file; the file must come out readable and writable by its owner only.
    EXPECT_EQ(QFile::permissions(Path()) & 0x7077, // owner, group and other bits
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(SettingsFileTest, ValuesTheCodePageLacksMakeAUtf8File) {
    TSettings settings;
    settings.FDefaultSearchProfile = QString::fromUtf8("日本 😀");
    settings.SaveToFile(Path());
    const QByteArray bytes = Read();
    // A value the code page cannot hold switches the whole file to UTF-8 with its mark, and a
    // character outside the 16-bit range is written as four bytes.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF[HEAD]\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nDefaultSearchProfile=\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80\r\n"));
    TSettings reread;
    reread.LoadFromFile(Path());
    EXPECT_EQ(reread.FDefaultSearchProfile, settings.FDefaultSearchProfile);
}

TEST_F(SettingsFileTest, FilesAreWrittenBackInTheirEncoding) {
    const QString text = QStringLiteral("[SETTINGS]\r\nSortingColumn=1\r\n");
    for (const QByteArray& original : {Utf16LE(text), Utf16BE(text), QByteArray("\xEF\xBB\xBF") + text.toUtf8()}) {
        Write(original);
        TSettings settings;
        settings.FDefaultSearchProfile = QString::fromUtf8("Łódź");
        settings.SaveToFile(Path());
        const QByteArray bytes = Read();
        // The first two bytes cover the UTF-16 marks and the start of the UTF-8 one, so each file
        // is written back in the encoding it was read in, and "Łódź" is read back from it
        // unchanged.
        EXPECT_EQ(bytes.left(2), original.left(2));
        TSettings reread;
        reread.LoadFromFile(Path());
        EXPECT_EQ(reread.FDefaultSearchProfile, QString::fromUtf8("Łódź"));
    }
}

TEST_F(SettingsFileTest, ForeignContentStaysInPlace) {
    Write("; a comment\r\n[OWN]\r\nx=1\r\nloose line\r\n[SETTINGS]\r\nStorageMaxDays=5\r\nForeign=keep\r\n"
          "listautorefresh=0\r\n[TAIL]\r\ny=2\r\n");
    TSettings settings;
    settings.LoadFromFile(Path());
    settings.SaveToFile(Path());
    // The comment line before any section is dropped, while the section with its loose line stays;
    // in SETTINGS, known keys are rewritten in place with their spelling fixed (listautorefresh),
    // foreign keys stay, the missing ones follow in declared order without repeating
    // StorageMaxDays, and HEAD, absent before, comes last.
    EXPECT_EQ(Read(),
              "[OWN]\r\nx=1\r\nloose line\r\n\r\n"
              "[SETTINGS]\r\nStorageMaxDays=5\r\nForeign=keep\r\nListAutoRefresh=0\r\n"
              "ListAutoRefreshInterval=15\r\nListAscendingSort=0\r\nSortingColumn=-1\r\nDefaultSearchProfile=\r\n"
              "AutoUpdateCheck=1\r\nAuthenticationToken=\r\nLimitStorageTime=1\r\n\r\n"
              "[TAIL]\r\ny=2\r\n\r\n" +
                  HeadLines());
}

TEST_F(SettingsFileTest, ALineBreakInAValueCannotAddALine) {
    TSettings settings;
    settings.FAuthenticationToken = QStringLiteral("abc\r\n[SETTINGS]\r\nSortingColumn=5\ndef");
    settings.SaveToFile(Path());
    TSettings reread;
    reread.LoadFromFile(Path());
    EXPECT_EQ(reread.FSortingColumn, -1);
    // Each CR and each LF becomes one space: "\r\n" turns into two spaces and the lone "\n" into
    // one, so the injected section and key stay inside the token.
    EXPECT_EQ(reread.FAuthenticationToken, QStringLiteral("abc  [SETTINGS]  SortingColumn=5 def"));
    // 15 line ends: four for HEAD with its blank line, and eleven for SETTINGS, made up of the
    // header, nine keys and the blank line.
    EXPECT_EQ(Read().count("\r\n"), 15);
}

TEST_F(SettingsFileTest, AnUndecodableFileIsKeptAsBackupAndReplaced) {
    const QByteArray broken = "\xEF\xBB\xBF[SETTINGS]\r\nAuthenticationToken=\xC3\x28\r\n";
    Write(broken);
    TSettings settings;
    settings.FSortingColumn = 2;
    settings.SaveToFile(Path());
    // The undecodable bytes are kept unchanged beside the file under ".bak" before the new file
    // replaces it.
    EXPECT_EQ(Read(Path() + QStringLiteral(".bak")), broken);
    TSettings reread;
    reread.LoadFromFile(Path());
    EXPECT_EQ(reread.FSortingColumn, 2);
    settings.SaveToFile(Path()); // and later saves go on working
    // The second save reads a decodable file, so the backup still holds the original broken bytes.
    EXPECT_EQ(Read(Path() + QStringLiteral(".bak")), broken);
}

TEST_F(SettingsFileTest, AFailedWriteThrowsAndLeavesNoFile) {
    TSettings settings;
    const QString path = FFolder.filePath(QStringLiteral("missing/tavrino.ini"));
    EXPECT_THROW(settings.SaveToFile(path), Exception);
    // The failed save leaves no partial file behind.
    EXPECT_FALSE(QFile::exists(path));
    const QString folder = FFolder.filePath(QStringLiteral("folder.ini"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_THROW(settings.SaveToFile(folder), Exception);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // The folder stays in place, and no backup is made of it.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral(".bak")));
}

TEST_F(SettingsFileTest, FieldsSurviveARoundTrip) {
    TSettings settings;
    // Both ends of the int32 range and characters outside ASCII must come back unchanged.
    SetFields(settings, Fields{false, 2147483647, true, -2147483647 - 1, QString::fromUtf8("Zażółć"), false,
                               QStringLiteral("t0k3n/+="), false, 1});
    settings.FRegionFilter = 3;
    settings.SaveToFile(Path());
    TSettings reread;
    reread.LoadFromFile(Path());
    EXPECT_EQ(FieldsOf(reread), FieldsOf(settings));
    // FRegionFilter is not stored in the file, so a fresh object reads it as 0.
    EXPECT_EQ(reread.FRegionFilter, 0);
    // The interval times 60, 2147483647 × 60 = 128849018820, is beyond 32 bits, so the result is
    // checked as a 64-bit number.
    EXPECT_EQ(reread.ListAutoRefreshSeconds(), 2147483647LL * 60);
}

TEST(SettingsObject, RecreateGivesTheDefaults) {
    TSettings* settings = Settings();
    // Settings() returns the same object on each call.
    EXPECT_EQ(settings, Settings());
    settings->FSortingColumn = 4;
    settings->FStatusFilter = 2;
    RecreateSettings();
    // RecreateSettings gives fresh defaults, and this includes the filter fields that Fields does
    // not cover.
    EXPECT_EQ(FieldsOf(*Settings()), Fields{});
    EXPECT_EQ(Settings()->FStatusFilter, 0);
    EXPECT_EQ(Settings()->FRegionFilter, 0);
    EXPECT_EQ(Settings()->FCategoryFilter, 0);
}
