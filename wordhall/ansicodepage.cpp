// Windows-1250 conversion and name matching. The five bytes the code page leaves undefined map to
// the C1 control of the same value, as the Windows converter does, so every byte survives a round trip.
#include "ansicodepage.h"

#include <array>
#include <cstdint>

namespace Languages {

namespace {

// clang-format off
constexpr std::array<char16_t, 128> HighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};
// clang-format on

// Lower-case byte of every byte, built once from the table so that Polish capitals fold as well.
const std::array<unsigned char, 256>& LowerTable() {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            const QByteArray lowered = ToAnsi(FromAnsi(QByteArrayView(&byte, 1)).toLower());
            t[b] = lowered.size() == 1 && lowered[0] != '?' ? static_cast<unsigned char>(lowered[0])
                                                            : static_cast<unsigned char>(b);
        }
        return t;
    }();
    return table;
}

char EncodeChar(char16_t c) {
    if (c < 0x80)
        return static_cast<char>(c);
    for (int i = 0; i < 128; ++i)
        if (HighHalf[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QByteArray ToAnsi(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character beyond the basic plane is one character, so it becomes one '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        out.append(EncodeChar(c.unicode()));
    }
    return out;
}

QString FromAnsi(QByteArrayView text) {
    QString out;
    out.reserve(text.size());
    for (const char byte : text) {
        const auto b = static_cast<unsigned char>(byte);
        out.append(QChar(b < 0x80 ? char16_t(b) : HighHalf[b - 0x80]));
    }
    return out;
}

QString TextFromAnsi(const char* text) {
    return text ? FromAnsi(QByteArrayView(text)) : QString();
}

QString TextFromUtf16(const char16_t* text) {
    return text ? QString::fromUtf16(text) : QString();
}

QByteArray LowerAnsi(QByteArrayView name) {
    const auto& table = LowerTable();
    QByteArray out(name.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i)
        out[i] = static_cast<char>(table[static_cast<unsigned char>(name[i])]);
    return out;
}

bool NamesMatch(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size())
        return false;
    const auto& table = LowerTable();
    for (qsizetype i = 0; i < a.size(); ++i)
        if (table[static_cast<unsigned char>(a[i])] != table[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

} // namespace Languages
