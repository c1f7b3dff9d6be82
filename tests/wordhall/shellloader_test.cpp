// Loading shells: what a text becomes in the shell, the six sources, joining, the decoder, and a failed
// load leaving the shell as it was.
#include "shellloader.h"

#include "shellregistry.h"
#include "wordhalltestsupport.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

using namespace WordhallTest;

namespace {

// The active shell as text: sections with their keys in stored form.
QString DumpShell() {
    // The lock lives until the function returns, so the whole walk over the active shell happens
    // under it.
    Languages::ThreadLock lock;
    const auto& shell = Languages::ActiveShell();
    QString out;
    for (uint32_t s = 0; s < shell.sections.Count(); ++s) {
        const auto* section = shell.sections.At(s);
        // Values are shown in stored form, with escapes already resolved on load, unlike ValueW,
        // which shows the file form.
        out += u'[' + Languages::FromAnsi(section->name) + u']';
        for (uint32_t k = 0; k < section->Count(); ++k)
            out += u' ' + Languages::FromAnsi(section->At(k)->name) + u'=' + section->At(k)->value + u'|';
    }
    return out;
}

// What ShellHead becomes in the shell; every loaded dump starts with it unless keys stand above
// the header.
const QString HeadDump = u"[HEAD] Symbol=PL| Name=Polski|"_qs;

struct ShellCase {
    const char* behaviour;
    QByteArray bytes;
    bool loads;
    QString shell; // after HEAD; ignored when the load fails
};

void PrintTo(const ShellCase& c, std::ostream* os) {
    *os << c.behaviour;
}

// Worked rows: with only A-Z case, [S] and [s] are one section at the first place, holding a=1 and
// b=2; when names differ in a Polish letter's case the later header replaces the earlier one at
// the later place, so the a=1 of [Łódź] is gone. Keys behave alike: A=3 updates a in place, while
// xł=3 replaces xŁ and goes to the end.
std::vector<ShellCase> ShellCases() {
    const QString body = u"[Main]\r\nTitle=Zażółć\r\n"_qs;
    const QByteArray utf8 = ShellHead + body.toUtf8();
    const QString loaded = u"[Main] Title=Zażółć|"_qs;
    return {
        {"utf8 without mark", utf8, true, loaded},
        {"utf8 with mark", "\xEF\xBB\xBF" + utf8, true, loaded},
        {"utf16 little-endian", Utf16(QString::fromUtf8(utf8), false), true, loaded},
        {"utf16 big-endian", Utf16(QString::fromUtf8(utf8), true), true, loaded},
        {"a stray 8-bit letter fails the load", ShellHead + "[Main]\r\nTitle=\xB3\r\n", false, {}},
        {"a later line starting with a Polish letter fails",
         ShellHead + QString::fromUtf16(u"[Main]\r\nŁ=1").toUtf8(),
         false,
         {}},
        {"escapes resolve when loaded", ShellHead + "[V]\r\na=x##y\r\nb=word #note\r\nc=1||2\r\nd=1|||2\r\ne=a\\tb\r\n",
         true, u"[V] a=x#y| b=word | c=1\r\n2| d=1\r\n|2| e=a\tb|"_qs},
        {"lone percent doubled, placeholders kept", ShellHead + "[V]\r\np=50%\r\ns=%s%%\r\n", true,
         u"[V] p=50%%| s=%s%%|"_qs},
        {"an empty key name gives no line", ShellHead + "[V]\r\n =x\r\nk=y\r\n", true, u"[V] k=y|"_qs},
        {"key names trimmed of control characters", ShellHead + "[V]\r\n\tk\t=y\r\n", true, u"[V] k=y|"_qs},
        {"keys above the first header", "k=v\r\n" + ShellHead, true, u"[] k=v|"_qs},
        {"a repeated header keeps the keys of all its headers",
         ShellHead + "[S]\r\na=1\r\n[T]\r\nt=1\r\n[s]\r\nb=2\r\n", true, u"[S] a=1| b=2|[T] t=1|"_qs},
        {"names differing in a Polish letter's case are one section, the later one",
         ShellHead + QString::fromUtf16(u"[Łódź]\r\na=1\r\n[X]\r\n[łódź]\r\nb=2\r\n").toUtf8(), true,
         u"[X][łódź] b=2|"_qs},
        {"a key repeated in another A-Z case keeps its first place and takes the later value",
         ShellHead + "[V]\r\na=1\r\nb=2\r\nA=3\r\n", true, u"[V] a=3| b=2|"_qs},
        {"keys differing in a Polish letter's case are one key, the later one at the end",
         ShellHead + QString::fromUtf16(u"[V]\r\nxŁ=1\r\nk=2\r\nxł=3\r\n").toUtf8(), true, u"[V] k=2| xł=3|"_qs},
        {"keys that meet once trimmed are one key, the later one at the end",
         ShellHead + "[V]\r\nk=1\r\nm=2\r\nk\x01=3\r\n", true, u"[V] m=2| k=3|"_qs},
        {"a section named three ways",
         ShellHead +
             QString::fromUtf16(u"[Ąb]\r\na=1\r\n[X]\r\n[ąb]\r\nb=2\r\n[ĄB]\r\nc=3\r\n[ąB]\r\nd=4\r\n").toUtf8(),
         true, u"[X][ąb] b=2| d=4|"_qs},
        {"HEAD alone loads", ShellHead, true, {}},
        {"comments never reach the shell", ";c\r\n" + ShellHead + "#c\r\n[V]\r\n;c\r\nk=v\r\n", true, u"[V] k=v|"_qs},
        {"no HEAD does not load", "[Main]\r\nk=v\r\n", false, {}},
        {"an empty Symbol does not load", "[HEAD]\r\nSymbol=\r\nName=Polski\r\n", false, {}},
        {"a missing Name does not load", "[HEAD]\r\nSymbol=PL\r\n", false, {}},
        {"a text without sections does not load", ";only a comment\r\n", false, {}},
    };
}

class ShellTextTest : public ::testing::TestWithParam<ShellCase> {};

TEST_P(ShellTextTest, LoadsIntoTheShell) {
    const ShellCase& c = GetParam();
    EXPECT_EQ(LoadText(c.bytes), c.loads) << c.behaviour;
    // Rows starting with [] hold keys above the first header, which form an unnamed section before
    // HEAD, so HeadDump goes after them.
    if (c.loads)
        EXPECT_EQ(DumpShell(), c.shell.startsWith(u"[]") ? c.shell + HeadDump : HeadDump + c.shell) << c.behaviour;
    else
        EXPECT_EQ(DumpShell(), QString()) << c.behaviour;
}

INSTANTIATE_TEST_SUITE_P(Texts, ShellTextTest, ::testing::ValuesIn(ShellCases()), ByBehaviour());

TEST(LoadTest, AFailedLoadLeavesTheShellAsItWas) {
    ASSERT_TRUE(LoadText(ShellHead + "[Main]\r\nk=old\r\n"));
    WHL_BackupShell();
    const QString before = DumpShell();
    QTemporaryDir dir;
    EXPECT_FALSE(WHL_LoadShell(Narrow(dir.filePath(u"missing.lng"_qs)).constData()));
    // Three kinds of failure in turn, a missing file, a stray 8-bit byte and a text without a
    // header; none of them touches the loaded shell, its header or the backup.
    EXPECT_FALSE(LoadText(ShellHead + "[Main]\r\nk=\xB3"));
    EXPECT_FALSE(LoadText("[Main]\r\nk=no header"));
    EXPECT_EQ(DumpShell(), before);
    TLangHeader hdr{};
    WHL_GetLangHeader(&hdr);
    EXPECT_EQ(QByteArray(hdr.Symbol), "PL");
    EXPECT_TRUE(WHL_RestoreShell()) << "the backup survives failed loads";
}

TEST(LoadTest, ALoadReplacesSectionsAndHeaderButKeepsTheBackup) {
    ASSERT_TRUE(LoadText(ShellHead + "[Old]\r\nk=1\r\n"));
    WHL_BackupShell();
    ASSERT_TRUE(LoadText("[HEAD]\r\nSymbol=EN\r\nName=English\r\n[New]\r\nk=2\r\n"));
    EXPECT_EQ(DumpShell(), u"[HEAD] Symbol=EN| Name=English|[New] k=2|"_qs);
    EXPECT_TRUE(WHL_RestoreShell());
    // The load replaced sections and header, yet the backup taken before it still restores the old
    // shell.
    EXPECT_EQ(DumpShell(), HeadDump + u"[Old] k=1|"_qs);
}

TEST(LoadTest, FromAFileRecordsItsPath) {
    QTemporaryDir dir;
    const QString path = WriteFile(dir, u"pl.lng"_qs, ShellHead + "[Main]\r\nk=v\r\n");
    ASSERT_TRUE(WHL_LoadShell(Narrow(path).constData()));
    TLangHeader hdr{};
    WHL_GetLangHeader(&hdr);
    // The header records the path it was loaded from in its narrow form, and the Name of the HEAD
    // section in UTF-16.
    EXPECT_EQ(QByteArray(hdr.FileName), Narrow(path));
    EXPECT_EQ(QString::fromUtf16(hdr.Name), u"Polski"_qs);
    EXPECT_EQ(GetW("Main", "k"), u"v"_qs);
}

TEST(LoadTest, SeveralFilesAreJoined) {
    QTemporaryDir dir;
    const QByteArray first = Narrow(WriteFile(dir, u"1.lng"_qs, ShellHead + "[A]\r\na=1\r\nb=unfinished"));
    const QByteArray second = Narrow(WriteFile(dir, u"2.lng"_qs,
                                               "\xEF\xBB\xBF"
                                               " line\r\n[B]\r\nc=3\r\n"));
    const QByteArray missing = Narrow(dir.filePath(u"none.lng"_qs));
    const char* paths[] = {first.constData(), missing.constData(), second.constData()};
    ASSERT_TRUE(WHL_LoadMultiPartShell(paths, 3));
    // The first file ends in an unfinished line and the second starts with a mark and " line": the
    // mark is dropped and the text goes on, so b reads "unfinished line". The missing file in the
    // middle is skipped, and the header keeps the first file's path.
    EXPECT_EQ(DumpShell(), HeadDump + u"[A] a=1| b=unfinished line|[B] c=3|"_qs);
    TLangHeader hdr{};
    WHL_GetLangHeader(&hdr);
    EXPECT_EQ(QByteArray(hdr.FileName), first);

    const char* firstMissing[] = {missing.constData(), second.constData()};
    // A missing first file or a count of zero fails the whole load.
    EXPECT_FALSE(WHL_LoadMultiPartShell(firstMissing, 2));
    EXPECT_FALSE(WHL_LoadMultiPartShell(paths, 0));
}

struct JoinCase {
    const char* behaviour;
    QList<QByteArray> parts;
    bool loads;
    QString shell; // after HEAD
    QByteArray symbol;
};

void PrintTo(const JoinCase& c, std::ostream* os) {
    *os << c.behaviour;
}

std::vector<JoinCase> JoinCases() {
    const QByteArray utf8Mark = "\xEF\xBB\xBF";
    // [Head] in a later part joins HEAD in the shell, so Symbol shows EN there, while the header
    // read from the first part keeps PL; in UTF-16 parts the later mark stays in the text and
    // breaks the first-character rule.
    return {
        {"a later utf8 mark is dropped", {ShellHead, utf8Mark + "[B]\r\nc=3\r\n"}, true, u"[B] c=3|"_qs, "PL"},
        {"a part without a final line end continues into the next",
         {ShellHead + "[A]\r\nb=un", "finished\r\n"},
         true,
         u"[A] b=unfinished|"_qs,
         "PL"},
        {"a later empty part is skipped", {ShellHead, "", "[B]\r\nc=3"}, true, u"[B] c=3|"_qs, "PL"},
        {"an empty first part fails", {"", ShellHead}, false, {}, {}},
        {"the header must stand in the first part", {"[A]\r\na=1\r\n", ShellHead}, false, {}, {}},
        {"a later part cannot change the header",
         {ShellHead, "[Head]\r\nSymbol=EN\r\n"},
         true,
         u"[HEAD] Symbol=EN| Name=Polski|"_qs,
         "PL"},
        {"utf16 parts keep the later mark, which breaks the first-character rule",
         {Utf16(QString::fromUtf8(ShellHead), false), Utf16(u"[B]\r\nc=3\r\n"_qs, false)},
         false,
         {},
         {}},
        {"an invalid later part fails the whole text", {ShellHead, "[B]\r\nc=\xB3\r\n"}, false, {}, {}},
    };
}

class JoinTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinTest, JoinsStreamsWhateverTheirPositions) {
    const JoinCase& c = GetParam();
    // The buffers are owned here and must outlive the call, and streams hands their raw pointers
    // to the export.
    std::vector<std::unique_ptr<QBuffer>> buffers;
    std::vector<QIODevice*> streams;
    for (const QByteArray& part : c.parts) {
        buffers.push_back(std::make_unique<QBuffer>());
        buffers.back()->setData(part);
        buffers.back()->open(QIODevice::ReadOnly);
        // Each stream stands in its middle, so a passing row shows that every part is read from
        // its start.
        buffers.back()->seek(part.size() / 2);
        streams.push_back(buffers.back().get());
    }
    EXPECT_EQ(WHL_LoadMultiPartShellMem(streams.data(), static_cast<uint32_t>(streams.size())), c.loads);
    if (!c.loads) {
        EXPECT_EQ(DumpShell(), QString());
        return;
    }
    // A row whose expected shell begins with [HEAD] states the header section itself, as when a
    // later part changed it.
    EXPECT_EQ(DumpShell(), c.shell.startsWith(u"[HEAD]") ? c.shell : HeadDump + c.shell);
    TLangHeader hdr{};
    WHL_GetLangHeader(&hdr);
    EXPECT_EQ(QByteArray(hdr.Symbol), c.symbol);
}

