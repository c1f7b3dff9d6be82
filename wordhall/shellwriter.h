// Writing a shell as a shell text, its backup, and writing a raw resource out to a file.
#pragma once

#include "languageshell.h"

#include <QByteArray>
#include <optional>

class QIODevice;

namespace Languages {

using WordhallLink::LanguageShell;

// The bytes of the shell as a shell text: UTF-8 without a mark, CR LF line ends, no comments. None when
// a key name holds ";", "#", "[" or "=": its line would read back as a comment, a section header or
// another key, and the file has no escape for names.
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
