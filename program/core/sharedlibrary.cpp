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

void TLibraryBinding::Bind(const QString& path, const QString& cannotLoad, const QString& missingExport) {
    ClearAll();
    if (!FLibrary.Load(path))
        throw Exception(cannotLoad);
    bool complete = true;
    for (const TExport& item : FExports) {
        void* const address = FLibrary.Find(item.Name);
        item.Set(address);
        complete = complete && address != nullptr;
    }
    if (!complete) {
        Unbind();
        throw Exception(missingExport);
    }
}

void TLibraryBinding::Unbind() {
    ClearAll();
    FLibrary.Unload();
}

void TLibraryBinding::ClearAll() {
    for (const TExport& item : FExports)
        item.Set(nullptr);
}
