// The copy-out rule and the conversion of the callers' argument arrays.
#include "copyout.h"

#include "ansicodepage.h"

#include <algorithm>
#include <cstring>

namespace Languages {

void CopyOutW(QStringView text, char16_t* result, uint32_t size) {
    if (!result || size == 0)
        return;
    // n counts UTF-16 units and leaves one place for the terminator.
    qsizetype n = std::min<qsizetype>(text.size(), qsizetype(size) - 1);
    // When the cut would keep a high surrogate but drop its low half, n steps back by one. For
    // example, size 3 with "x" followed by a pair gives n = 2; text[1] is high and text[2] is low,
    // so n becomes 1 and only "x" is written.
    if (n > 0 && n < text.size() && text[n - 1].isHighSurrogate() && text[n].isLowSurrogate())
        --n;
    if (n > 0) // an empty view may carry no buffer at all
        std::memcpy(result, text.utf16(), size_t(n) * sizeof(char16_t));
    result[n] = u'\0';
}

void CopyOutA(QByteArrayView text, char* result, uint32_t size) {
    if (!result || size == 0)
        return;
    const qsizetype n = std::min<qsizetype>(text.size(), qsizetype(size) - 1);
    if (n > 0)
        std::memcpy(result, text.data(), size_t(n));
    result[n] = '\0';
}

// Each field is cut to its fixed buffer size. Name is copied as wide text, while Symbol and
// FileName are copied as bytes.
void CopyHeaderOut(const WordhallLink::LangHeader& header, TLangHeader* hdr) {
    if (!hdr)
        return;
    CopyOutA(header.Symbol, hdr->Symbol, WHL_HDR_SYMBOL_SIZE);
    CopyOutW(header.Name, hdr->Name, WHL_HDR_NAME_SIZE);
    CopyOutA(header.FileName, hdr->FileName, WHL_HDR_FILENAME_SIZE);
}

QStringList WideArgs(const char16_t* const* args, uint32_t argc) {
    QStringList list;
    if (!args)
        return list;
    for (uint32_t i = 0; i < argc; ++i)
        list.append(TextFromUtf16(args[i]));
    return list;
}

QStringList NarrowArgs(const char* const* args, uint32_t argc) {
    QStringList list;
    if (!args)
        return list;
    for (uint32_t i = 0; i < argc; ++i)
        list.append(TextFromAnsi(args[i]));
    return list;
}

QList<QByteArray> NarrowTexts(const char* const* texts, uint32_t count) {
    QList<QByteArray> list;
    if (!texts)
        return list;
    for (uint32_t i = 0; i < count; ++i)
        list.append(texts[i] ? QByteArray(texts[i]) : QByteArray());
    return list;
}

} // namespace Languages
