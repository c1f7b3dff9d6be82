// The WHL_ exports that inspect, edit, save, back up and restore a shell.
#include "wordhall.h"

#include "ansicodepage.h"
#include "copyout.h"
#include "shelleditor.h"
#include "shellregistry.h"
#include "shellwriter.h"

using namespace Languages;

namespace {

// A null text becomes an empty name, whereas NewName turns it into NoName.
QByteArray Text(const char* text) {
    return text ? QByteArray(text) : QByteArray();
}

// No name at all counts like the "no name" text.
QByteArray NewName(const char* name) {
    return name ? QByteArray(name) : QByteArray(NoName);
}

} // namespace

uint32_t WHL_GetSectionCount() {
    // Every export here holds ThreadLock for its whole body, so looking up the shell and copying
    // the result out happen under a single lock.
    ThreadLock lock;
    return ActiveShell().sections.Count();
}

void WHL_GetSectionName(uint32_t index, char* result, uint32_t resultsize) {
    ThreadLock lock;
    const LanguageShell::Section* section = SectionAt(ActiveShell(), index);
    // An index out of range copies out the NoName text, not an empty string.
    CopyOutA(section ? section->name : QByteArray(NoName), result, resultsize);
}

int32_t WHL_GetSectionIndex(const char* name) {
    ThreadLock lock;
    return SectionIndex(ActiveShell(), Text(name));
}

uint32_t WHL_GetValueCount(uint32_t section) {
    ThreadLock lock;
    const LanguageShell::Section* found = SectionAt(ActiveShell(), section);
    // A section index out of range reports zero values.
    return found ? found->Count() : 0;
}

void WHL_GetValueName(uint32_t section, uint32_t value, char* result, uint32_t resultsize) {
    ThreadLock lock;
    const LanguageShell::Line* line = LineAt(ActiveShell(), section, value);
    CopyOutA(line ? line->name : QByteArray(NoName), result, resultsize);
}

int32_t WHL_GetValueIndex(uint32_t section, const char* value) {
    ThreadLock lock;
    return ValueIndex(ActiveShell(), section, Text(value));
}

void WHL_GetValue(uint32_t section, uint32_t value, char* result, uint32_t resultsize) {
    ThreadLock lock;
    // The file-form value is converted to the code page, where characters it cannot hold become
    // '?'. A missing value copies out as an empty text.
    CopyOutA(ToAnsi(ValueInFileForm(ActiveShell(), section, value).value_or(QString())), result, resultsize);
}

void WHL_GetValueW(uint32_t section, uint32_t value, char16_t* result, uint32_t resultsize) {
    ThreadLock lock;
    CopyOutW(ValueInFileForm(ActiveShell(), section, value).value_or(QString()), result, resultsize);
}

bool WHL_SetValue(uint32_t section, uint32_t value, const char* text) {
    ThreadLock lock;
    // A null text sets an empty value, because TextFromAnsi maps null to an empty string.
    return SetValueText(ActiveShell(), section, value, TextFromAnsi(text));
}

bool WHL_SetValueW(uint32_t section, uint32_t value, const char16_t* text) {
    ThreadLock lock;
    return SetValueText(ActiveShell(), section, value, TextFromUtf16(text));
}

bool WHL_SetValueFromRaw(uint32_t section, uint32_t value, const char* text) {
    ThreadLock lock;
    return SetValueFromRawText(ActiveShell(), section, value, TextFromAnsi(text));
}

bool WHL_SetValueFromRawW(uint32_t section, uint32_t value, const char16_t* text) {
    ThreadLock lock;
    return SetValueFromRawText(ActiveShell(), section, value, TextFromUtf16(text));
}

bool WHL_SetValueName(uint32_t section, uint32_t index, const char* name) {
    ThreadLock lock;
    return Languages::SetValueName(ActiveShell(), section, index, Text(name));
}

bool WHL_SetSectionName(uint32_t index, const char* name) {
    ThreadLock lock;
    return Languages::SetSectionName(ActiveShell(), index, Text(name));
}

uint32_t WHL_AddSection(const char* name) {
    ThreadLock lock;
    return AddSectionToShell(ActiveShell(), NewName(name));
}

bool WHL_DeleteSection(uint32_t index) {
    ThreadLock lock;
    return Languages::DeleteSection(ActiveShell(), index);
}

// The name is narrow but the value text is wide; a null name becomes NoName.
int32_t WHL_AddValue(uint32_t section, const char* name, const char16_t* text) {
    ThreadLock lock;
    return AddValueToSection(ActiveShell(), section, NewName(name), TextFromUtf16(text));
}

bool WHL_DeleteValue(uint32_t section, uint32_t index) {
    ThreadLock lock;
    return Languages::DeleteValue(ActiveShell(), section, index);
}

int32_t WHL_SetSectionIndex(uint32_t section, uint32_t newindex) {
    ThreadLock lock;
    return MoveSection(ActiveShell(), section, newindex);
}

int32_t WHL_SetValueIndex(uint32_t section, uint32_t value, uint32_t newindex) {
    ThreadLock lock;
    return MoveValue(ActiveShell(), section, value, newindex);
}

bool WHL_SaveShell(const char* pathfile) {
    ThreadLock lock;
    // The nested call takes ThreadLock again on the same thread while this one still holds it.
    return WHL_SaveShell_2(ActiveShellIndex(), pathfile);
}

bool WHL_SaveShellMem(QIODevice* stream) {
    ThreadLock lock;
    return WHL_SaveShellMem_2(ActiveShellIndex(), stream);
}

bool WHL_SaveShell_2(uint32_t shell, const char* pathfile) {
    ThreadLock lock;
    const LanguageShell* found = ShellAt(shell);
    // A null path fails before anything is written.
    return found && pathfile && SaveShellToFile(*found, pathfile);
}

bool WHL_SaveShellMem_2(uint32_t shell, QIODevice* stream) {
    ThreadLock lock;
    const LanguageShell* found = ShellAt(shell);
    return found && SaveShellToStream(*found, stream);
}

void WHL_BackupShell() {
    ThreadLock lock;
    BackupSections(ActiveShell());
}

bool WHL_RestoreShell() {
    ThreadLock lock;
    return RestoreSections(ActiveShell());
}

void WHL_BackupShell_2(uint32_t shell) {
    ThreadLock lock;
    // An unknown shell index does nothing, and nothing reports it.
    if (LanguageShell* found = ShellAt(shell))
        BackupSections(*found);
}

bool WHL_RestoreShell_2(uint32_t shell) {
    ThreadLock lock;
    LanguageShell* found = ShellAt(shell);
    return found && RestoreSections(*found);
}
