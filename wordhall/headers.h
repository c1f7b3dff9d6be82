// Language headers (section "HEAD" with Symbol and Name) and the list of available shells in a folder.
#pragma once

#include "inifile.h"
#include "languageshell.h"

#include <QByteArray>
#include <cstdint>

class QIODevice;

namespace Languages {

using WordhallLink::LangHeader;

// Symbol and Name from a reader that has read a text; true when both are there and not empty.
bool ReadHeader(const CIniFile& ini, LangHeader& header);
// False with the header untouched when the source cannot be read.
bool ReadHeaderFromFile(const QByteArray& path, LangHeader& header);
bool ReadHeaderFromStream(QIODevice* stream, LangHeader& header);
bool ReadHeaderFromResource(int id, LangHeader& header);

// Replaces the list with the headers of every readable shell file that matches the mask, in name order.
uint32_t ScanAvailableShells(const QByteArray& mask);
uint32_t AvailableShellsCount();
// Copies of list entries; false when there is none.
bool AvailableShellByIndex(uint32_t index, LangHeader& header);
bool AvailableShellByFileName(const QByteArray& fileName, LangHeader& header);

} // namespace Languages
