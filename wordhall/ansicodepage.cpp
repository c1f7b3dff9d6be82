// Name matching in the Windows-1250 code page. The conversions themselves are the program's, compiled
// into the library from the same source file (program/core/ansi.cpp), so the two cannot disagree.
#include "ansicodepage.h"

#include <array>

namespace Languages {

namespace {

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

} // namespace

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
