// How texts, headers and argument lists cross the boundary of the exports.
#pragma once

#include "languageshell.h"
#include "wordhall.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace Languages {

// At most size - 1 characters and a terminator; nothing for size 0 or a null buffer. A wide text is
// never cut inside a surrogate pair.
void CopyOutW(QStringView text, char16_t* result, uint32_t size);
void CopyOutA(QByteArrayView text, char* result, uint32_t size);
void CopyHeaderOut(const WordhallLink::LangHeader& header, TLangHeader* hdr);

// A null array is no arguments whatever the count says; a null entry is an empty text.
QStringList WideArgs(const char16_t* const* args, uint32_t argc);
QStringList NarrowArgs(const char* const* args, uint32_t argc);
QList<QByteArray> NarrowTexts(const char* const* texts, uint32_t count);

} // namespace Languages
