// Language headers from files, streams and resources, and the list of available shells.
#include "headers.h"

#include "wordhalltestsupport.h"

#include <QDir>
#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace WordhallTest;

namespace {

// Section and key names match regardless of case, and the Name value keeps "#raw" as written.
// FileName holds the path given. Reading a header adds no shell and loads no sections into the
// active one.
TEST(HeaderTest, FromAFile) {
    QTemporaryDir dir;
    const QByteArray path = Narrow(WriteFile(dir, u"pl.lng"_qs, "[head]\r\nsymbol=PL\r\nNAME=Polski #raw\r\n"));
    TLangHeader hdr{};
    ASSERT_TRUE(WHL_LoadShellHdr(path.constData(), &hdr));
    EXPECT_EQ(QByteArray(hdr.Symbol), "PL");
    EXPECT_EQ(QString::fromUtf16(hdr.Name), u"Polski #raw"_qs) << "header values are taken as written";
    EXPECT_EQ(QByteArray(hdr.FileName), path);
    EXPECT_EQ(WHL_GetShellCount(), 1u);
    EXPECT_EQ(WHL_GetSectionCount(), 0u) << "reading a header loads nothing";
}

// A readable file without a valid header: false, but the fields the read assigned and the path are set.
TEST(HeaderTest, AReadableFileWithoutAValidHeaderStillSetsWhatItRead) {
    struct Row {
        QByteArray text;
        QByteArray symbol;
        QString name;
    };
    // The first row has HEAD with an empty Symbol: the header is invalid, yet both fields are
    // overwritten. The second row has no HEAD, so the prefilled "OLD" values survive.
    const Row rows[] = {{"[HEAD]\r\nSymbol=\r\nName=Polski\r\n", "", u"Polski"_qs},
                        {"[Main]\r\nk=v\r\n", "OLD", u"old"_qs}};
    for (const Row& row : rows) {
        QTemporaryDir dir;
        const QByteArray path = Narrow(WriteFile(dir, u"x.lng"_qs, row.text));
        TLangHeader hdr{};
        std::strcpy(hdr.Symbol, "OLD");
        std::copy_n(u"old", 4, hdr.Name);
        EXPECT_FALSE(WHL_LoadShellHdr(path.constData(), &hdr));
        EXPECT_EQ(QByteArray(hdr.Symbol), row.symbol);
        EXPECT_EQ(QString::fromUtf16(hdr.Name), row.name);
        EXPECT_EQ(QByteArray(hdr.FileName), path);
    }
}

// The same from a stream or a resource, which have no path: the record's file name becomes empty.
TEST(HeaderTest, AReadableStreamOrResourceWithoutAValidHeaderStillSetsWhatItRead) {
    WHL_SetResourceModule(TestResourceRoot);
    struct Row {
        const char* source;
        std::function<bool(TLangHeader*)> read;
        QByteArray symbol;
        QString name;
    };
    // Each call builds a fresh buffer from the captured text, so every row reads from the start.
    const auto fromStream = [](const QByteArray& text) {
        return [text](TLangHeader* hdr) {
            QBuffer stream;
            stream.setData(text);
            stream.open(QIODevice::ReadOnly);
            return WHL_LoadShellHdrMem(&stream, hdr);
        };
    };
    const Row rows[] = {
        {"stream with an empty Symbol", fromStream("[HEAD]\r\nSymbol=\r\nName=Polski\r\n"), "", u"Polski"_qs},
        {"stream without HEAD", fromStream("[Main]\r\nk=v\r\n"), "OLD", u"old"_qs},
        {"resource without HEAD", [](TLangHeader* hdr) { return WHL_LoadShellHdrRes(10105, hdr); }, "OLD", u"old"_qs},
    };
    for (const Row& row : rows) {
        TLangHeader hdr{};
        std::strcpy(hdr.Symbol, "OLD");
        std::copy_n(u"old", 4, hdr.Name);
        // The file name is prefilled to show that a source without a path clears it even when the
        // read fails.
        std::strcpy(hdr.FileName, "old.lng");
        EXPECT_FALSE(row.read(&hdr)) << row.source;
        EXPECT_EQ(QByteArray(hdr.Symbol), row.symbol) << row.source;
        EXPECT_EQ(QString::fromUtf16(hdr.Name), row.name) << row.source;
        EXPECT_EQ(QByteArray(hdr.FileName), "") << row.source;
    }
}

// A file that cannot be opened changes nothing, not even FileName.
TEST(HeaderTest, AMissingFileLeavesTheRecordUntouched) {
    QTemporaryDir dir;
    TLangHeader hdr{};
    std::strcpy(hdr.FileName, "untouched");
    EXPECT_FALSE(WHL_LoadShellHdr(Narrow(dir.filePath(u"none.lng"_qs)).constData(), &hdr));
    EXPECT_EQ(QByteArray(hdr.FileName), "untouched");
}

// A stream has no path, so FileName becomes empty. Resource 4242 does not exist and 10105 has no
// HEAD, so both answer false.
TEST(HeaderTest, FromStreamsAndResources) {
    QBuffer stream;
    stream.setData(ShellHead + "[Main]\r\nk=v\r\n");
    stream.open(QIODevice::ReadOnly);
    TLangHeader hdr{};
    std::strcpy(hdr.FileName, "old");
    ASSERT_TRUE(WHL_LoadShellHdrMem(&stream, &hdr));
    EXPECT_EQ(QByteArray(hdr.Symbol), "PL");
    EXPECT_EQ(QByteArray(hdr.FileName), "");

    WHL_SetResourceModule(TestResourceRoot);
    TLangHeader res{};
    ASSERT_TRUE(WHL_LoadShellHdrRes(10102, &res));
    EXPECT_EQ(QString::fromUtf16(res.Name), u"Polski"_qs);
    EXPECT_FALSE(WHL_LoadShellHdrRes(4242, &res));
    EXPECT_FALSE(WHL_LoadShellHdrRes(10105, &res));
}

TEST(HeaderTest, AStreamThatCannotBeReadWhollyAnswersFalse) {
    // HEAD comes first, then a line that breaks the first-character rule: the text does not count.
    QBuffer stream;
    stream.setData(ShellHead + QString::fromUtf16(u"[Main]\r\nŁ=1\r\n").toUtf8());
    stream.open(QIODevice::ReadOnly);
    TLangHeader hdr{};
    std::strcpy(hdr.Symbol, "OLD");
    // The text is rejected as a whole, so the Symbol read from HEAD is never written and "OLD"
    // remains.
    EXPECT_FALSE(WHL_LoadShellHdrMem(&stream, &hdr));
    EXPECT_EQ(QByteArray(hdr.Symbol), "OLD");
    // A QBuffer that was never opened cannot be read and gives false.
    QBuffer closed;
    EXPECT_FALSE(WHL_LoadShellHdrMem(&closed, &hdr));
}

// Only regular files that match the mask and carry a valid header are listed. The plain-text
// notes.lng, the .txt file and the folder named folder.lng are skipped. Entries are sorted by file
// name, so b.lng (EN) sits at index 1.
TEST(AvailableShellsTest, ScanListsReadableShellsInNameOrder) {
    QTemporaryDir dir;
    WriteFile(dir, u"b.lng"_qs, "[HEAD]\r\nSymbol=EN\r\nName=English\r\n");
    WriteFile(dir, u"a.lng"_qs, ShellHead);
    WriteFile(dir, u"c.lng"_qs, "[HEAD]\r\nSymbol=DE\r\nName=Deutsch\r\n");
    WriteFile(dir, u"notes.lng"_qs, "just a text file\r\n");
    WriteFile(dir, u"d.txt"_qs, ShellHead);
    QDir(dir.path()).mkdir(u"folder.lng"_qs);
    const QByteArray mask = Narrow(dir.path()) + "/*.lng";
    EXPECT_EQ(WHL_LoadAvailableShellsHdrs(mask.constData()), 3u);
    EXPECT_EQ(WHL_GetAvailableShellsCount(), 3u);
    TLangHeader hdr{};
    WHL_GetAvailableShellHdr_Indx(1, &hdr);
    EXPECT_EQ(QByteArray(hdr.Symbol), "EN");
    EXPECT_EQ(QByteArray(hdr.FileName), Narrow(dir.path()) + "/b.lng");

    // An index past the end, or a file that is not on the list, leaves the record unchanged. The
    // file lookup ignores case, so C.LNG finds c.lng.
    std::strcpy(hdr.Symbol, "KEEP");
    WHL_GetAvailableShellHdr_Indx(3, &hdr);
    EXPECT_EQ(QByteArray(hdr.Symbol), "KEEP");
    WHL_GetAvailableShellHdr_File((Narrow(dir.path()) + "/C.LNG").constData(), &hdr);
    EXPECT_EQ(QByteArray(hdr.Symbol), "DE");
    std::strcpy(hdr.Symbol, "KEEP");
    WHL_GetAvailableShellHdr_File("nowhere.lng", &hdr);
    EXPECT_EQ(QByteArray(hdr.Symbol), "KEEP");
}

TEST(AvailableShellsTest, ASecondScanReplacesTheList) {
    QTemporaryDir dir;
    WriteFile(dir, u"a.lng"_qs, ShellHead);
    WriteFile(dir, u"b.shell"_qs, "[HEAD]\r\nSymbol=EN\r\nName=English\r\n");
    // Each scan starts a new list, so after the second scan index 0 holds the .shell file's
    // header.
    EXPECT_EQ(WHL_LoadAvailableShellsHdrs((Narrow(dir.path()) + "/*.lng").constData()), 1u);
    EXPECT_EQ(WHL_LoadAvailableShellsHdrs((Narrow(dir.path()) + "/*.shell").constData()), 1u);
    TLangHeader hdr{};
    WHL_GetAvailableShellHdr_Indx(0, &hdr);
    EXPECT_EQ(QByteArray(hdr.Symbol), "EN");
}

// With no folder in the mask, the current directory is searched. FileName then holds the bare
// matched name, without a folder.
TEST(AvailableShellsTest, AMaskWithoutAFolderSearchesTheCurrentOne) {
    QTemporaryDir dir;
    WriteFile(dir, u"here.lng"_qs, ShellHead);
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_EQ(WHL_LoadAvailableShellsHdrs("*.lng"), 1u);
    QDir::setCurrent(previous);
    TLangHeader hdr{};
    WHL_GetAvailableShellHdr_Indx(0, &hdr);
    EXPECT_EQ(QByteArray(hdr.FileName), "here.lng");
}

} // namespace
