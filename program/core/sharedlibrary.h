// A run-time library loaded from a path, with its exports looked up by name.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class TSharedLibrary {
public:
    // Loads the library, releasing one loaded before; false when it cannot be loaded.
    bool Load(const QString& path);
    // Releases the library; the addresses found in it are invalid afterwards.
    void Unload();
    bool Loaded() const { return FHandle != nullptr; }
    // The address of an export, or null when the library has none of that name.
    void* Find(const char* name) const;

private:
    // No destructor: a bound library stays loaded until the process ends, so nothing runs its code after
    // it was unmapped during static destruction.
    void* FHandle = nullptr;
};

// A library whose exports the program calls through pointers of its own: binding resolves every one, and
// a failed binding or an unbinding leaves every one null, so no pointer outlives the code it points into.
class TLibraryBinding {
public:
    // Adds an export to resolve by name into the pointer, which outlives the binding (a global).
    template <typename Function> void Add(const char* name, Function*& pointer) {
        FExports.push_back({name, [&pointer](void* address) { pointer = reinterpret_cast<Function*>(address); }});
    }
    // Loads the library (releasing it first) and resolves every export. Throws Exception cannotLoad when it
    // cannot be loaded; when an export is missing, releases the library, leaves every pointer null and throws
    // Exception missingExport.
    void Bind(const QString& path, const QString& cannotLoad, const QString& missingExport);
    // Forgets every address, then releases the library.
    void Unbind();
    bool Bound() const { return FLibrary.Loaded(); }

private:
    struct TExport {
        const char* Name;
        std::function<void(void*)> Set;
    };
    void ClearAll();

    TSharedLibrary FLibrary;
    std::vector<TExport> FExports;
};
