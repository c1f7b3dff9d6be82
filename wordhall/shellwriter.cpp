// The shell writer and the backup. A saved shell loads again unchanged, or is not saved: names are written
// as UTF-8, texts escaped so that every character comes back, and a key whose name would break the rule for
// the first character of a line is indented with a TAB (the reader trims it off). A name the reader would
// trim or drop has no escape and is refused.
#include "shellwriter.h"

#include "ansicodepage.h"
#include "headers.h"
#include "inifile.h"
#include "lookup.h"
#include "resourcemodule.h"
#include "unicodeutf.h"

#include <QBuffer>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>

namespace Languages {

namespace {

constexpr char LineEnd[] = "\r\n";

// A line break in a name would add a line to the file.
QByteArray NameText(const QByteArray& name) {
    QString text = FromAnsi(name);
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    return Unicodeutf::WideToUtf8(text);
}

// The reader trims a section name of blanks, TABs, CRs and LFs at both ends; one that has them there
// would not come back.
bool CanBeWrittenAsSection(const QByteArray& sectionName) {
    QByteArray trimmed = sectionName;
    CIniFile::TrimBlanks(trimmed);
    return trimmed == sectionName;
}

// The reader decides a line's kind by the first of these four characters, so a key name may hold none; it
// drops a key without a name and trims every blank and control character off both ends of one.
bool CanBeWritten(const QByteArray& keyName) {
    if (keyName.isEmpty() || static_cast<unsigned char>(keyName.front()) <= 32 ||
        static_cast<unsigned char>(keyName.back()) <= 32)
        return false;
    return !keyName.contains(';') && !keyName.contains('#') && !keyName.contains('[') && !keyName.contains('=');
}

enum class HeaderField { None, Symbol, Name };

HeaderField FieldOf(const QByteArray& sectionName, const LanguageShell::Line& line) {
    if (sectionName.compare("HEAD", Qt::CaseInsensitive) != 0)
        return HeaderField::None;
    if (line.name.compare("Symbol", Qt::CaseInsensitive) == 0)
        return HeaderField::Symbol;
    if (line.name.compare("Name", Qt::CaseInsensitive) == 0)
        return HeaderField::Name;
    return HeaderField::None;
}

// The reader takes the header's Symbol and Name exactly as they stand after the "=", the Symbol through the
// ANSI code page, while the shell holds their lines unescaped.
QString HeaderFromLine(HeaderField field, const QString& written) {
    return field == HeaderField::Symbol ? FromAnsi(ToAnsi(written)) : written;
}

QString Unescaped(QString text) {
    UnescapeValue(text);
    return text;
}

QString Escaped(QString text) {
    EscapeValue(text);
    return text;
}

// What a HEAD line is written as, or none when no written line gives back both the line and the header it
// stands for. While the line holds what the shell's header loads as, it stands for that header, so a loaded
// shell saves to the header it was loaded with; a header whose text an escape changes (a leading "#" is a
// comment and leaves the line empty) is then written as it was loaded. A line set since, or one of a shell
// built through the exports, stands for its file form, the text the host reads back as the key's value.
// An empty header would keep the whole file from loading.
std::optional<QString> HeaderLine(const LanguageShell& shell, HeaderField field, const QString& value) {
    const QString held = field == HeaderField::Symbol ? FromAnsi(shell.Symbol) : shell.Name;
    const bool standsForHeld = Unescaped(held) == HeaderFromLine(field, value);
    const QString expected = standsForHeld ? held : HeaderFromLine(field, Escaped(value));
    if (expected.isEmpty())
        return std::nullopt;
    const bool heldHasLineBreak = held.contains(u'\r') || held.contains(u'\n');
    const QString written = standsForHeld && !heldHasLineBreak && Unescaped(held) == value ? held : Escaped(value);
    // A Symbol with a letter outside the code page (held as "?") beside a TAB (escaped as "\t") has no line.
    if (HeaderFromLine(field, written) != expected)
        return std::nullopt;
    return written;
}

bool WriteAll(QIODevice& device, const QByteArray& bytes) {
    return device.write(bytes) == bytes.size();
}

// A file that does not read as a shell is kept beside the new one before it is replaced, so that a save
// after a failed load cannot silently destroy it.
bool KeepUnreadableFile(const QByteArray& path) {
    const QString name = FromAnsi(path);
    if (!QFileInfo(name).isFile())
        return true;
    WordhallLink::LangHeader header;
    if (ReadHeaderFromFile(path, header))
        return true;
    const QString kept = name + QStringLiteral(".bak");
    QFile::remove(kept);
    return QFile::copy(name, kept);
}

// Written through a temporary file in the same folder, so a failed write leaves the old file intact.
bool ReplaceFile(const QByteArray& path, const QByteArray& bytes) {
    if (!KeepUnreadableFile(path))
        return false;
    QSaveFile file(FromAnsi(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!WriteAll(file, bytes)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

std::optional<QByteArray> ShellText(const LanguageShell& shell) {
    QByteArray out;
    for (uint32_t s = 0; s < shell.sections.Count(); ++s) {
        const LanguageShell::Section* section = shell.sections.At(s);
        if (!section)
            continue;
        if (!CanBeWrittenAsSection(section->name))
            return std::nullopt;
        out += '[' + NameText(section->name) + ']' + LineEnd;
        for (uint32_t k = 0; k < section->Count(); ++k) {
            const LanguageShell::Line* line = section->At(k);
            if (!line)
                continue;
            if (!CanBeWritten(line->name))
                return std::nullopt;
            const QByteArray name = NameText(line->name);
            const auto first = name.isEmpty() ? 0 : static_cast<unsigned char>(name[0]);
            if (first != 0 && first != '\t' && (first < 0x20 || first > 0x7E))
                out += '\t';
            QString value = line->value;
            if (const HeaderField field = FieldOf(section->name, *line); field != HeaderField::None) {
                const std::optional<QString> header = HeaderLine(shell, field, value);
                if (!header)
                    return std::nullopt;
                value = *header;
            } else {
                EscapeValue(value);
            }
            out += name + '=' + Unicodeutf::WideToUtf8(value) + LineEnd;
        }
        out += QByteArray(LineEnd) + LineEnd;
    }
    return out;
}

bool SaveShellToFile(const LanguageShell& shell, const QByteArray& path) {
    const std::optional<QByteArray> text = ShellText(shell);
    return text && ReplaceFile(path, *text);
}

bool SaveShellToStream(const LanguageShell& shell, QIODevice* stream) {
    const std::optional<QByteArray> written = ShellText(shell);
    if (!stream || !written)
        return false;
    const QByteArray& text = *written;
    if (auto* buffer = qobject_cast<QBuffer*>(stream)) {
        if (!buffer->isOpen()) {
            buffer->setData(text);
            return true;
        }
        if (!buffer->isWritable())
            return false;
        buffer->seek(0);
        buffer->buffer().clear();
        return WriteAll(*buffer, text);
    }
    if (!stream->isWritable())
        return false;
    if (auto* file = qobject_cast<QFileDevice*>(stream)) {
        if (!file->resize(0))
            return false;
    }
    if (!stream->isSequential() && !stream->seek(0))
        return false;
    return WriteAll(*stream, text);
}

// The backup and its restoration copy the sections as they are, also two of one name after a rename.
void BackupSections(LanguageShell& shell) {
    auto backup = std::make_unique<LanguageShell::SectionContainer>();
    for (uint32_t i = 0; i < shell.sections.Count(); ++i)
        if (const LanguageShell::Section* section = shell.sections.At(i))
            backup->WordhallLink::CommonContainer<LanguageShell::Section>::Add(new LanguageShell::Section(*section));
    shell.backup = std::move(backup);
}

bool RestoreSections(LanguageShell& shell) {
    if (!shell.backup)
        return false;
    shell.sections.Clear();
    for (uint32_t i = 0; i < shell.backup->Count(); ++i)
        if (const LanguageShell::Section* section = shell.backup->At(i)) {
            auto* copy = new LanguageShell::Section(*section);
            copy->owner = &shell.sections;
            shell.sections.WordhallLink::CommonContainer<LanguageShell::Section>::Add(copy);
        }
    shell.backup.reset();
    return true;
}

bool WriteResourceToFile(const QByteArray& path, int id) {
    const std::optional<QByteArray> bytes = ReadRcData(id);
    return bytes && ReplaceFile(path, *bytes);
}

} // namespace Languages
