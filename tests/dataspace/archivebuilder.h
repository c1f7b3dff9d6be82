// Builds archive bytes by hand, independently of the program's writer, so the writer can be checked
// against the format itself.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

class ArchiveBuilder {
public:
    ArchiveBuilder& U8(uint8_t Value);
    ArchiveBuilder& U32(uint32_t Value);
    ArchiveBuilder& I32(int32_t Value);
    ArchiveBuilder& Bool(bool Value) { return U8(Value ? 1 : 0); }
    ArchiveBuilder& F64(double Value);
    ArchiveBuilder& Str(const QString& Text);
    ArchiveBuilder& Raw(const QByteArray& Bytes);

    const QByteArray& Bytes() const { return FBytes; }
    // Prepends the checksum byte: the sum of the bytes at 1, 257, 513, ... of the whole file.
    QByteArray File() const;

private:
    QByteArray FBytes;
};
