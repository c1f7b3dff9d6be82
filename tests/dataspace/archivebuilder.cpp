/*
 * Appends little-endian encodings of bytes, 32-bit integers, doubles and UTF-16 strings to one
 * growing buffer, each call returning the builder so that calls can chain. File then puts a
 * checksum byte in front of the whole buffer.
 */
#include "archivebuilder.h"

#include <cstring>

ArchiveBuilder& ArchiveBuilder::U8(uint8_t Value) {
    FBytes.append(char(Value));
    return *this;
}

ArchiveBuilder& ArchiveBuilder::U32(uint32_t Value) {
    for (int shift = 0; shift < 32; shift += 8)
        U8(uint8_t(Value >> shift));
    return *this;
}

ArchiveBuilder& ArchiveBuilder::I32(int32_t Value) {
    return U32(uint32_t(Value));
}

ArchiveBuilder& ArchiveBuilder::F64(double Value) {
    uint64_t bits;
    std::memcpy(&bits, &Value, sizeof bits);
    for (int shift = 0; shift < 64; shift += 8)
        U8(uint8_t(bits >> shift));
    return *this;
}

ArchiveBuilder& ArchiveBuilder::Str(const QString& Text) {
    // The count is of UTF-16 code units, not characters: an emoji written as a surrogate pair
    // counts 2 and takes 4 bytes.
    U32(uint32_t(Text.size()));
    for (QChar unit : Text) {
        U8(uint8_t(unit.unicode() & 0xFF));
        U8(uint8_t(unit.unicode() >> 8));
    }
    return *this;
}

ArchiveBuilder& ArchiveBuilder::Raw(const QByteArray& Bytes) {
    FBytes.append(Bytes);
    return *this;
}

QByteArray ArchiveBuilder::File() const {
    // Byte 0 stays zero while summing, and the loop starts at 1, so the checksum never includes
    // itself.
    QByteArray file = QByteArray(1, '\0') + FBytes;
    uint8_t sum = 0;
    for (qsizetype at = 1; at < file.size(); at += 256)
        sum = uint8_t(sum + uint8_t(file[at]));
    file[0] = char(sum);
    return file;
}