INSTANTIATE_TEST_SUITE_P(Parts, JoinTest, ::testing::ValuesIn(JoinCases()), ByBehaviour());

TEST(LoadTest, NoStreamsLoadNothing) {
    QBuffer stream;
    QIODevice* streams[] = {&stream};
    // A count of zero or a null array loads nothing, whatever the streams hold.
    EXPECT_FALSE(WHL_LoadMultiPartShellMem(streams, 0));
    EXPECT_FALSE(WHL_LoadMultiPartShellMem(nullptr, 1));
}

TEST(LoadTest, FromResources) {
    WHL_SetResourceModule(TestResourceRoot);
    ASSERT_TRUE(WHL_LoadShellRes(10102));
    EXPECT_EQ(GetW("Main", "Title"), u"Zażółć gęślą jaźń"_qs);
    EXPECT_EQ(GetW("Main", "Greeting", {u"Anno"_qs}), u"Witaj, Anno!"_qs);
    // 4242 has no text and 10105 holds one without a header, so both single loads fail.
    EXPECT_FALSE(WHL_LoadShellRes(4242));
    EXPECT_FALSE(WHL_LoadShellRes(10105)) << "a resource without a header";

    const int32_t ids[] = {10102, 4242, 10103, 10104};
    // The missing 4242 in second place is skipped and the later parts add Extra and Extra2; a
    // missing first id or a count of zero fails.
    ASSERT_TRUE(WHL_LoadMultiPartShellRes(ids, 4));
    EXPECT_EQ(GetW("Extra", "More"), u"Więcej"_qs);
    EXPECT_EQ(GetW("Extra2", "Other"), u"Inne"_qs);
    const int32_t firstMissing[] = {4242, 10102};
    EXPECT_FALSE(WHL_LoadMultiPartShellRes(firstMissing, 2));
    EXPECT_FALSE(WHL_LoadMultiPartShellRes(ids, 0));
}

