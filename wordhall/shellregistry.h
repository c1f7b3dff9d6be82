// The library-wide state shared by every part of the library: the registry of shells under its
// re-entrant lock, the active shell, and the settings the host hands over (application object,
// resource module, stream decoder).
#pragma once

#include "languageshell.h"
#include "lookup.h"
#include "resourcemodule.h"
#include "wordhall.h"

#include <QString>
#include <cstdint>
#include <mutex>

class QObject;

namespace Languages {

using WordhallLink::LanguageShell;

// Guards the registry and the active index. Re-entrant: an export holding it may call code that
// takes it again.
std::recursive_mutex& ShellsLock();

// Holds ShellsLock for its scope, also when an exception passes.
class ThreadLock {
public:
    ThreadLock() : guard(ShellsLock()) {}

private:
    std::lock_guard<std::recursive_mutex> guard;
};

// Callers hold ShellsLock for these.
bool IsValidShellIndex(uint32_t index);
LanguageShell* ShellAt(uint32_t index); // null for a bad index
uint32_t ActiveShellIndex();
LanguageShell& ActiveShell(); // always a live shell

// Settings. The application object is null until the host sets one (nothing is translated then).
QObject* AppObject();
void SetAppObject(QObject* app);
// The resource root, always ending in "/"; ":/tavrino/" until the host names another.
QString ResourceRoot();
void SetResourceRoot(const char* root);
FnStreamDecoder StreamDecoder();
void SetStreamDecoder(FnStreamDecoder decoder);

// Translates every window of the application object that has a section in the shell; answers the
// number of objects the application object owns. Window translation provides it; every successful
// load calls it.
uint32_t UpdateAllForms(LanguageShell& shell);

} // namespace Languages

namespace Languages {

// Registry operations behind the registry exports.
uint32_t CreateNewShell();
uint32_t LiveShellCount();
bool ActivateShell(uint32_t index);
bool FreeShell(uint32_t index);
bool FreeAllShells();

} // namespace Languages
