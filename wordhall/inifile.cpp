// The shell text syntax: encoding, lines, the first-character rule and the four line kinds.
#include "inifile.h"

#include "ansicodepage.h"

#include <QFile>
#include <QIODevice>
#include <QStringDecoder>
#include <cstdio>

namespace Languages {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A leading byte-order mark is dropped by ConvertInitialBom; any decoding error turns the whole
// text into an empty optional rather than a text with replacement characters.
std::optional<QString> Decode(QStringDecoder::Encoding encoding, QByteArrayView bytes) {
    // Stateless, so a sequence cut off at the end counts as invalid; a second mark stays in the text.
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// CR, LF and CRLF each end a line and a final terminator adds no empty line, so "a\r\n\r\nb\n"
// gives "a", "" and "b"; empty lines are kept here and skipped by ParseLines.
QStringList SplitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

// Only tab and printable ASCII may open a line, so a line starting with a non-ASCII letter or a
// control character fails the whole parse.
bool MayStartLine(QChar c) {
    return c == u'\t' || (c.unicode() >= 0x20 && c.unicode() <= 0x7E);
}

void ReportFailingChar(QChar c) {
    // The UTF-16 code unit is printed in decimal, so a line opened by "é" reports 233.
    const QByteArray message = "Failing on char " + QByteArray::number(c.unicode()) + '\n';
    std::fputs(message.constData(), stdout);
    std::fflush(stdout);
}

QByteArray TrimmedName(const QString& text) {
    QByteArray name = ToAnsi(text);
    CIniFile::TrimBlanks(name);
    return name;
}

} // namespace

// A UTF-8 mark is stripped before decoding; a UTF-16 mark picks the byte order and needs an even
// byte count, else the text is refused; with no mark the bytes are read as UTF-8. A NUL ends the
// text, so "a\0b" decodes to "a".
std::optional<QString> DecodeShellText(const QByteArray& bytes) {
    std::optional<QString> text;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        text = Decode(QStringDecoder::Utf8, QByteArrayView(bytes).sliced(3));
    else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        if (bytes.size() % 2 != 0)
            return std::nullopt;
        text = Decode(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                      QByteArrayView(bytes).sliced(2));
    } else
        text = Decode(QStringDecoder::Utf8, bytes);
    if (text) {
        const qsizetype nul = text->indexOf(QChar(0));
        if (nul >= 0)
            text->truncate(nul);
    }
    return text;
}

CIniFile::CIniFile(const QByteArray& path) {
    AssignPath(path);
    IgnoreCase = true;
}

CIniFile::~CIniFile() = default;

void CIniFile::AssignPath(const QByteArray& path) {
    Path = path;
}

// With a null stream the file at Path is read; a seekable stream is rewound to 0 first, while a
// sequential one is read from where it stands. Failing to open, seek or read gives false.
bool CIniFile::Read(QIODevice* stream) {
    QByteArray bytes;
    if (stream) {
        if (!stream->isReadable() || (!stream->isSequential() && !stream->seek(0)))
            return false;
        bytes = stream->readAll();
    } else {
        QFile file(FromAnsi(Path));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return false;
    }
    return ReadBytes(bytes);
}

bool CIniFile::ReadBytes(const QByteArray& bytes) {
    const std::optional<QString> text = DecodeShellText(bytes);
    if (!text)
        return false;
    return ParseLines(*text);
}

// Only the first non-empty line escapes the first-character rule. The first of ";", "#", "[" or
// "=" on a line decides its kind, so "a=b;c" stores the value "b;c" and ";x=1" is a comment; a
// line with none of them is skipped. True only when at least one section exists.
bool CIniFile::ParseLines(const QString& text) {
    QByteArray current;
    bool first = true;
    for (const QString& line : SplitLines(text)) {
        if (line.isEmpty())
            continue;
        if (!first && !MayStartLine(line[0])) {
            ReportFailingChar(line[0]);
            return false;
        }
        first = false;
        qsizetype pos = 0;
        while (pos < line.size() && line[pos] != u';' && line[pos] != u'#' && line[pos] != u'[' && line[pos] != u'=')
            ++pos;
        if (pos == line.size())
            continue;
        if (line[pos] == u'[') {
            // The last "]" closes the name, so "[Main] x ]" names a section "Main] x"; close < pos
            // covers both a missing "]" and one only before the "[", and such lines are skipped.
            const qsizetype close = line.lastIndexOf(u']');
            if (close < pos)
                continue;
            current = TrimmedName(line.mid(pos + 1, close - pos - 1));
            // A repeated header appends a second section of the same name, but lookups by name, as
            // in StoreValue and AddSectionComment, reach the first, so later values and comments
            // land there.
            AppendSection(current);
        } else if (line[pos] == u'=') {
            // The key is trimmed but the value keeps its blanks. A value before any section has an
            // empty current name, so StoreValue creates a section with an empty name.
            StoreValue(current, TrimmedName(line.left(pos)), line.mid(pos + 1), true);
        } else {
            const QByteArray comment = ToAnsi(QStringView(line).mid(pos + 1));
            // Comments before the first section belong to the file header, later ones to the
            // current section.
            if (SectionNames.isEmpty())
                AddHeaderComment(comment);
            else
                AddSectionComment(current, comment);
        }
    }
    return !SectionNames.isEmpty();
}

