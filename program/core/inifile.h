// The INI form of the settings file, held in memory: sections of trimmed lines in file order, read from and
// written to bytes in the file's encoding.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

enum class TIniEncoding {
    Ansi,    // Windows-1250, no byte-order mark
    Utf8Bom, // UTF-8 with a byte-order mark
    Utf16LE, // UTF-16 little-endian with a byte-order mark
    Utf16BE, // UTF-16 big-endian with a byte-order mark
};

class TIniDocument {
public:
    struct Section {
        QString Name;
        QStringList Lines; // "key=value" lines, and foreign lines kept as they are
    };

    // Reads the text of a file. Lines before the first section, empty lines and lines starting with ';' are
    // dropped; a section that occurs twice is one section. Throws Exception when the bytes do not decode in
    // the encoding their byte-order mark names.
    static TIniDocument Parse(QByteArrayView bytes);
    // The whole text, CR LF line ends, an empty line after each section. In the document's encoding, or as
    // UTF-8 with a byte-order mark when some character cannot be held in the ANSI code page.
    QByteArray Serialize() const;

    // The value of the key's first line in the section (names compare case-insensitively), trimmed.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // A decimal, or hexadecimal after "0x", 32-bit integer; the default for a missing key or another text.
    int32_t ReadInteger(const QString& section, const QString& key, int32_t defaultValue) const;
    // An integer that is not 0.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    // Replaces the key's line where it stands, or appends it to its section, or appends the section. A line
    // break in the value becomes a blank, so a value can never add a line.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int32_t value);
    void WriteBool(const QString& section, const QString& key, bool value);

    QList<Section> Sections;
    TIniEncoding Encoding = TIniEncoding::Ansi;

private:
    const Section* FindSection(const QString& name) const;
    Section* FindSection(const QString& name);
};

// Splits "name = value" at its first '='; false for a line without one.
bool SplitIniLine(const QString& line, QString& name, QString& value);
// Decimal or "0x" hexadecimal, with an optional sign; false when the text is no 32-bit integer.
bool ParseIniInteger(const QString& text, int32_t& value);
