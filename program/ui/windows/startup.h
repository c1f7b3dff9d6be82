// The start-up of the program's core, before any window exists: the three libraries, the built-in
// language shell, the settings and the archive.
#pragma once

#include <QByteArray>
#include <QString>

class QObject;

// Directory: the program's folder, with a trailing '/', holding libwordhall.so, libtextmill.so and
// libpixmill.so. Application: the object that owns the windows, handed to the translation library.
// False after a fatal failure, which the user has been shown; the program must then end (exit code 1).
// Failures to read the settings or the archive only warn: the settings fall back to their defaults.
bool InitializeProgram(const QString& Directory, QObject* Application);

// The fixed error text when the translation library cannot be bound: no language text exists yet.
// 8-bit, in the ANSI code page.
QByteArray WordhallLoadErrorText();
