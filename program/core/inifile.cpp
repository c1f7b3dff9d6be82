// Reading and writing the INI text, with the encoding its byte-order mark names.
#include "inifile.h"

#include "ansi.h"
#include "exception.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <cctype>
#include <limits>

namespace {

// These are the byte-order marks that Parse looks for at the start of the bytes and that Serialize
// writes before the text. The table below refers to these objects, so they are defined first.
const QByteArray Utf8Bom("\xEF\xBB\xBF");
const QByteArray Utf16LEBom("\xFF\xFE");
const QByteArray Utf16BEBom("\xFE\xFF");

// The encodings a byte-order mark names.
struct MarkedEncoding {
    const QByteArray& Mark;
    TIniEncoding Encoding;
    QStringConverter::Encoding Converter;
    const char* Name;
};
// Parse takes the first row whose mark starts the bytes. Serialize picks the row by Encoding, so
// each marked TIniEncoding needs a row here.
const MarkedEncoding MarkedEncodings[] = {
    {Utf8Bom, TIniEncoding::Utf8Bom, QStringConverter::Utf8, "UTF-8"},
    {Utf16LEBom, TIniEncoding::Utf16LE, QStringConverter::Utf16LE, "UTF-16"},
    {Utf16BEBom, TIniEncoding::Utf16BE, QStringConverter::Utf16BE, "UTF-16"},
};

QString Decode(QByteArrayView bytes, QStringConverter::Encoding encoding, const char* name) {
    // UTF-16 needs whole two-byte units, so an odd byte count is refused before decoding.
    if (encoding != QStringConverter::Utf8 && bytes.size() % 2 != 0)
        throw Exception(
            QStringLiteral("The settings text is not valid %1: odd number of bytes.").arg(QLatin1String(name)));
    // With Stateless, a sequence cut off at the end raises an error instead of being held back for
    // more input.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw Exception(QStringLiteral("The settings text is not valid %1.").arg(QLatin1String(name)));
    return text;
}

QByteArray Encode(const QString& text, QStringConverter::Encoding encoding) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

// Leading zeros do not count against the length limits: "000000000000000015" is 15.
QStringView WithoutLeadingZeros(QStringView digits) {
    // Stops at one digit, so "000" stays "0"; an empty view stays empty.
    while (digits.size() > 1 && digits.front() == u'0')
        digits = digits.mid(1);
    return digits;
}

// CR and LF are replaced one by one, so a CR LF pair becomes two blanks.
QString NoLineBreaks(QString value) {
    return value.replace(u'\r', u' ').replace(u'\n', u' ');
}

} // namespace

// Only the first '=' splits, so "a = b=c" gives name "a" and value "b=c", and "=x" gives an empty
// name.
bool SplitIniLine(const QString& line, QString& name, QString& value) {
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return false;
    name = line.left(equals).trimmed();
    value = line.mid(equals + 1).trimmed();
    return true;
}

bool ParseIniInteger(const QString& text, int32_t& value) {
    QStringView digits(text);
    bool negative = false;
    // Only one sign is taken; the digit checks below then refuse a second one, so "+-5" fails.
    if (digits.startsWith(u'-') || digits.startsWith(u'+')) {
        negative = digits.startsWith(u'-');
        digits = digits.mid(1);
    }
    if (digits.isEmpty())
        return false;
    bool ok = false;
    qint64 number = 0;
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        QStringView hex = digits.mid(2);
        for (const QChar c : hex) {
            // Non-ASCII characters are refused before isxdigit, which takes only values an
            // unsigned char can hold.
            if (c.unicode() >= 0x80 || !isxdigit(c.unicode()))
                return false;
        }
        hex = WithoutLeadingZeros(hex);
        // Eight hexadecimal digits fill the 32 bits, so 0xFFFFFFFF is -1, as the platform's conversion reads it.
        const quint64 bits = hex.size() <= 16 ? hex.toULongLong(&ok, 16) : 0;
        // More than 16 significant digits skip the conversion and fail. A bare "0x" leaves an
        // empty view, which does not convert either.
        if (!ok || bits > 0xFFFFFFFFull)
            return false;
        // The 32 bits are read as signed before the sign applies: "-0xFFFFFFFF" gives 1, while
        // "-0x80000000" becomes 2147483648 and fails the range check.
        number = static_cast<int32_t>(static_cast<uint32_t>(bits));
    } else {
        for (const QChar c : digits) {
            if (c < u'0' || c > u'9')
                return false;
        }
        digits = WithoutLeadingZeros(digits);
        // Twelve significant digits cannot overflow qint64, so a number too large for 32 bits
        // still reaches the range check as a value; a longer text fails here.
        number = digits.size() <= 12 ? digits.toLongLong(&ok) : 0;
        if (!ok)
            return false;
    }
    if (negative)
        number = -number;
    // In decimal, "-2147483648" passes and "2147483648" fails.
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        return false;
    // value is written only here, so every false return leaves it unchanged.
    value = static_cast<int32_t>(number);
    return true;
}

