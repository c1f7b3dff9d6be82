// Writing a shell as a shell text, its backup, and writing a raw resource out to a file.
#pragma once

#include "languageshell.h"

#include <QByteArray>
#include <optional>

class QIODevice;

namespace Languages {

using WordhallLink::LanguageShell;

// The bytes of the shell as a shell text: UTF-8 without a mark, CR LF line ends, no comments. None when
// a name would not read back, since the file has no escape for names: a key name that is empty, holds
// ";", "#", "[" or "=" (its line would read back as a comment, a section header or another key) or begins
// or ends with a blank or a control character, or a section name that begins or ends with a blank, TAB,
// CR or LF (the reader trims both); and none when a HEAD section's Symbol or Name has no line that gives back
// both its text and the header it stands for (the loaded header while the line is unchanged, else the line's
// file form), or that header is empty.
std::optional<QByteArray> ShellText(const LanguageShell& shell);
// Replaces the file through a temporary one, so a failed save leaves the old file intact; a file there
// that does not read as a shell is kept as "<path>.bak" first.
bool SaveShellToFile(const LanguageShell& shell, const QByteArray& path);
// Replaces the stream's content; its position ends after the text.
bool SaveShellToStream(const LanguageShell& shell, QIODevice* stream);

void BackupSections(LanguageShell& shell);
bool RestoreSections(LanguageShell& shell);

bool WriteResourceToFile(const QByteArray& path, int id);

} // namespace Languages
