// Saving, loading again, backup and restore, and writing a resource out.
#include "shellwriter.h"

#include "shellregistry.h"
#include "wordhalltestsupport.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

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

// How a host saves: into a file, into a file while another shell is active, into a stream. Each target holds
// an older and longer shell text before, which a save replaces whole and a refusal leaves as it was.
enum class SaveRoute { File, InactiveShell, Stream };

const char* RouteName(SaveRoute route) {
    switch (route) {
    case SaveRoute::File:
        return "WHL_SaveShell";
    case SaveRoute::InactiveShell:
        return "WHL_SaveShell_2 of an inactive shell";
    case SaveRoute::Stream:
        return "WHL_SaveShellMem";
    }
    return "";
}

QByteArray OldShellText() {
    QByteArray text = ShellHead + "[Old]\r\n";
    for (int i = 0; i < 400; ++i)
        text += "key" + QByteArray::number(i) + "=an older text that the save replaces\r\n";
    return text;
}

struct SaveResult {
    bool Answer = false;
    QByteArray Bytes; // what the target holds afterwards
};

SaveResult SaveActiveShell(SaveRoute route) {
    const QByteArray old = OldShellText();
    if (route == SaveRoute::Stream) {
        QBuffer stream;
        stream.setData(old);
        stream.open(QIODevice::ReadWrite);
        stream.seek(10);
        const bool answer = WHL_SaveShellMem(&stream);
        return {answer, stream.data()};
    }
    QTemporaryDir dir;
    const QString path = WriteFile(dir, u"saved.lng"_qs, old);
    const uint32_t edited = WHL_GetActiveShell();
    bool answer = false;
    if (route == SaveRoute::InactiveShell) {
        const uint32_t other = WHL_CreateNewShell();
        EXPECT_TRUE(WHL_ActivateShell(other));
        answer = WHL_SaveShell_2(edited, Narrow(path).constData());
        WHL_FreeShell(other);
        EXPECT_TRUE(WHL_ActivateShell(edited));
    } else {
        answer = WHL_SaveShell(Narrow(path).constData());
    }
    return {answer, ReadFile(path)};
}

// Loads the text into a fresh shell and takes its snapshot; the active shell stays active.
std::optional<ShellSnapshot> Reload(const QByteArray& text) {
    const uint32_t previous = WHL_GetActiveShell();
    const uint32_t fresh = WHL_CreateNewShell();
    std::optional<ShellSnapshot> snapshot;
    if (WHL_ActivateShell(fresh) && LoadText(text))
        snapshot = Snapshot();
    WHL_FreeShell(fresh);
    WHL_ActivateShell(previous);
    return snapshot;
}

// The shape every saved text has: no byte-order mark, CR LF and nothing else ends its lines, and each
// section closes with two empty lines.
void ExpectSavedShape(const std::string& what, const QByteArray& bytes) {
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")) << what;
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n")) << what;
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << what;
    if (!bytes.isEmpty()) {
        EXPECT_TRUE(bytes.endsWith("\r\n\r\n\r\n")) << what;
    }
}

// Saves the active shell by the route and loads the written text again: with a header given, the answer
// is true and the same sections, keys and texts come back under that header; without, the answer is false
// and the target keeps its old text.
void ExpectSaved(const std::string& what, SaveRoute route, const std::optional<std::pair<QByteArray, QString>>& header,
                 const QByteArray& expectedLine = {}) {
    const std::string context = what + ", " + RouteName(route);
    ShellSnapshot expected = Snapshot();
    const SaveResult saved = SaveActiveShell(route);
    EXPECT_EQ(saved.Answer, header.has_value()) << context << ": " << saved.Bytes.left(400).toStdString();
    if (!saved.Answer || !header) {
        EXPECT_EQ(saved.Bytes, OldShellText()) << context;
        return;
    }
    ExpectSavedShape(context, saved.Bytes);
    EXPECT_FALSE(saved.Bytes.contains("[Old]")) << context;
    // Key names are written as held, in the letter case of the fixture.
    if (!expectedLine.isEmpty()) {
        EXPECT_TRUE(saved.Bytes.toLower().contains(("\r\n" + expectedLine + "\r\n").toLower()))
            << context << ": " << saved.Bytes.toStdString();
    }
    const std::optional<ShellSnapshot> reloaded = Reload(saved.Bytes);
    ASSERT_TRUE(reloaded) << context << ": " << saved.Bytes.toStdString();
    std::tie(expected.Symbol, expected.Name) = *header;
    EXPECT_TRUE(*reloaded == expected) << context << ": " << saved.Bytes.toStdString();
    EXPECT_EQ(reloaded->Symbol, expected.Symbol) << context;
    EXPECT_EQ(reloaded->Name, expected.Name) << context;
}

// The loaded header, which a save of an unedited shell gives back.
std::pair<QByteArray, QString> HeldHeader() {
    const ShellSnapshot snapshot = Snapshot();
    return {snapshot.Symbol, snapshot.Name};
}

