// 8-bit text of the library: Windows-1250, the Polish ANSI code page, and the case-insensitive
// matching of section and key names that is done in it.
#pragma once

#include "../program/core/ansi.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace Languages {

// Characters the code page cannot hold become '?'. The program's own conversions, compiled into the
// library (hidden, like everything but the WHL_ exports).
using ::FromAnsi;
using ::ToAnsi;
// Null pointers are empty texts.
QString TextFromAnsi(const char* text);
QString TextFromUtf16(const char16_t* text);

// Lower case as the code page knows it, so Polish capitals fold too (unlike A to Z folding).
QByteArray LowerAnsi(QByteArrayView name);
// Whether two section or key names are one: equal after LowerAnsi.
bool NamesMatch(QByteArrayView a, QByteArrayView b);

} // namespace Languages
