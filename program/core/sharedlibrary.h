// A run-time library loaded from a path, with its exports looked up by name.
#pragma once

#include <QString>
#include <functional>

class TSharedLibrary {
public:
    // Loads the library, releasing one loaded before; false when it cannot be loaded.
    bool Load(const QString& path);
    // Releases the library; the addresses found in it are invalid afterwards.
    void Unload();
    bool Loaded() const { return FHandle != nullptr; }
    // The address of an export, or null when the library has none of that name.
    void* Find(const char* name) const;

    // Stores the export's address in the pointer; false (and a null pointer) when it is missing.
    template <typename Function> bool Resolve(const char* name, Function*& pointer) const {
        pointer = reinterpret_cast<Function*>(Find(name));
        return pointer != nullptr;
    }

private:
    // No destructor: a bound library stays loaded until the process ends, so nothing runs its code after
    // it was unmapped during static destruction.
    void* FHandle = nullptr;
};

// Loads the library (releasing it first) and resolves its exports with resolveAll, which answers whether every
// one was found. Throws Exception cannotLoad when it cannot be loaded; when an export is missing, releases
// the library, lets clearAll forget the addresses and throws Exception missingExport.
void BindLibrary(TSharedLibrary& library, const QString& path, const QString& cannotLoad, const QString& missingExport,
                 const std::function<bool()>& resolveAll, const std::function<void()>& clearAll);