TIniDocument TIniDocument::Parse(QByteArrayView bytes) {
    TIniDocument document;
    QString text;
    bool marked = false;
    // The first matching mark decides. Without one, the bytes go through FromAnsi and Encoding
    // stays Ansi.
    for (const MarkedEncoding& marking : MarkedEncodings) {
        if (bytes.startsWith(marking.Mark)) {
            document.Encoding = marking.Encoding;
            text = Decode(bytes.sliced(marking.Mark.size()), marking.Converter, marking.Name);
            marked = true;
            break;
        }
    }
    if (!marked)
        text = FromAnsi(bytes);
    // CR LF is replaced first and lone CR after, so each line end splits once and a CR LF pair
    // makes no empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // current stays null until the first section header, which drops every line before it.
    Section* current = nullptr;
    for (const QStringView rawLine : QStringView(text).split(u'\n')) {
        const QString line = rawLine.trimmed().toString();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        // A header is a trimmed line in brackets. "[abc" without ']' becomes an ordinary line of
        // the current section.
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            current = document.FindSection(name);
            // A repeated header, in any letter case, continues the section found first.
            if (!current) {
                document.Sections.append({name, {}});
                // append may move the sections, so current is taken from last() right after it,
                // and it stays valid until the next append.
                current = &document.Sections.last();
            }
        } else if (current) {
            current->Lines.append(line);
        }
    }
    return document;
}

QByteArray TIniDocument::Serialize() const {
    QString text;
    for (const Section& section : Sections) {
        text += u'[' + section.Name + QStringLiteral("]\r\n");
        for (const QString& line : section.Lines)
            text += line + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
    }
    // The document's own Encoding stays Ansi, so the fallback to UTF-8 is decided anew on every
    // call.
    TIniEncoding encoding = Encoding;
    if (encoding == TIniEncoding::Ansi) {
        if (IsAnsiRepresentable(text))
            return ToAnsi(text);
        encoding = TIniEncoding::Utf8Bom; // rather than lose the characters the code page lacks
    }
    // Ansi reaches this loop only after the switch to Utf8Bom above.
    for (const MarkedEncoding& marking : MarkedEncodings) {
        if (marking.Encoding == encoding)
            return marking.Mark + Encode(text, marking.Converter);
    }
    return {};
}

const TIniDocument::Section* TIniDocument::FindSection(const QString& name) const {
    // The first section whose name matches, case-insensitively, wins.
    for (const Section& section : Sections) {
        if (section.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &section;
    }
    return nullptr;
}

TIniDocument::Section* TIniDocument::FindSection(const QString& name) {
    // Shares the search with the const overload; the cast only removes the const that
    // std::as_const added.
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

QString TIniDocument::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    if (const Section* found = FindSection(section)) {
        QString name, value;
        // The first line with the key wins, which is the same line WriteString replaces. Lines
        // without '=' are passed over.
        for (const QString& line : found->Lines) {
            if (SplitIniLine(line, name, value) && name.compare(key, Qt::CaseInsensitive) == 0)
                return value;
        }
    }
    return defaultValue;
}

int32_t TIniDocument::ReadInteger(const QString& section, const QString& key, int32_t defaultValue) const {
    int32_t value = defaultValue;
    // A missing key yields an empty text, which ParseIniInteger refuses, so the default comes
    // back.
    return ParseIniInteger(ReadString(section, key, QString()), value) ? value : defaultValue;
}

bool TIniDocument::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    // The default goes in as 1 or 0, so a missing or unreadable key returns it unchanged. Any
    // other integer, such as -1, is true.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniDocument::WriteString(const QString& section, const QString& key, const QString& value) {
    Section* target = FindSection(section);
    // A new section keeps the name as given; an existing one keeps its own letter case.
    if (!target) {
        Sections.append({section, {}});
        target = &Sections.last();
    }
    const QString line = key + u'=' + NoLineBreaks(value);
    QString name, oldValue;
    // Only the first matching line is replaced, in place. Later lines with the same key stay, and
    // ReadString never reaches them.
    for (QString& existing : target->Lines) {
        if (SplitIniLine(existing, name, oldValue) && name.compare(key, Qt::CaseInsensitive) == 0) {
            existing = line;
            return;
        }
    }
    target->Lines.append(line);
}

void TIniDocument::WriteInteger(const QString& section, const QString& key, int32_t value) {
    WriteString(section, key, QString::number(value));
}

void TIniDocument::WriteBool(const QString& section, const QString& key, bool value) {
    // Writes the 1 or 0 that ReadBool reads back.
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