void ExpectSameShellOrRefused(const std::string& what, bool refusalExpected) {
    ExpectSaved(what, SaveRoute::File, refusalExpected ? std::nullopt : std::optional(HeldHeader()));
}

std::vector<std::pair<std::string, QByteArray>> LoadableFixtures() {
    std::vector<std::pair<std::string, QByteArray>> texts;
    QFile builtIn(QStringLiteral(TAVRINO_SOURCE_DIR "/program/resources/lang/polish.lng"));
    EXPECT_TRUE(builtIn.open(QIODevice::ReadOnly));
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
    std::erase_if(texts, [](const auto& text) { return !LoadText(text.second); });
    return texts;
}

// Load, save, load over every shell text the tests carry: the built-in shell, the resources and texts whose
// header or names the reader takes in a way of its own.
TEST(SaveTest, EveryLoadableFixtureComesBackFromASave) {
    const auto texts = LoadableFixtures();
    EXPECT_GE(texts.size(), 6u);
    for (const SaveRoute route : {SaveRoute::File, SaveRoute::InactiveShell, SaveRoute::Stream})
        for (const auto& [what, text] : texts) {
            ASSERT_TRUE(LoadText(text));
            ExpectSaved(what, route, HeldHeader());
        }
}

// An edit of the header between the load and the save: the header a load of the written file gives is the
// edited line's file form (what WHL_GetValueW shows), or the save is refused when no file could give back
// the shell. Every edit runs over every fixture and every save route.
TEST(SaveTest, EditsBetweenLoadAndSaveComeBackOrAreRefused) {
    const auto index = [](uint32_t head, const char* key) {
        return static_cast<uint32_t>(WHL_GetValueIndex(head, key));
    };
    struct Edit {
        const char* What;
        std::function<bool(uint32_t head)> Apply;
        std::optional<QByteArray> Symbol; // none: the loaded one
        std::optional<QString> Name;
        QByteArray Line; // the HEAD line in the file
        bool Refused = false;
        // A key whose line the edit empties: where the fixture's line reads as empty already (its header
        // follows a "#"), the shell stays as loaded and saves with its loaded header.
        const char* Emptied = nullptr;
    };
    const Edit edits[] = {
        {"Name through WHL_SetValueW",
         [&](uint32_t h) { return WHL_SetValueW(h, index(h, "Name"), u"Deutsch äß"); },
         {},
         u"Deutsch äß"_qs,
         Narrow(u"Name="_qs) + u"Deutsch äß"_qs.toUtf8()},
        {"Name through WHL_SetValue",
         [&](uint32_t h) { return WHL_SetValue(h, index(h, "Name"), Narrow(u"Čeština"_qs).constData()); },
         {},
         u"Čeština"_qs,
         "Name=" + u"Čeština"_qs.toUtf8()},
        {"Name through WHL_SetValueFromRawW",
         [&](uint32_t h) { return WHL_SetValueFromRawW(h, index(h, "Name"), u"Nowa || nazwa ## 1"); },
         {},
         u"Nowa || nazwa ## 1"_qs,
         "Name=Nowa || nazwa ## 1"},
        {"Name with a hash and a percent through WHL_SetValueW",
         [&](uint32_t h) { return WHL_SetValueW(h, index(h, "Name"), u"50% #1"); },
         {},
         u"50%% ##1"_qs,
         "Name=50%% ##1"},
        {"Symbol through WHL_SetValueFromRaw",
         [&](uint32_t h) { return WHL_SetValueFromRaw(h, index(h, "Symbol"), "DE"); },
         "DE",
         {},
         "Symbol=DE"},
        {"Symbol through WHL_SetValueW",
         [&](uint32_t h) { return WHL_SetValueW(h, index(h, "Symbol"), u"CS"); },
         "CS",
         {},
         "Symbol=CS"},
        {"Symbol and Name through WHL_SetValueW",
         [&](uint32_t h) {
             return WHL_SetValueW(h, index(h, "Symbol"), u"EN") && WHL_SetValueW(h, index(h, "Name"), u"English");
         },
         "EN", u"English"_qs, "Name=English"},
        {"Name through WHL_AddValue",
         [&](uint32_t h) { return WHL_AddValue(h, "NAME", u"Dodana") >= 0; },
         {},
         u"Dodana"_qs,
         "NAME=Dodana"},
        {"Name key replaced by a renamed key",
         [&](uint32_t h) {
             return WHL_DeleteValue(h, index(h, "Name")) && WHL_AddValue(h, "Other", u"Inna") >= 0 &&
                    WHL_SetValueName(h, index(h, "Other"), "Name");
         },
         {},
         u"Inna"_qs,
         "Name=Inna"},
        {"Name emptied", [&](uint32_t h) { return WHL_SetValueW(h, index(h, "Name"), u""); }, {}, {}, {}, true, "Name"},
        {"Symbol emptied",
         [&](uint32_t h) { return WHL_SetValueFromRawW(h, index(h, "Symbol"), u"#x"); },
         {},
         {},
         {},
         true,
         "Symbol"},
        {"Name key with a blank at its end",
         [&](uint32_t h) { return WHL_SetValueName(h, index(h, "Name"), "Name "); },
         {},
         {},
         {},
         true},
        {"empty key name", [&](uint32_t h) { return WHL_AddValue(h, "", u"x") >= 0; }, {}, {}, {}, true},
        {"key name holding =", [&](uint32_t h) { return WHL_AddValue(h, "a=b", u"x") >= 0; }, {}, {}, {}, true},
        {"section name with a blank at its start",
         [&](uint32_t h) { return WHL_SetSectionName(h, " HEAD"); },
         {},
         {},
         {},
         true},
    };
    const auto texts = LoadableFixtures();
    for (const SaveRoute route : {SaveRoute::File, SaveRoute::InactiveShell, SaveRoute::Stream})
        for (const auto& [what, text] : texts)
            for (const Edit& edit : edits) {
                const std::string context = what + ", " + edit.What;
                ASSERT_TRUE(LoadText(text)) << context;
                const auto [heldSymbol, heldName] = HeldHeader();
                const int head = WHL_GetSectionIndex("HEAD");
                ASSERT_GE(head, 0) << context;
                const bool alreadyEmpty =
                    edit.Emptied &&
                    ValueW(static_cast<uint32_t>(head), index(static_cast<uint32_t>(head), edit.Emptied)).isEmpty();
                ASSERT_TRUE(edit.Apply(static_cast<uint32_t>(head))) << context;
                if (edit.Refused && !alreadyEmpty)
                    ExpectSaved(context, route, std::nullopt);
                else
                    ExpectSaved(context, route,
                                std::pair(edit.Symbol.value_or(heldSymbol), edit.Name.value_or(heldName)), edit.Line);
            }
}