// Indexes are built lazily and extended only by sections added since the last call; they are
// dropped and rebuilt when IgnoreCase changed or the section list got shorter. Each new section
// gets an empty key index with no keys indexed yet.
void CIniFile::CatchUpIndex() const {
    if (FIndexedIgnoreCase != IgnoreCase || FIndexedSections > SectionNames.size()) {
        FSectionIndex.clear();
        FKeyIndex.clear();
        FIndexedKeys.clear();
        FIndexedSections = 0;
        FIndexedIgnoreCase = IgnoreCase;
    }
    for (; FIndexedSections < SectionNames.size(); ++FIndexedSections) {
        // The first of a name wins.
        FSectionIndex.emplace(FoldCase(SectionNames[FIndexedSections]), static_cast<int>(FIndexedSections));
        FKeyIndex.emplace_back();
        FIndexedKeys.push_back(0);
    }
}

std::size_t NameHash::operator()(const QByteArray& name) const {
    // 64-bit FNV-1a over the bytes of the name.
    std::size_t hash = 14695981039346656037ull;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

int CIniFile::IndexOfSection(const QByteArray& name) const {
    CatchUpIndex();
    const auto found = FSectionIndex.find(FoldCase(name));
    return found == FSectionIndex.end() ? -1 : found->second;
}

// An out-of-range section gives -1. The key index is caught up like the section index and starts
// over if the key list shrank; emplace keeps the first position of a repeated key.
int CIniFile::IndexOfValue(uint32_t section, const QByteArray& name) const {
    if (section >= SectionCount())
        return -1;
    CatchUpIndex();
    const QList<QByteArray>& names = Sections[section].ValueNames;
    NameIndex& index = FKeyIndex[section];
    qsizetype& indexed = FIndexedKeys[section];
    if (indexed > names.size()) {
        index.clear();
        indexed = 0;
    }
    for (; indexed < names.size(); ++indexed)
        index.emplace(FoldCase(names[indexed]), static_cast<int>(indexed));
    const auto found = index.find(FoldCase(name));
    return found == index.end() ? -1 : found->second;
}

uint32_t CIniFile::AppendSection(const QByteArray& name) {
    SectionNames.append(name);
    Sections.append(key{});
    return SectionCount() - 1;
}

QByteArray CIniFile::SectionNameAt(uint32_t section) const {
    return section < SectionCount() ? SectionNames[section] : QByteArray();
}

uint32_t CIniFile::ValueCountAt(uint32_t section) const {
    return section < SectionCount() ? static_cast<uint32_t>(Sections[section].ValueNames.size()) : 0;
}

QByteArray CIniFile::ValueNameAt(uint32_t section, uint32_t value) const {
    return value < ValueCountAt(section) ? Sections[section].ValueNames[value] : QByteArray();
}

// A missing section or key is created only when create is true; an existing key, the first of that
// name, gets the new value, so "a=1" then "a=2" in one section leaves one key holding "2".
bool CIniFile::StoreValue(const QByteArray& section, const QByteArray& keyName, const QString& value, bool create) {
    int s = IndexOfSection(section);
    if (s < 0) {
        if (!create)
            return false;
        s = static_cast<int>(AppendSection(section));
    }
    const int k = IndexOfValue(static_cast<uint32_t>(s), keyName);
    key& entry = Sections[s];
    if (k < 0) {
        if (!create)
            return false;
        entry.ValueNames.append(keyName);
        entry.Values.append(value);
    } else {
        entry.Values[k] = value;
    }
    return true;
}

QString CIniFile::ValueAt(uint32_t section, uint32_t value, const QString& fallback) const {
    return value < ValueCountAt(section) ? Sections[section].Values[value] : fallback;
}

QString CIniFile::LookupValue(const QByteArray& section, const QByteArray& keyName, const QString& fallback) const {
    const int s = IndexOfSection(section);
    if (s < 0)
        return fallback;
    const int k = IndexOfValue(static_cast<uint32_t>(s), keyName);
    return k < 0 ? fallback : Sections[s].Values[k];
}

void CIniFile::AddHeaderComment(const QByteArray& comment) {
    HeaderComments.append(comment);
}

bool CIniFile::AddSectionCommentAt(uint32_t section, const QByteArray& comment) {
    if (section >= SectionCount())
        return false;
    Sections[section].Comments.append(comment);
    return true;
}

bool CIniFile::AddSectionComment(const QByteArray& section, const QByteArray& comment) {
    const int s = IndexOfSection(section);
    return s >= 0 && AddSectionCommentAt(static_cast<uint32_t>(s), comment);
}

// Only ASCII A to Z is folded; other bytes, non-ASCII letters included, must match exactly even
// when IgnoreCase is set.
QByteArray CIniFile::FoldCase(const QByteArray& name) const {
    if (!IgnoreCase)
        return name;
    QByteArray folded = name;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

void CIniFile::TrimBlanksLeft(QByteArray& text) {
    qsizetype n = 0;
    while (n < text.size() && IsBlank(text[n]))
        ++n;
    text.remove(0, n);
}

void CIniFile::TrimBlanksRight(QByteArray& text) {
    qsizetype n = text.size();
    while (n > 0 && IsBlank(text[n - 1]))
        --n;
    text.truncate(n);
}

void CIniFile::TrimBlanks(QByteArray& text) {
    TrimBlanksLeft(text);
    TrimBlanksRight(text);
}

} // namespace Languages
