// The archive's value encoding: guarded little-endian readers over a byte buffer and writers that append
// to one. Every structural fault of the archive surfaces here as ECorruptedArchive.
#pragma once

#include "datetime.h"
#include "exception.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <optional>

namespace Xovdataspace {

class ECorruptedArchive : public Exception {
public:
    ECorruptedArchive();

    // Set when the fault leaves a list of records: a record around that list then has its own leading
    // fields whole, while a fault met without passing a list cut one of the record's own fields.
    bool RaisedInsideList() const noexcept { return FRaisedInsideList; }
    void SetRaisedInsideList() noexcept { FRaisedInsideList = true; }

private:
    bool FRaisedInsideList = false;
};

[[noreturn]] void RaiseCorruptedArchive();

// The reader refuses longer strings, so no text longer than this may ever reach the writer.
inline constexpr qsizetype MaxArchiveTextLength = 2097152;

// Cuts a text to MaxArchiveTextLength code units without splitting a surrogate pair.
QString FitArchiveText(QString Text);

// Reads from bytes the caller keeps alive for the reader's lifetime, or from a device in pieces, so that
// a large file is never held whole. A pointer that Take answers is valid until the next Take or Seek.
class TArchiveReader {
public:
    explicit TArchiveReader(QByteArrayView Bytes) : FData(Bytes.data()), FSize(Bytes.size()), FLimit(Bytes.size()) {}
    // The Size bytes of the device from its start, read ChunkSize at a time (more for a longer value).
    TArchiveReader(QIODevice* Device, qint64 Size, qint64 ChunkSize = 1 << 20);

    qint64 Position() const { return FBase + FPos; }
    qint64 Size() const { return FSize; }
    qint64 Remaining() const { return FSize - Position(); }
    void Seek(qint64 Position);
    // Whether the device failed to deliver bytes it should have had (a read error or a file that shrank).
    bool DeviceFailed() const { return FDeviceFailed; }

    // The next Count bytes, advancing past them; raises when fewer remain.
    const char* Take(qint64 Count) {
        if (Count < 0 || Count > FLimit - FPos)
            return TakeAfterReading(Count);
        const char* at = FData + FPos;
        FPos += Count;
        return at;
    }

private:
    const char* TakeAfterReading(qint64 Count);

    const char* FData;
    qint64 FSize;
    qint64 FLimit;    // bytes of FData that are there
    qint64 FPos = 0;  // within FData
    qint64 FBase = 0; // position of FData[0] in the stream
    QIODevice* FDevice = nullptr;
    QByteArray FBuffer;
    qint64 FChunkSize = 0;
    bool FDeviceFailed = false;
};

// Appends to a growing byte buffer.
class TArchiveWriter {
public:
    void Append(const void* Data, qint64 Count);
    qint64 Size() const { return FSize; }
    QByteArray TakeBytes(); // the bytes written so far; the writer is empty afterwards

    // When set, the document lists leave out documents added on or before this date (a wire date,
    // UTC clock time); documents in the account's clipboard and documents without a date stay.
    std::optional<TDateTime> StorageCutoff;

private:
    QByteArray FBytes;
    qint64 FSize = 0;
};

int32_t ReadInt32(TArchiveReader& Stream);
uint32_t ReadUInt32(TArchiveReader& Stream);
uint8_t ReadByte(TArchiveReader& Stream);
bool ReadBool(TArchiveReader& Stream);
double ReadDouble(TArchiveReader& Stream);
QString ReadWideString(TArchiveReader& Stream);

void WriteInt32(TArchiveWriter& Stream, int32_t Value);
void WriteUInt32(TArchiveWriter& Stream, uint32_t Value);
void WriteByte(TArchiveWriter& Stream, uint8_t Value);
void WriteBool(TArchiveWriter& Stream, bool Value);
void WriteDouble(TArchiveWriter& Stream, double Value);
void WriteWideString(TArchiveWriter& Stream, const QString& Text);

} // namespace Xovdataspace
