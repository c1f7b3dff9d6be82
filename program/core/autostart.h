// The program's entry in the desktop's autostart list: $XDG_CONFIG_HOME/autostart/Tavrino.desktop, whose
// Exec line starts the program's executable.
#pragma once

#include <QByteArray>
#include <QString>

// Writes the entry unless it exists and already starts this executable. False when it cannot be written.
bool AddToAutostart();
// Deletes the entry when it exists. False when it cannot be deleted.
bool RemoveFromAutostart();
// True when the entry exists and starts this executable; an entry that starts another path does not count.
bool IsInAutostart();

// The entry's path, and its whole text for the given executable (exposed for tests).
QString AutostartEntryPath();
QByteArray AutostartEntryText(const QString& executable);