TEST(LoadTest, TheResourceIdCountsWithItsLow16Bits) {
    WHL_SetResourceModule(TestResourceRoot);
    // 10102 + 0x10000 = 75638; only its low 16 bits, 10102, pick the resource, so it loads.
    EXPECT_TRUE(WHL_LoadShellRes(10102 + 0x10000));
}

// A decoder that turns every byte's case bit around: the texts on disk are "encrypted" by the same flip.
int decoderCalls = 0;
// Works only on a QBuffer, flipping its bytes in place; any other stream is refused. decoderCalls
// counts every call, so a test can see how often a load decodes.
bool FlipDecoder(QIODevice* stream) {
    ++decoderCalls;
    auto* buffer = qobject_cast<QBuffer*>(stream);
    if (!buffer)
        return false;
    QByteArray& bytes = buffer->buffer();
    for (char& c : bytes)
        c = static_cast<char>(c ^ 0x20);
    return true;
}
bool RefusingDecoder(QIODevice*) {
    ++decoderCalls;
    return false;
}

QByteArray Flipped(QByteArray bytes) {
    for (char& c : bytes)
        c = static_cast<char>(c ^ 0x20);
    return bytes;
}

TEST(DecoderTest, RunsOncePerLoadOnEverySource) {
    QTemporaryDir dir;
    const QByteArray text = ShellHead + "[Main]\r\nk=v\r\n";
    const QByteArray path = Narrow(WriteFile(dir, u"enc.lng"_qs, Flipped(text)));
    // The decoder set here serves every later load until it is replaced or cleared.
    WHL_SetStreamDecoder(FlipDecoder);

    decoderCalls = 0;
    ASSERT_TRUE(WHL_LoadShell(path.constData()));
    EXPECT_EQ(decoderCalls, 1);
    EXPECT_EQ(GetW("Main", "k"), u"v"_qs);

    decoderCalls = 0;
    QBuffer stream;
    stream.setData(Flipped(text));
    stream.open(QIODevice::ReadWrite);
    ASSERT_TRUE(WHL_LoadShellMem(&stream));
    EXPECT_EQ(decoderCalls, 1);
    // The stream is opened for writing as well, and afterwards the caller's buffer holds the
    // decoded text.
    EXPECT_EQ(stream.data(), text) << "the decoder worked on the caller's own stream once";

    decoderCalls = 0;
    const char* paths[] = {path.constData(), path.constData()};
    ASSERT_TRUE(WHL_LoadMultiPartShell(paths, 2));
    // Two files but one call: the decoder runs once per load, not once per part.
    EXPECT_EQ(decoderCalls, 1);

    decoderCalls = 0;
    TLangHeader hdr{};
    EXPECT_TRUE(WHL_LoadShellHdr(path.constData(), &hdr));
    // Reading only the header decodes too, once.
    EXPECT_EQ(decoderCalls, 1);

    WHL_SetStreamDecoder(RefusingDecoder);
    EXPECT_FALSE(WHL_LoadShell(path.constData()));
    EXPECT_FALSE(WHL_LoadShellHdr(path.constData(), &hdr));
    WHL_SetStreamDecoder(nullptr);
    // A refusing decoder fails both loads; with the decoder cleared, the flipped bytes are read as
    // they are and no shell is found.
    EXPECT_FALSE(WHL_LoadShell(path.constData())) << "without the decoder the bytes are no shell";
}

