// Loading shell texts from files, streams and resources (one or several parts joined) into a shell.
#pragma once

#include "inifile.h"
#include "languageshell.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <optional>

class QIODevice;

namespace Languages {

using WordhallLink::LanguageShell;

// The bytes of a source with the stream decoder applied (once); none when the source cannot be read
// or the decoder refuses it. The joined forms need their first part and skip missing later ones; a
// UTF-8 mark at the start of a later part is dropped.
std::optional<QByteArray> ReadFileText(const QByteArray& path);
std::optional<QByteArray> ReadFilesText(const QList<QByteArray>& paths);
std::optional<QByteArray> ReadStreamText(QIODevice* stream);
std::optional<QByteArray> ReadStreamsText(QIODevice* const* streams, uint32_t count);
std::optional<QByteArray> ReadResourceText(int id);
std::optional<QByteArray> ReadResourcesText(const int32_t* ids, uint32_t count);

// Fill a fresh reader; true when the text was read and holds at least one section.
bool ReadIniFromFile(CIniFile& ini);
bool ReadIniFromStream(CIniFile& ini, QIODevice* stream);
bool ReadIniFromResource(CIniFile& ini, int id);

// Replaces the shell's sections by the reader's. Keys under repeated headers of one name stay together.
void BuildSections(LanguageShell& shell, const CIniFile& ini);

// A load either completes (then the windows are translated anew) or leaves the shell as it was.
bool LoadShellFromFile(LanguageShell& shell, const QByteArray& path);
bool LoadShellFromFiles(LanguageShell& shell, const QList<QByteArray>& paths);
bool LoadShellFromStream(LanguageShell& shell, QIODevice* stream);
bool LoadShellFromStreams(LanguageShell& shell, QIODevice* const* streams, uint32_t count);
bool LoadShellFromResource(LanguageShell& shell, int id);
bool LoadShellFromResources(LanguageShell& shell, const int32_t* ids, uint32_t count);

} // namespace Languages
