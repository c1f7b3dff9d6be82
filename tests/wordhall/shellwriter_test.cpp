// Saving, loading again, backup and restore, and writing a resource out.
#include "shellwriter.h"

#include "shellregistry.h"
#include "wordhalltestsupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace WordhallTest;

namespace {

TEST(SaveTest, WritesTheDescribedBytes) {
    ASSERT_TRUE(
        LoadText(ShellHead + QString::fromUtf16(u";c\r\n[Main]\r\nTitle=Zażółć #x\r\nTab=a\\tb||c ## d\r\n").toUtf8()));
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    stream.write(QByteArray(1000, 'x'));
    ASSERT_TRUE(WHL_SaveShellMem(&stream));
    EXPECT_EQ(stream.data(), "[HEAD]\r\nSymbol=PL\r\nName=Polski\r\n\r\n\r\n[Main]\r\nTitle=" +
                                 QString::fromUtf16(u"Zażółć ").toUtf8() + "\r\nTab=a\\tb||c ## d\r\n\r\n\r\n");
    EXPECT_EQ(stream.pos(), stream.size());
}

TEST(SaveTest, AnEmptyShellGivesAnEmptyText) {
    QBuffer stream;
    stream.setData("old");
    ASSERT_TRUE(WHL_SaveShellMem(&stream));
    EXPECT_TRUE(stream.data().isEmpty());
}

// Every kind of text and name the editing exports can put into a shell comes back from a save.
TEST(SaveTest, EditSaveLoadCompare) {
    ASSERT_TRUE(LoadText(ShellHead + "[Main]\r\nk=v\r\n"));
    const uint32_t main = static_cast<uint32_t>(WHL_GetSectionIndex("Main"));
    const std::vector<std::pair<QString, QString>> keys = {
        {u"Polish"_qs, u"Zażółć gęślą jaźń"_qs},
        {u"Emoji"_qs, u"uśmiech "_qs + QString::fromUcs4(U"\U0001F600")},
        {u"Lines"_qs, u"a\r\nb\nc\rd"_qs},
        {u"Pipes"_qs, u"a||b|||c|"_qs},
        {u"Escapes"_qs, u"C:\\temp\\tab \\t and \\\\ and \\|"_qs},
        {u"BackslashBeforeEscapedCharacters"_qs, u"a\\\tb\\\r\nc\\\nd\\\re\\"_qs},
        {u"Hash"_qs, u"#1 ## #"_qs},
        {u"Percent"_qs, u"50%% of %s"_qs},
        {u"Ąkey"_qs, u"polish key name"_qs},
    };
    for (const auto& [name, text] : keys)
        ASSERT_GE(WHL_AddValue(main, Narrow(name).constData(), text.toStdU16String().c_str()), 0);
    ASSERT_GE(WHL_AddSection(Narrow(u"Sekcja żółta"_qs).constData()), 0u);

    QTemporaryDir dir;
    const QByteArray path = Narrow(dir.filePath(u"saved.lng"_qs));
    ASSERT_TRUE(WHL_SaveShell(path.constData()));
    QStringList before;
    for (uint32_t k = 0; k < WHL_GetValueCount(main); ++k)
        before << ValueW(main, k);

    const uint32_t other = WHL_CreateNewShell();
    ASSERT_TRUE(WHL_ActivateShell(other));
    ASSERT_TRUE(WHL_LoadShell(path.constData()));
    EXPECT_EQ(WHL_GetSectionCount(), 3u);
    EXPECT_EQ(SectionName(2), Narrow(u"Sekcja żółta"_qs));
    const uint32_t reloaded = static_cast<uint32_t>(WHL_GetSectionIndex("Main"));
    QStringList after;
    for (uint32_t k = 0; k < WHL_GetValueCount(reloaded); ++k)
        after << ValueW(reloaded, k);
    EXPECT_EQ(after, before);
    EXPECT_EQ(WHL_GetValueIndex(reloaded, Narrow(u"ąKEY"_qs).constData()), static_cast<int>(keys.size()));
    for (const auto& [name, text] : keys) {
        Languages::ThreadLock lock;
        const auto* section = Languages::FindSection(Languages::ActiveShell().sections, "Main");
        const auto* line = Languages::FindLine(*section, Narrow(name), false);
        ASSERT_NE(line, nullptr) << name.toStdString();
        EXPECT_EQ(line->value, text) << name.toStdString();
    }
}

TEST(SaveTest, SavedFileStaysOnOneLinePerKey) {
    ASSERT_TRUE(LoadText(ShellHead + "[Main]\r\n"));
    WHL_AddValue(1, "k", u"first\nsecond");
    WHL_SetSectionName(1, "Ma\nin");
    QBuffer stream;
    ASSERT_TRUE(WHL_SaveShellMem(&stream));
    EXPECT_TRUE(stream.data().contains("[Ma in]\r\nk=first\\nsecond\r\n"));
}

// A key name holding one of the characters that decide a line's kind would not come back from the
// file: such a shell is not saved, and the file and the stream keep what they held.
TEST(SaveTest, AKeyNameTheFileCannotCarryIsNotSaved) {
    QTemporaryDir dir;
    const QString path = WriteFile(dir, u"kept.lng"_qs, ShellHead);
    for (const char* name : {"a=b", "a;b", "#a", "a[b]", "["}) {
        ASSERT_TRUE(LoadText(ShellHead + "[Main]\r\nk=v\r\nnext=w\r\n"));
        ASSERT_TRUE(WHL_SetValueName(1, 0, name));
        EXPECT_FALSE(WHL_SaveShell(Narrow(path).constData())) << name;
        EXPECT_EQ(ReadFile(path), ShellHead) << name;
        QBuffer stream;
        stream.setData("old");
        stream.open(QIODevice::ReadWrite);
        EXPECT_FALSE(WHL_SaveShellMem(&stream)) << name;
        EXPECT_EQ(stream.data(), "old") << name;
    }
    ASSERT_TRUE(WHL_SetValueName(1, 0, "a]b"));
    EXPECT_TRUE(WHL_SaveShell(Narrow(path).constData()));
    ASSERT_TRUE(WHL_LoadShell(Narrow(path).constData()));
    EXPECT_EQ(GetW("Main", "a]b"), u"v"_qs);
}

// What a reader of the shell sees: header, sections and lines in order.
struct ShellSnapshot {
    QByteArray Symbol;
    QString Name;
    std::vector<std::pair<QByteArray, std::vector<std::pair<QByteArray, QString>>>> Sections;
    bool operator==(const ShellSnapshot&) const = default;
};

ShellSnapshot Snapshot() {
    Languages::ThreadLock lock;
    const auto& shell = Languages::ActiveShell();
    ShellSnapshot snapshot{shell.Symbol, shell.Name, {}};
    for (uint32_t s = 0; s < shell.sections.Count(); ++s) {
        const auto* section = shell.sections.At(s);
        snapshot.Sections.push_back({section->name, {}});
        for (uint32_t k = 0; k < section->Count(); ++k)
            snapshot.Sections.back().second.push_back({section->At(k)->name, section->At(k)->value});
    }
    return snapshot;
}

// Saves the active shell and loads the file into a fresh shell: either the same shell comes back, or the save
// answers false and leaves the file as it was.
void ExpectSameShellOrRefused(const std::string& what, bool refusalExpected) {
    const ShellSnapshot before = Snapshot();
    QTemporaryDir dir;
    const QString path = WriteFile(dir, u"kept.lng"_qs, ShellHead);
    const bool saved = WHL_SaveShell(Narrow(path).constData());
    EXPECT_EQ(!saved, refusalExpected) << what;
    if (!saved) {
        EXPECT_EQ(ReadFile(path), ShellHead) << what;
        return;
    }
    const uint32_t previous = WHL_GetActiveShell();
    ASSERT_TRUE(WHL_ActivateShell(WHL_CreateNewShell())) << what;
    ASSERT_TRUE(WHL_LoadShell(Narrow(path).constData())) << what << ": " << ReadFile(path).toStdString();
    const ShellSnapshot after = Snapshot();
    EXPECT_TRUE(after == before) << what << ": " << ReadFile(path).toStdString();
    WHL_ActivateShell(previous);
}

// Load, save, load over every shell text the tests carry: the built-in shell, the resources and texts whose
// header or names the reader takes in a way of its own.
TEST(SaveTest, EveryLoadableFixtureComesBackFromASave) {
    std::vector<std::pair<std::string, QByteArray>> texts;
    QFile builtIn(QStringLiteral(TAVRINO_SOURCE_DIR "/program/resources/lang/polish.lng"));
    ASSERT_TRUE(builtIn.open(QIODevice::ReadOnly));
    texts.push_back({"built-in shell", builtIn.readAll()});
    const QDir resources(QStringLiteral(TAVRINO_TEST_DATA_DIR "/wordhall/resources/rcdata"));
    const QDir broken(QStringLiteral(TAVRINO_TEST_DATA_DIR "/wordhall/broken"));
    for (const QDir& folder : {resources, broken})
        for (const QString& name : folder.entryList(QDir::Files))
            texts.push_back({name.toStdString(), ReadFile(folder.filePath(name))});
    texts.push_back({"symbol after a hash", "[HEAD]\r\nSymbol=#PL\r\nName=P\r\n"});
    texts.push_back({"name after a hash", "[HEAD]\r\nSymbol=PL\r\nName=#Polski ## x\r\n"});
    texts.push_back({"header with comments", "[head]\r\nSYMBOL=PL #code\r\nname=Polski || x \\t ##\r\n"});
    texts.push_back({"trimmed names", "[ HEAD ]\r\n\tSymbol =PL\r\n Name= Polski \r\n[ A b ]\r\n k k =v\r\n"});
    int loaded = 0;
    for (const auto& [what, text] : texts) {
        if (!LoadText(text))
            continue;
        ++loaded;
        ExpectSameShellOrRefused(what, false);
    }
    EXPECT_GE(loaded, 6);
}

// Names the editing exports can give that the reader would trim or drop are refused; others come back.
TEST(SaveTest, NamesTheReaderWouldTrimOrDropAreRefused) {
    struct Case {
        bool Section;
        const char* Name;
        bool Refused;
    };
    const Case cases[] = {
        {false, " k", true},    {false, "k ", true},       {false, "\tk", true},     {false, "k\x01", true},
        {false, "\x1Fk", true}, {false, "", true},         {false, "k k", false},    {false, "k\x01k", false},
        {true, " Main", true},  {true, "Main\t", true},    {true, "\nMain", true},   {true, "", false},
        {true, "M a", false},   {true, "Main\x01", false}, {true, "a;b#c=d", false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(LoadText(ShellHead + "[Main]\r\nk=v\r\nnext=w\r\n"));
        ASSERT_TRUE(c.Section ? WHL_SetSectionName(1, c.Name) : WHL_SetValueName(1, 0, c.Name));
        ExpectSameShellOrRefused(std::string(c.Section ? "section " : "key ") + '"' + c.Name + '"', c.Refused);
    }
}

TEST(SaveTest, FailuresAnswerFalse) {
    ASSERT_TRUE(LoadText(ShellHead));
    QTemporaryDir dir;
    EXPECT_FALSE(WHL_SaveShell(Narrow(dir.filePath(u"no/such/folder/x.lng"_qs)).constData()));
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"taken.lng"_qs));
    EXPECT_FALSE(WHL_SaveShell(Narrow(dir.filePath(u"taken.lng"_qs)).constData()));
    EXPECT_TRUE(QFileInfo(dir.filePath(u"taken.lng"_qs)).isDir());
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(WHL_SaveShellMem(&readOnly));
    EXPECT_FALSE(WHL_SaveShellMem(nullptr));

