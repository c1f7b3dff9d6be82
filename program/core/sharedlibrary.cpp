// Loading run-time libraries with dlopen.
#include "sharedlibrary.h"

#include "exception.h"

#include <QFile>
#include <dlfcn.h>

bool TSharedLibrary::Load(const QString& path) {
    Unload();
    // Every export is resolved at load time, so a library with an unresolvable dependency fails here and
    // not at its first call.
    FHandle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    return FHandle != nullptr;
}

void TSharedLibrary::Unload() {
    if (FHandle)
        dlclose(FHandle);
    FHandle = nullptr;
}

void* TSharedLibrary::Find(const char* name) const {
    return FHandle ? dlsym(FHandle, name) : nullptr;
}

void BindLibrary(TSharedLibrary& library, const QString& path, const QString& cannotLoad, const QString& missingExport,
                 const std::function<bool()>& resolveAll, const std::function<void()>& clearAll) {
    clearAll();
    if (!library.Load(path))
        throw Exception(cannotLoad);
    if (!resolveAll()) {
        clearAll();
        library.Unload();
        throw Exception(missingExport);
    }
}
