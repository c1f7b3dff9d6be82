// UTF-16 to UTF-8 for the shell writer.
#pragma once

#include <QByteArray>
#include <QStringView>

namespace Unicodeutf {

// A surrogate pair becomes one 4-byte sequence; a lone surrogate, which UTF-8 cannot carry, becomes
// U+FFFD. No byte-order mark.
QByteArray WideToUtf8(QStringView text);

} // namespace Unicodeutf