// A shell built through the exports alone saves to exactly the described bytes and loads back with its
// header, through each save route.
TEST(SaveTest, AShellBuiltFromScratchSavesAndLoadsBack) {
    for (const SaveRoute route : {SaveRoute::File, SaveRoute::InactiveShell, SaveRoute::Stream}) {
        const uint32_t previous = WHL_GetActiveShell();
        const uint32_t built = WHL_CreateNewShell();
        ASSERT_TRUE(WHL_ActivateShell(built));
        const uint32_t head = WHL_AddSection("HEAD");
        ASSERT_EQ(WHL_AddValue(head, "Symbol", u"DE"), 0);
        ASSERT_EQ(WHL_AddValue(head, "Name", u"Deutsch"), 1);
        const uint32_t main = WHL_AddSection("Main");
        ASSERT_EQ(WHL_AddValue(main, "Title", u"Zażółć gęślą jaźń"), 0);
        ASSERT_EQ(WHL_AddValue(main, "0", u"a\r\nb\tc #1"), 1);
        ASSERT_EQ(WHL_AddSection("0"), 2u);
        ExpectSaved(RouteName(route), route, std::pair(QByteArray("DE"), u"Deutsch"_qs));
        const SaveResult saved = SaveActiveShell(route);
        EXPECT_EQ(saved.Bytes,
                  "[HEAD]\r\nSymbol=DE\r\nName=Deutsch\r\n\r\n\r\n[Main]\r\nTitle=" + u"Zażółć gęślą jaźń"_qs.toUtf8() +
                      "\r\nValue=a||b\\tc ##1\r\n\r\n\r\n[SECTION]\r\n\r\n\r\n")
            << RouteName(route);
        WHL_FreeShell(built);
        WHL_ActivateShell(previous);
    }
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

// A header that neither its loaded text nor the escaped line gives back is refused: the Symbol holds a
// letter outside the ANSI code page as "?", so its loaded text differs from the line, and the escape writes
// a TAB as "\t", which the header would then hold as written.
TEST(SaveTest, AHeaderNoWrittenLineGivesBackIsRefused) {
    const struct {
        const char* What;
        QByteArray Text;
        bool Refused;
    } cases[] = {
        {"symbol with a check mark and a TAB", "[HEAD]\r\nSymbol=P\xe2\x9c\x93L\tx\r\nName=Polski\r\n", true},
        {"symbol with a byte-order mark and a TAB", "[HEAD]\r\nSymbol=PL\xef\xbb\xbf[H\te \r\nName=P\r\n", true},
        // The escape of a line break is "||", which the header holds as written as well.
        {"symbol with a check mark and a line-break escape", "[HEAD]\r\nSymbol=P\xe2\x9c\x93L||x\r\nName=P\r\n", false},
        {"name with a TAB", "[HEAD]\r\nSymbol=PL\r\nName=Pol\tski\r\n", false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(LoadText(c.Text)) << c.What;
        ExpectSameShellOrRefused(c.What, c.Refused);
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