    const QString path = WriteFile(dir, u"x.lng"_qs, "old");
    EXPECT_TRUE(WHL_SaveShell_2(0, Narrow(path).constData()));
    EXPECT_EQ(ReadFile(path), "[HEAD]\r\nSymbol=PL\r\nName=Polski\r\n\r\n\r\n");
    EXPECT_FALSE(WHL_SaveShell_2(5, Narrow(path).constData()));
}

TEST(SaveTest, AFileThatDoesNotReadAsAShellIsKeptBeforeItIsReplaced) {
    QTemporaryDir dir;
    const QString broken = WriteFile(dir, u"broken.lng"_qs, "[Main]\r\nk=\xB3 (8-bit, no header)\r\n");
    const QString good = WriteFile(dir, u"good.lng"_qs, ShellHead);
    EXPECT_FALSE(WHL_LoadShell(Narrow(broken).constData()));
    ASSERT_TRUE(WHL_SaveShell(Narrow(broken).constData()));
    EXPECT_EQ(ReadFile(broken + u".bak"_qs), "[Main]\r\nk=\xB3 (8-bit, no header)\r\n");
    EXPECT_EQ(ReadFile(broken), QByteArray());
    ASSERT_TRUE(WHL_SaveShell(Narrow(good).constData()));
    EXPECT_FALSE(QFileInfo::exists(good + u".bak"_qs));
}

