// 8-bit text in the program's ANSI code page (Windows-1250, the Polish code page).
#pragma once

#include <QByteArray>
#include <QString>

// Characters the code page cannot hold become '?'.
QByteArray ToAnsi(QStringView text);
QString FromAnsi(QByteArrayView text);
// Whether every character of the text survives ToAnsi.
bool IsAnsiRepresentable(QStringView text);