TEST(LoadTest, TheCallersStreamEndsAtItsEnd) {
    QBuffer stream;
    stream.setData(ShellHead);
    stream.open(QIODevice::ReadOnly);
    stream.seek(10);
    // The load reads from the start although the stream stands at 10, and leaves it at its end; a
    // buffer never opened cannot be read, so that load fails.
    ASSERT_TRUE(WHL_LoadShellMem(&stream));
    EXPECT_TRUE(stream.atEnd());
    QBuffer closed;
    closed.setData(ShellHead);
    EXPECT_FALSE(WHL_LoadShellMem(&closed)) << "a stream that cannot be read";
    EXPECT_FALSE(WHL_LoadShellMem(nullptr));
}

} // namespace

namespace {

// Every file of the folder of deliberately broken shells is refused, and the shell stays as it was.
TEST(BrokenFilesTest, EveryBrokenShellIsRefused) {
    ASSERT_TRUE(LoadText(ShellHead + "[Main]\r\nk=kept\r\n"));
    const QString before = DumpShell();
    const QDir folder(QStringLiteral(TAVRINO_TEST_DATA_DIR "/wordhall/broken"));
    const QStringList names = folder.entryList({u"*.lng"_qs}, QDir::Files);
    // At least ten files must be found, so a wrong or empty folder cannot let the loop pass with
    // nothing checked.
    ASSERT_GE(names.size(), 10);
    for (const QString& name : names) {
        const QByteArray path = Narrow(folder.filePath(name));
        EXPECT_FALSE(WHL_LoadShell(path.constData())) << name.toStdString();
        TLangHeader hdr{};
        // Reading only the header must refuse each file too.
        EXPECT_FALSE(WHL_LoadShellHdr(path.constData(), &hdr)) << name.toStdString();
    }
    // The kept shell is checked after all refusals, so no broken file left any trace in it.
    EXPECT_EQ(DumpShell(), before);
    EXPECT_EQ(GetW("Main", "k"), u"kept"_qs);
}

} // namespace
