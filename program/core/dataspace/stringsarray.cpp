/*
 * Fills the string array from a JSON array or from the archive. In the archive it is stored as a
 * 32-bit count followed by that many wide strings.
 */
#include "stringsarray.h"

#include "jsonfields.h"

namespace Xovdataspace {

void TStringsArray::LoadFromJson(const json_t* Value) {
    Clear();
    if (!json_is_array(Value))
        return;
    // Non-string elements become empty texts, so the positions of the others are kept.
    for (size_t i = 0; i < json_array_size(Value); ++i)
        Add(JsonStringValue(json_array_get(Value, i)));
}

void TStringsArray::SaveToStream(TArchiveWriter& Stream) const {
    WriteUInt32(Stream, uint32_t(FValues.size()));
    for (const QString& value : FValues)
        WriteWideString(Stream, value);
}

void TStringsArray::LoadFromStream(TArchiveReader& Stream) {
    const uint32_t count = ReadUInt32(Stream);
    Clear();
    for (uint32_t i = 0; i < count; ++i)
        Add(ReadWideString(Stream));
}

} // namespace Xovdataspace