TEST(BackupTest, RestorePutsTheSectionsBackOnce) {
    ASSERT_TRUE(LoadText(ShellHead + "[A]\r\na=1\r\n[B]\r\nb=2\r\n"));
    EXPECT_FALSE(WHL_RestoreShell());
    WHL_BackupShell();
    ASSERT_TRUE(WHL_DeleteSection(1));
    ASSERT_TRUE(WHL_SetValueW(1, 0, u"changed"));
    EXPECT_TRUE(WHL_RestoreShell());
    EXPECT_EQ(SectionName(1), "A");
    EXPECT_EQ(GetW("B", "b"), u"2"_qs);
    EXPECT_FALSE(WHL_RestoreShell());
}

TEST(BackupTest, KeepsTwoSectionsOfOneName) {
    ASSERT_TRUE(LoadText(ShellHead + "[A]\r\na=1\r\n[B]\r\nb=2\r\n"));
    ASSERT_TRUE(WHL_SetSectionName(2, "A"));
    WHL_BackupShell_2(0);
    WHL_DeleteSection(1);
    EXPECT_TRUE(WHL_RestoreShell_2(0));
    EXPECT_EQ(WHL_GetSectionCount(), 3u);
    EXPECT_EQ(GetW("A", "a"), u"1"_qs);
}

TEST(BackupTest, ANewBackupReplacesTheOld) {
    ASSERT_TRUE(LoadText(ShellHead + "[A]\r\na=1\r\n"));
    WHL_BackupShell();
    WHL_SetValueW(1, 0, u"2");
    WHL_BackupShell();
    WHL_SetValueW(1, 0, u"3");
    EXPECT_TRUE(WHL_RestoreShell());
    EXPECT_EQ(GetW("A", "a"), u"2"_qs);
}

TEST(ResourceFileTest, WritesTheResourceByteForByte) {
    WHL_SetResourceModule(TestResourceRoot);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"pl.lng"_qs);
    EXPECT_TRUE(WHL_RestoreLngFile(Narrow(path).constData(), 10102));
    QFile resource(u":/wordhalltest/rcdata/10102"_qs);
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    EXPECT_EQ(ReadFile(path), resource.readAll());
    const QString none = dir.filePath(u"none.lng"_qs);
    EXPECT_FALSE(WHL_RestoreLngFile(Narrow(none).constData(), 4242));
    EXPECT_FALSE(QFileInfo::exists(none));
    EXPECT_TRUE(WHL_RestoreDefaultLngFile(Narrow(dir.path()).constData()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
