// Finding texts in a shell and turning them between their file, stored and formatted forms.
#pragma once

#include "languageshell.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace Languages {

using WordhallLink::LanguageShell;

// First section whose name matches; null when none.
LanguageShell::Section* FindSection(const LanguageShell::SectionContainer& sections, QByteArrayView name);
// First line of the section named `name`. With includes, the sections listed by "$include" lines are
// searched too (a direct key wins, among includes the last hit wins; each section once per lookup).
LanguageShell::Line* FindLine(const LanguageShell::Section& section, QByteArrayView name, bool includes);

// File form to stored form, in place.
void UnescapeValue(QString& text);
// Stored form to file form, in place.
void EscapeValue(QString& text);
// Every "%" that starts neither "%%" nor "%s" is doubled.
void DoublePercents(QString& text);
// Fills "%s" placeholders and turns "%%" into "%"; empty when arguments are missing or too long;
// more than eight arguments give the text unformatted. The result is trimmed of control characters.
QString FormatString(const QString& text, const QStringList& args);

// Formatted text of a key; empty when section or key is missing.
QString LookupStringW(const LanguageShell& shell, QByteArrayView section, QByteArrayView key,
                      const QStringList& args = {});
// A string-table text of the resource module, formatted and unescaped.
QString LookupResStringW(int id, const QStringList& args);

// The ";"-terminated items of a list text; text after the last ";" is no item.
QStringList ListItems(const QString& text);
QString ListItemW(const LanguageShell& shell, QByteArrayView section, QByteArrayView key, uint32_t index);
int ListItemIndexW(const LanguageShell& shell, QByteArrayView section, QByteArrayView key, const QString& item);
int ListItemCount(const LanguageShell& shell, uint32_t section, QByteArrayView key);

} // namespace Languages
