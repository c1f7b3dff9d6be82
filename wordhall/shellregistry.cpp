// The registry of shells and the library's settings. The registry starts with one empty shell and is
// never left without a live one, so the active index always names a shell.
#include "shellregistry.h"

#include <QObject>
#include <QPointer>
#include <atomic>

namespace Languages {

namespace {

QString DefaultResourceRoot() {
    return QStringLiteral(":/tavrino/");
}

// Built once, with one empty shell already added, so index 0 names a live shell and active starts
// on it.
struct Registry {
    Registry() { shells.Add(new LanguageShell); }
    WordhallLink::CommonContainer<LanguageShell> shells;
    uint32_t active = 0;
};

// A function-local static, built on the first call and never before, so any code that reaches the
// registry finds the starting shell in place.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// The lock lives here, beside the settings it also guards. The decoder is atomic, so StreamDecoder
// and SetStreamDecoder never take the lock.
struct Settings {
    std::recursive_mutex lock;
    QPointer<QObject> appObject;
    QString resourceRoot = DefaultResourceRoot();
    std::atomic<FnStreamDecoder> decoder{nullptr};
};

Settings& TheSettings() {
    static Settings settings;
    return settings;
}

// Picks the first non-null slot from index 0 upwards; when every slot is empty, active is left as
// it was, so callers make sure a live shell exists first.
void ActivateLowestLive(Registry& registry) {
    for (uint32_t i = 0; i < registry.shells.Count(); ++i)
        if (registry.shells.At(i)) {
            registry.active = i;
            return;
        }
}

} // namespace

std::recursive_mutex& ShellsLock() {
    return TheSettings().lock;
}

bool IsValidShellIndex(uint32_t index) {
    return TheRegistry().shells.At(index) != nullptr;
}

LanguageShell* ShellAt(uint32_t index) {
    return TheRegistry().shells.At(index);
}

uint32_t ActiveShellIndex() {
    return TheRegistry().active;
}

// Dereferences without a check and relies on active always naming a live shell.
LanguageShell& ActiveShell() {
    Registry& registry = TheRegistry();
    return *registry.shells.At(registry.active);
}

QObject* AppObject() {
    ThreadLock lock;
    return TheSettings().appObject;
}

void SetAppObject(QObject* app) {
    ThreadLock lock;
    TheSettings().appObject = app;
}

QString ResourceRoot() {
    ThreadLock lock;
    return TheSettings().resourceRoot;
}

// A null root brings back the default, and a missing trailing slash is added, so "lang" becomes
// "lang/". The path is built before the lock is taken.
void SetResourceRoot(const char* root) {
    QString path = root ? QString::fromUtf8(root) : DefaultResourceRoot();
    if (!path.endsWith(u'/'))
        path += u'/';
    ThreadLock lock;
    TheSettings().resourceRoot = path;
}

FnStreamDecoder StreamDecoder() {
    return TheSettings().decoder.load();
}

void SetStreamDecoder(FnStreamDecoder decoder) {
    TheSettings().decoder.store(decoder);
}

uint32_t CreateNewShell() {
    ThreadLock lock;
    return static_cast<uint32_t>(TheRegistry().shells.Add(new LanguageShell));
}

// Count includes the emptied slots of freed shells, so only the non-null ones are counted.
uint32_t LiveShellCount() {
    ThreadLock lock;
    const auto& shells = TheRegistry().shells;
    uint32_t count = 0;
    for (uint32_t i = 0; i < shells.Count(); ++i)
        if (shells.At(i))
            ++count;
    return count;
}

bool ActivateShell(uint32_t index) {
    ThreadLock lock;
    if (!IsValidShellIndex(index))
        return false;
    TheRegistry().active = index;
    return true;
}

// Freeing any shell, active or not, moves active to the lowest live index: with live shells 0, 1
// and 2, active 2, freeing 1 makes 0 active.
bool FreeShell(uint32_t index) {
    ThreadLock lock;
    Registry& registry = TheRegistry();
    LanguageShell* shell = registry.shells.At(index);
    if (!shell)
        return false;
    // The slot stays, empty, so every other index keeps naming its shell; freed indices are never reused.
    registry.shells.Detach(index);
    delete shell;
    // LiveShellCount takes the lock again, which the re-entrant mutex allows; a fresh empty shell
    // is added when none is left.
    if (LiveShellCount() == 0)
        registry.shells.Add(new LanguageShell);
    ActivateLowestLive(registry);
    return true;
}

bool FreeAllShells() {
    ThreadLock lock;
    Registry& registry = TheRegistry();
    if (registry.shells.Count() == 0)
        return false;
    registry.shells.Clear();
    registry.shells.Add(new LanguageShell);
    registry.active = 0;
    return true;
}

} // namespace Languages
