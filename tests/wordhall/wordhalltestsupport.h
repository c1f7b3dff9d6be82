// Small helpers shared by the wordhall tests: shell texts in memory and on disk, and calls of the text
// exports that hand back Qt strings.
#pragma once

#include "ansicodepage.h"
#include "wordhall.h"

#include <QBuffer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << '"' << bytes.toStdString() << '"';
}

namespace WordhallTest {

// The resource root compiled into the test executable (tests/data/wordhall/resources.qrc).
inline constexpr char TestResourceRoot[] = ":/wordhalltest/";

inline const QByteArray ShellHead = "[HEAD]\r\nSymbol=PL\r\nName=Polski\r\n";

inline QByteArray Utf16(const QString& text, bool bigEndian) {
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char hi = static_cast<char>(c.unicode() >> 8);
        const char lo = static_cast<char>(c.unicode() & 0xFF);
        bytes.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
    }
    return bytes;
}

// Loads the bytes into the active shell through a memory stream.
inline bool LoadText(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return WHL_LoadShellMem(&buffer);
}

inline QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Narrow (Windows-1250) form of a text or path.
inline QByteArray Narrow(const QString& text) {
    return Languages::ToAnsi(text);
}

// Keeps the UTF-16 copies of the arguments alive for one call.
struct WideArgList {
    explicit WideArgList(const QStringList& args) {
        for (const QString& arg : args)
            texts.push_back(arg.toStdU16String());
        for (const std::u16string& text : texts)
            pointers.push_back(text.c_str());
    }
    const char16_t* const* data() const { return pointers.empty() ? nullptr : pointers.data(); }
    uint32_t count() const { return static_cast<uint32_t>(pointers.size()); }
    std::vector<std::u16string> texts;
    std::vector<const char16_t*> pointers;
};

inline QString GetW(const char* section, const char* key, const QStringList& args = {}) {
    std::vector<char16_t> buffer(8192, u'\0');
    const WideArgList list(args);
    WHL_GetStringW(section, key, list.data(), list.count(), buffer.data(), static_cast<uint32_t>(buffer.size()));
    return QString::fromUtf16(buffer.data());
}

inline QString ListItemW(const char* section, const char* key, uint32_t index) {
    std::vector<char16_t> buffer(8192, u'\0');
    WHL_GetListItemW(section, key, index, buffer.data(), static_cast<uint32_t>(buffer.size()));
    return QString::fromUtf16(buffer.data());
}

inline QByteArray SectionName(uint32_t index) {
    char buffer[256] = {};
    WHL_GetSectionName(index, buffer, sizeof buffer);
    return buffer;
}

inline QString ValueW(uint32_t section, uint32_t value) {
    std::vector<char16_t> buffer(8192, u'\0');
    WHL_GetValueW(section, value, buffer.data(), static_cast<uint32_t>(buffer.size()));
    return QString::fromUtf16(buffer.data());
}

} // namespace WordhallTest

namespace WordhallTest {

// Test names from the rows' behaviour texts, so every row reads as what it checks.
struct ByBehaviour {
    template <typename Param> std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        std::string name;
        for (const char* c = info.param.behaviour; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name + "_" + std::to_string(info.index);
    }
};

} // namespace WordhallTest
