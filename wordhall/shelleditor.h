// Inspecting and editing the sections and keys of a shell in memory.
#pragma once

#include "languageshell.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace Languages {

using WordhallLink::LanguageShell;

// The name getters' answer for a section or key that does not exist; as a name given to the adders it
// means that no name was given.
inline constexpr char NoName[] = "0";

LanguageShell::Section* SectionAt(const LanguageShell& shell, uint32_t section);
LanguageShell::Line* LineAt(const LanguageShell& shell, uint32_t section, uint32_t value);

int SectionIndex(const LanguageShell& shell, const QByteArray& name);
int ValueIndex(const LanguageShell& shell, uint32_t section, const QByteArray& name);
// The stored text in file form; none for a bad index.
std::optional<QString> ValueInFileForm(const LanguageShell& shell, uint32_t section, uint32_t value);
// Stores the text with every lone "%" doubled.
bool SetValueText(LanguageShell& shell, uint32_t section, uint32_t value, QString text);
// Takes the text in file form.
bool SetValueFromRawText(LanguageShell& shell, uint32_t section, uint32_t value, QString text);
bool SetValueName(LanguageShell& shell, uint32_t section, uint32_t value, const QByteArray& name);
bool SetSectionName(LanguageShell& shell, uint32_t section, const QByteArray& name);
// Replaces a section or key of a matching name; answers the new last index.
uint32_t AddSectionToShell(LanguageShell& shell, const QByteArray& name);
int AddValueToSection(LanguageShell& shell, uint32_t section, const QByteArray& name, const QString& text);
bool DeleteSection(LanguageShell& shell, uint32_t section);
bool DeleteValue(LanguageShell& shell, uint32_t section, uint32_t value);
// Moves to the position (the last at most); answers the position afterwards, -1 for a bad index.
int MoveSection(LanguageShell& shell, uint32_t section, uint32_t newIndex);
int MoveValue(LanguageShell& shell, uint32_t section, uint32_t value, uint32_t newIndex);

} // namespace Languages
