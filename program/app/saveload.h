// Loading and saving the settings file and the local archive, and the saves at shut-down.
#pragma once

#include "commons.h" // SettingsFilePath, SaveSettings

#include <QString>

// The archive file in the data folder.
QString DataFilePath();

// Each answers true when done. A failure raises to the caller, or with Silent answers false instead.
// Also hands the saved sign-in token to the shared web-service client.
bool LoadSettings(bool Silent);
bool SaveData(bool Silent);
// No archive file yet is no failure: nothing is read.
bool LoadData(bool Silent);

// Removes from Folder the temporary files an interrupted save of the settings file or the archive left
// there (".tavrino.ini.XXXXXX.partial", ".tavrino.dat.XXXXXX.partial"), and nothing else; answers how many
// were removed. A file that cannot be removed is reported on the debug output and left.
int RemoveInterruptedSaves(const QString& Folder);

// Inside a catch block: the caught exception's message, or for a foreign one the text "Nieokreślony błąd"
// of the active language shell.
QString CurrentFailureMessage();

// The saves at shut-down: the settings, then the archive. After a failed save the user is asked whether
// to cancel closing; true when the program may close.
bool SaveAll();
