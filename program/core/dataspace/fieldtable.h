// Tables of a document's plain fields in archive order, with their JSON keys: one table drives the
// JSON reading, the archive reading and writing and the copying, so the fields cannot drift apart.
#pragma once

#include "archivestream.h"
#include "jsonfields.h"
#include "sharedtexts.h"

#include <QString>
#include <cstdint>
#include <span>
#include <variant>

namespace Xovdataspace {

class TDocumentId;

// The id is written through the document's SetId (see TDocumentId).
template <class T> struct TFieldSpec {
    using Member = std::variant<TDocumentId T::*, uint32_t T::*, uint8_t T::*, int32_t T::*, double T::*, QString T::*>;
    Member Field;
    const char* Key;
    bool Filtered = false; // HTML entities replaced by their characters
    bool Shared = false;   // a text many documents hold alike: one copy for all (SharedText)
};

template <class... F> struct TFieldVisitor : F... { using F::operator()...; };
template <class... F> TFieldVisitor(F...) -> TFieldVisitor<F...>;

// A missing or mistyped member sets the field to the empty text, 0 or ZeroDate; numbers are truncated
// to the field's width.
template <class T> void LoadFieldsFromJson(T& Object, std::span<const TFieldSpec<T>> Fields, const json_t* Json) {
    for (const TFieldSpec<T>& entry : Fields) {
        std::visit(TFieldVisitor{
                       [&](TDocumentId T::*) { Object.SetId(uint32_t(JsonGetInteger(Json, entry.Key))); },
                       [&](uint32_t T::*m) { Object.*m = uint32_t(JsonGetInteger(Json, entry.Key)); },
                       [&](uint8_t T::*m) { Object.*m = uint8_t(JsonGetInteger(Json, entry.Key)); },
                       [&](int32_t T::*m) { Object.*m = int32_t(JsonGetInteger(Json, entry.Key)); },
                       [&](double T::*m) { Object.*m = JsonGetDateTime(Json, entry.Key); },
                       [&](QString T::*m) {
                           const QString text =
                               entry.Filtered ? JsonGetFilteredString(Json, entry.Key) : JsonGetString(Json, entry.Key);
                           Object.*m = entry.Shared ? SharedText(text) : text;
                       },
                   },
                   entry.Field);
    }
}

template <class T> void SaveFields(const T& Object, std::span<const TFieldSpec<T>> Fields, TArchiveWriter& Stream) {
    for (const TFieldSpec<T>& entry : Fields) {
        std::visit(TFieldVisitor{
                       [&](TDocumentId T::*m) { WriteUInt32(Stream, Object.*m); },
                       [&](uint32_t T::*m) { WriteUInt32(Stream, Object.*m); },
                       [&](uint8_t T::*m) { WriteByte(Stream, Object.*m); },
                       [&](int32_t T::*m) { WriteInt32(Stream, Object.*m); },
                       [&](double T::*m) { WriteDouble(Stream, Object.*m); },
                       [&](QString T::*m) { WriteWideString(Stream, Object.*m); },
                   },
                   entry.Field);
    }
}

template <class T> void LoadFields(T& Object, std::span<const TFieldSpec<T>> Fields, TArchiveReader& Stream) {
    for (const TFieldSpec<T>& entry : Fields) {
        std::visit(TFieldVisitor{
                       [&](TDocumentId T::*) { Object.SetId(ReadUInt32(Stream)); },
                       [&](uint32_t T::*m) { Object.*m = ReadUInt32(Stream); },
                       [&](uint8_t T::*m) { Object.*m = ReadByte(Stream); },
                       [&](int32_t T::*m) { Object.*m = ReadInt32(Stream); },
                       [&](double T::*m) { Object.*m = ReadDouble(Stream); },
                       [&](QString T::*m) {
                           const QString text = ReadWideString(Stream);
                           Object.*m = entry.Shared ? SharedText(text) : text;
                       },
                   },
                   entry.Field);
    }
}

template <class T> void AssignFields(T& Object, const T& Source, std::span<const TFieldSpec<T>> Fields) {
    for (const TFieldSpec<T>& entry : Fields) {
        std::visit(TFieldVisitor{
                       [&](TDocumentId T::*m) { Object.SetId(Source.*m); },
                       [&](auto m) { Object.*m = Source.*m; },
                   },
                   entry.Field);
    }
}

} // namespace Xovdataspace
