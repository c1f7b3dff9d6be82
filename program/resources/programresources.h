// Where the program's own resources live. One resource root serves the program and the translation
// library: the built-in language shell, the state bitmaps and the icons are all under ":/tavrino/".
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QString>

namespace ProgramResources {

// The program's resource module as the translation library names it.
inline constexpr const char* Root = ":/tavrino/";
// The built-in Polish language shell.
inline constexpr int BuiltInShellId = 10102;

// ":/tavrino/bitmaps/<Name>.png"; Name as the painters build it ("CLOSE_HOVER_120", "LOGO_SMALL").
QString BitmapPath(const QByteArray& Name);
// ":/tavrino/rcdata/<Id>".
QString RcDataPath(int Id);
// The program's icon at all its sizes: window icon of the task bar and the notification area.
QIcon ProgramIcon();

} // namespace ProgramResources
