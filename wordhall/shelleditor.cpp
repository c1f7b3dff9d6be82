// Editing a shell: every index is checked before it is used, and a bad one changes nothing.
#include "shelleditor.h"

#include "lookup.h"

namespace Languages {

namespace {

// Used by the adders in place of a name equal to NoName, so a section or key literally named "0"
// cannot be added under that name.
constexpr char DefaultSectionName[] = "SECTION";
constexpr char DefaultValueName[] = "Value";

} // namespace

LanguageShell::Section* SectionAt(const LanguageShell& shell, uint32_t section) {
    return shell.sections.At(section);
}

// Callers treat a null answer as a bad section or value index.
LanguageShell::Line* LineAt(const LanguageShell& shell, uint32_t section, uint32_t value) {
    const LanguageShell::Section* found = SectionAt(shell, section);
    return found ? found->At(value) : nullptr;
}

int SectionIndex(const LanguageShell& shell, const QByteArray& name) {
    const LanguageShell::Section* found = FindSection(shell.sections, name);
    return found ? shell.sections.IndexOf(found) : -1;
}

int ValueIndex(const LanguageShell& shell, uint32_t section, const QByteArray& name) {
    const LanguageShell::Section* found = SectionAt(shell, section);
    if (!found)
        return -1;
    // Includes are off, so only keys written in this section itself are found, and the index
    // returned always belongs to this section.
    const LanguageShell::Line* line = FindLine(*found, name, false);
    return line ? found->IndexOf(line) : -1;
}

std::optional<QString> ValueInFileForm(const LanguageShell& shell, uint32_t section, uint32_t value) {
    const LanguageShell::Line* line = LineAt(shell, section, value);
    if (!line)
        return std::nullopt;
    QString text = line->value;
    // Turns the stored form back into file form, e.g. stored "a" CR LF "b#" becomes "a||b##".
    EscapeValue(text);
    return text;
}

bool SetValueText(LanguageShell& shell, uint32_t section, uint32_t value, QString text) {
    LanguageShell::Line* line = LineAt(shell, section, value);
    if (!line)
        return false;
    // A lone "%" is doubled so that FormatString later gives it back once, e.g. "50%" becomes
    // "50%%" and "%d" becomes "%%d", while "%s" stays a placeholder.
    DoublePercents(text);
    line->value = text;
    return true;
}

bool SetValueFromRawText(LanguageShell& shell, uint32_t section, uint32_t value, QString text) {
    // File form first: "||" becomes CR LF, "##" becomes "#", and a lone "#" drops the rest as a
    // comment.
    UnescapeValue(text);
    return SetValueText(shell, section, value, text);
}

bool SetValueName(LanguageShell& shell, uint32_t section, uint32_t value, const QByteArray& name) {
    LanguageShell::Line* line = LineAt(shell, section, value);
    if (!line)
        return false;
    // Renaming does not go through Section::Add, so the new name may match another key in the
    // section; name lookups then find the first of them.
    line->name = name;
    return true;
}

bool SetSectionName(LanguageShell& shell, uint32_t section, const QByteArray& name) {
    LanguageShell::Section* found = SectionAt(shell, section);
    if (!found)
        return false;
    found->name = name;
    return true;
}

uint32_t AddSectionToShell(LanguageShell& shell, const QByteArray& name) {
    const QByteArray used = name == NoName ? QByteArray(DefaultSectionName) : name;
    // The owner must be this shell's container so "$include" lines in the new section resolve; Add
    // first removes any section of a matching name.
    return static_cast<uint32_t>(shell.sections.Add(new LanguageShell::Section(used, &shell.sections)));
}

int AddValueToSection(LanguageShell& shell, uint32_t section, const QByteArray& name, const QString& text) {
    LanguageShell::Section* found = SectionAt(shell, section);
    if (!found)
        return -1;
    const QByteArray used = name == NoName ? QByteArray(DefaultValueName) : name;
    // The text is stored as given, without DoublePercents, unlike SetValueText.
    return found->Add(new LanguageShell::Line{used, text});
}

bool DeleteSection(LanguageShell& shell, uint32_t section) {
    return shell.sections.Delete(section);
}

bool DeleteValue(LanguageShell& shell, uint32_t section, uint32_t value) {
    LanguageShell::Section* found = SectionAt(shell, section);
    return found && found->Delete(value);
}

int MoveSection(LanguageShell& shell, uint32_t section, uint32_t newIndex) {
    LanguageShell::Section* found = SectionAt(shell, section);
    // Move caps the position at the last one, so the real position is read back afterwards.
    if (!found || !shell.sections.Move(found, newIndex))
        return -1;
    return shell.sections.IndexOf(found);
}

int MoveValue(LanguageShell& shell, uint32_t section, uint32_t value, uint32_t newIndex) {
    LanguageShell::Section* found = SectionAt(shell, section);
    LanguageShell::Line* line = found ? found->At(value) : nullptr;
    if (!line || !found->Move(line, newIndex))
        return -1;
    return found->IndexOf(line);
}

} // namespace Languages
