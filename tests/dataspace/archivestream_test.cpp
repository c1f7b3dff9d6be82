// Guarded readers and writers of the archive's values.
#include "archivebuilder.h"
#include "archivestream.h"

#include <gtest/gtest.h>

using namespace Xovdataspace;

namespace {
// Runs one write against a fresh writer and returns exactly the bytes it produced, so each
// encoding is compared on its own.
QByteArray Written(void (*Write)(TArchiveWriter&)) {
    TArchiveWriter writer;
    Write(writer);
    return writer.TakeBytes();
}

// Goes through the program's own writer and reader, so any shortening the writer does shows in the
// returned text.
QString RoundTrip(const QString& Text) {
    TArchiveWriter writer;
    WriteWideString(writer, Text);
    const QByteArray bytes = writer.TakeBytes();
    TArchiveReader reader(bytes);
    return ReadWideString(reader);
}
} // namespace

TEST(ArchiveStream, WritesExactLittleEndianEncodings) {
    // -2 in two's complement is fe ff ff ff, lowest byte first; the double and the string are
    // compared with the hand builder rather than with hex.
    EXPECT_EQ(Written([](TArchiveWriter& w) { WriteInt32(w, -2); }), QByteArray::fromHex("feffffff"));
    EXPECT_EQ(Written([](TArchiveWriter& w) { WriteUInt32(w, 0x01020304); }), QByteArray::fromHex("04030201"));
    EXPECT_EQ(Written([](TArchiveWriter& w) { WriteByte(w, 0xAB); }), QByteArray::fromHex("ab"));
    EXPECT_EQ(Written([](TArchiveWriter& w) { WriteBool(w, true); }), QByteArray::fromHex("01"));
    EXPECT_EQ(Written([](TArchiveWriter& w) { WriteDouble(w, 25570.0); }), ArchiveBuilder().F64(25570.0).Bytes());
    EXPECT_EQ(Written([](TArchiveWriter& w) { WriteWideString(w, QStringLiteral("Łódź")); }),
              ArchiveBuilder().Str(QStringLiteral("Łódź")).Bytes());
    // An empty text is only its zero count, four zero bytes, with no code units after it.
    EXPECT_EQ(Written([](TArchiveWriter& w) { WriteWideString(w, QString()); }), QByteArray(4, '\0'));
}

TEST(ArchiveStream, ReadsBackWhatWasWritten) {
    TArchiveWriter writer;
    WriteInt32(writer, -5);
    WriteUInt32(writer, 4000000000u);
    WriteByte(writer, 200);
    WriteBool(writer, false);
    WriteDouble(writer, 45000.5);
    WriteWideString(writer, QStringLiteral("zażółć 😀"));
    WriteWideString(writer, QString());
    const QByteArray bytes = writer.TakeBytes();
    TArchiveReader reader(bytes);
    EXPECT_EQ(ReadInt32(reader), -5);
    EXPECT_EQ(ReadUInt32(reader), 4000000000u);
    EXPECT_EQ(ReadByte(reader), 200);
    EXPECT_FALSE(ReadBool(reader));
    EXPECT_EQ(ReadDouble(reader), 45000.5);
    EXPECT_EQ(ReadWideString(reader), QStringLiteral("zażółć 😀"));
    EXPECT_EQ(ReadWideString(reader), QString());
    // Zero remaining shows that each read took exactly its own bytes, including the four of the
    // empty string.
    EXPECT_EQ(reader.Remaining(), 0);
}

TEST(ArchiveStream, AnyNonZeroByteIsTrue) {
    const QByteArray bytes = QByteArray::fromHex("07");
    TArchiveReader reader(bytes);
    EXPECT_TRUE(ReadBool(reader));
}

// Three bytes are too few for any 4- or 8-byte value but enough for one byte, so only the wider
// reads must raise ECorruptedArchive.
TEST(ArchiveStream, ValuesCutShortRaise) {
    const QByteArray three(3, '\1');
    struct Case {
        const char* Name;
        void (*Read)(TArchiveReader&);
        bool Raises;
    };
    const Case cases[] = {
        {"uint32", [](TArchiveReader& r) { ReadUInt32(r); }, true},
        {"int32", [](TArchiveReader& r) { ReadInt32(r); }, true},
        {"double", [](TArchiveReader& r) { ReadDouble(r); }, true},
        {"byte", [](TArchiveReader& r) { ReadByte(r); }, false},
        {"bool", [](TArchiveReader& r) { ReadBool(r); }, false},
    };
    for (const Case& c : cases) {
        TArchiveReader reader(three);
        if (c.Raises)
            EXPECT_THROW(c.Read(reader), ECorruptedArchive) << c.Name;
        else
            EXPECT_NO_THROW(c.Read(reader)) << c.Name;
    }
}

// A count of 3 needs 6 bytes of code units: 5 raise and 6 read. A count of 2097153 raises with
// only 64 bytes after it, and two bytes cannot even hold a count.
TEST(ArchiveStream, StringCountsAreChecked) {
    struct Case {
        QByteArray Bytes;
        bool Raises;
    };
    const Case cases[] = {
        {ArchiveBuilder().U32(3).Raw(QByteArray(5, 'a')).Bytes(), true},
        {ArchiveBuilder().U32(3).Raw(QByteArray(6, 'a')).Bytes(), false},
        {ArchiveBuilder().U32(2097153).Raw(QByteArray(64, 'a')).Bytes(), true},
        {QByteArray::fromHex("0000"), true},
    };
    for (const Case& c : cases) {
        TArchiveReader reader(c.Bytes);
        if (c.Raises)
            EXPECT_THROW(ReadWideString(reader), ECorruptedArchive) << c.Bytes.toHex().left(24).data();
        else
            EXPECT_EQ(ReadWideString(reader).size(), 3);
    }
}

TEST(ArchiveStream, TheLongestTextTheReaderTakesRoundTrips) {
    // MaxArchiveTextLength code units of one letter; a text exactly this long must come back
    // whole.
    const QString longest(MaxArchiveTextLength, QChar(u'x'));
    EXPECT_EQ(RoundTrip(longest), longest);
}

TEST(ArchiveStream, TooLongTextsAreCutAtACharacterBoundary) {
    // A surrogate pair straddles the limit: the cut falls before it, never inside it.
    QString text(MaxArchiveTextLength - 1, QChar(u'x'));
    // The emoji is two code units: its high surrogate lands on the last allowed index and its low
    // one just past the limit.
    text += QStringLiteral("😀tail");
    const QString fitted = FitArchiveText(text);
    // Cutting before the pair leaves one unit fewer than the limit rather than a lone high
    // surrogate.
    EXPECT_EQ(fitted.size(), MaxArchiveTextLength - 1);
    EXPECT_FALSE(fitted.back().isHighSurrogate());
    EXPECT_EQ(RoundTrip(text), fitted);
}

// The catch returns on success, so FAIL is reached only when RaiseCorruptedArchive returns without
// throwing.
TEST(ArchiveStream, CorruptedArchiveCarriesItsMessage) {
    try {
        RaiseCorruptedArchive();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nieprawidłowa struktura archiwum."));
        return;
    }
    FAIL();
}
