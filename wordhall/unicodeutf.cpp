// UTF-8 written by hand so that it does not depend on the code page or locale of the process.
#include "unicodeutf.h"

namespace Unicodeutf {

namespace {

// Picks 1 to 4 bytes by the code point's range and puts 6 payload bits in each continuation byte;
// for example, U+00E9 becomes 0xC3 0xA9.
void AppendCodePoint(QByteArray& out, char32_t c) {
    if (c <= 0x7F) {
        out.append(static_cast<char>(c));
    } else if (c <= 0x7FF) {
        out.append(static_cast<char>(0xC0 | (c >> 6)));
        out.append(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c <= 0xFFFF) {
        out.append(static_cast<char>(0xE0 | (c >> 12)));
        out.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.append(static_cast<char>(0xF0 | (c >> 18)));
        out.append(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

QByteArray WideToUtf8(QStringView text) {
    QByteArray out;
    // Three bytes per UTF-16 unit is the most a single unit produces, and a surrogate pair yields
    // only 4 bytes for 2 units, so the output never outgrows this reservation.
    out.reserve(text.size() * 3);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            AppendCodePoint(out, QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            // Skips the low surrogate that was just consumed as part of the pair.
            ++i;
        } else if (QChar::isSurrogate(c)) {
            // A high surrogate without a following low one, or a stray low surrogate, ends up
            // here.
            AppendCodePoint(out, 0xFFFD);
        } else {
            AppendCodePoint(out, c);
        }
    }
    return out;
}

} // namespace Unicodeutf
