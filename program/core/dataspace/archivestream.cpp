/*
 * Turns archive values into little-endian bytes and back: 32-bit integers, single bytes, booleans
 * as one byte, doubles by their 64-bit pattern, and texts as a 32-bit UTF-16 unit count followed
 * by the units. TArchiveReader serves reads from a buffered window of the device that
 * TakeAfterReading refills chunk by chunk, and raises ECorruptedArchive when a read would pass the
 * file size or the device falls short; TArchiveWriter gathers all bytes in memory until TakeBytes
 * hands them over.
 */
#include "archivestream.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace Xovdataspace {

namespace {
template <class V> V ReadLittleEndian(TArchiveReader& Stream) {
    return qFromLittleEndian<V>(Stream.Take(sizeof(V)));
}

template <class V> void WriteLittleEndian(TArchiveWriter& Stream, V Value) {
    char bytes[sizeof(V)];
    qToLittleEndian<V>(Value, bytes);
    Stream.Append(bytes, sizeof(V));
}
} // namespace

ECorruptedArchive::ECorruptedArchive() : Exception(QStringLiteral("Nieprawidłowa struktura archiwum.")) {}

void RaiseCorruptedArchive() {
    throw ECorruptedArchive();
}

// Cuts to MaxArchiveTextLength UTF-16 units, one fewer when the cut would separate a surrogate
// pair, so no half character is left at the end.
QString FitArchiveText(QString Text) {
    if (Text.size() <= MaxArchiveTextLength)
        return Text;
    qsizetype length = MaxArchiveTextLength;
    if (Text.at(length - 1).isHighSurrogate() && Text.at(length).isLowSurrogate())
        --length;
    Text.truncate(length);
    return Text;
}

TArchiveReader::TArchiveReader(QIODevice* Device, qint64 Size, qint64 ChunkSize)
    : FData(nullptr), FSize(Size), FLimit(0), FDevice(Device), FChunkSize(std::max<qint64>(ChunkSize, 16)) {
    if (!FDevice->seek(0))
        FDeviceFailed = true;
}

void TArchiveReader::Seek(qint64 Position) {
    // Clamped to 0..FSize; a position inside the buffered window only moves FPos, anything else
    // empties the window at the new position and seeks the device there.
    Position = Position < 0 ? 0 : (Position > FSize ? FSize : Position);
    if (!FDevice) {
        FPos = Position;
        return;
    }
    if (Position >= FBase && Position <= FBase + FLimit) {
        FPos = Position - FBase;
        return;
    }
    FBase = Position;
    FPos = 0;
    FLimit = 0;
    if (!FDevice->seek(Position))
        FDeviceFailed = true;
}

const char* TArchiveReader::TakeAfterReading(qint64 Count) {
    if (!FDevice || Count < 0 || Count > FSize - Position())
        RaiseCorruptedArchive();
    // What is left of the buffer moves to its front and the rest of the piece is read behind it.
    const qint64 kept = FLimit - FPos;
    if (kept > 0 && FPos > 0)
        std::memmove(FBuffer.data(), FData + FPos, size_t(kept));
    // The buffer grows to hold Count when that is larger than a chunk. With a 4096 chunk, FPos
    // 4000, FLimit 4096 and Count 200, the 96 unread bytes move to the front and up to 4000 more
    // are read behind them.
    const qint64 capacity = std::max(FChunkSize, Count);
    if (FBuffer.size() < capacity)
        FBuffer.resize(capacity);
    char* buffer = FBuffer.data();
    FBase += FPos;
    FPos = 0;
    FLimit = kept;
    FData = buffer;
    const qint64 wanted = std::min(capacity, FSize - FBase);
    while (FLimit < wanted) {
        const qint64 read = FDevice->read(buffer + FLimit, wanted - FLimit);
        // A read that gives nothing or fails ends the loop; the piece is still handed out when
        // enough bytes arrived before it.
        if (read <= 0) {
            FDeviceFailed = true;
            break;
        }
        FLimit += read;
    }
    if (Count > FLimit)
        RaiseCorruptedArchive();
    FPos = Count;
    return FData;
}

void TArchiveWriter::Append(const void* Data, qint64 Count) {
    if (Count <= 0)
        return;
    if (FSize + Count > FBytes.size())
        FBytes.resize(std::max<qint64>(FSize + Count, std::max<qint64>(4096, FBytes.size() * 2)));
    std::memcpy(FBytes.data() + FSize, Data, size_t(Count));
    FSize += Count;
}

QByteArray TArchiveWriter::TakeBytes() {
    FBytes.resize(FSize);
    FSize = 0;
    return std::move(FBytes);
}

int32_t ReadInt32(TArchiveReader& Stream) {
    return ReadLittleEndian<int32_t>(Stream);
}
uint32_t ReadUInt32(TArchiveReader& Stream) {
    return ReadLittleEndian<uint32_t>(Stream);
}
uint8_t ReadByte(TArchiveReader& Stream) {
    return uint8_t(*Stream.Take(1));
}
bool ReadBool(TArchiveReader& Stream) {
    return ReadByte(Stream) != 0;
}

double ReadDouble(TArchiveReader& Stream) {
    const uint64_t bits = ReadLittleEndian<uint64_t>(Stream);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QString ReadWideString(TArchiveReader& Stream) {
    const uint32_t units = ReadUInt32(Stream);
    // The count is checked before any bytes are taken, so an oversized count in a damaged file
    // raises instead of sizing a text from it.
    if (units > MaxArchiveTextLength)
        RaiseCorruptedArchive();
    if (units == 0)
        return {};
    const char* bytes = Stream.Take(qint64(units) * 2);
    QString text(qsizetype(units), Qt::Uninitialized);
    // On a little-endian host the stored UTF-16 units are copied as they are; otherwise each one
    // is converted from little-endian.
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
        std::memcpy(text.data(), bytes, size_t(units) * 2);
    else
        qFromLittleEndian<char16_t>(bytes, units, text.data());
    return text;
}

void WriteInt32(TArchiveWriter& Stream, int32_t Value) {
    WriteLittleEndian(Stream, Value);
}
void WriteUInt32(TArchiveWriter& Stream, uint32_t Value) {
    WriteLittleEndian(Stream, Value);
}
void WriteByte(TArchiveWriter& Stream, uint8_t Value) {
    Stream.Append(&Value, 1);
}
void WriteBool(TArchiveWriter& Stream, bool Value) {
    WriteByte(Stream, Value ? 1 : 0);
}

void WriteDouble(TArchiveWriter& Stream, double Value) {
    uint64_t bits;
    std::memcpy(&bits, &Value, sizeof bits);
    WriteLittleEndian(Stream, bits);
}

void WriteWideString(TArchiveWriter& Stream, const QString& Text) {
    // Texts are fitted when they enter the data space; this is the last guard against a file the
    // reader would refuse.
    const qsizetype units = Text.size() > MaxArchiveTextLength ? FitArchiveText(Text).size() : Text.size();
    WriteUInt32(Stream, uint32_t(units));
    if (units == 0)
        return;
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        Stream.Append(Text.constData(), qint64(units) * 2);
    } else {
        for (qsizetype i = 0; i < units; ++i)
            WriteLittleEndian<char16_t>(Stream, Text.at(i).unicode());
    }
}

} // namespace Xovdataspace
