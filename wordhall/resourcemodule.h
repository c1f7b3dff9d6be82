// Reading the resource module: a Qt resource root with raw data under "rcdata/" and string-table
// texts under "strings/".
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace Languages {

// Raw resource bytes by id (its low 16 bits); none when the module has no such resource.
std::optional<QByteArray> ReadRcData(int id);
// String-table text by id (its low 16 bits), at most 1023 UTF-16 units; empty when missing.
QString LoadResString(int id);

} // namespace Languages
