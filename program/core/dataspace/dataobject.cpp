#include "dataobject.h"

#include <mutex>
#include <unordered_set>

namespace Xovdataspace {

namespace {
// The data space belongs to the user-interface thread, but the retrieval's workers fill free-standing
// documents of their own, whose lists may retire items as well: the registry takes a lock.
std::unordered_set<TBasicDataObject*>& Retired() {
    static std::unordered_set<TBasicDataObject*> retired;
    return retired;
}

std::mutex& RetiredLock() {
    static std::mutex lock;
    return lock;
}
} // namespace

TBasicDataObject::~TBasicDataObject() {
    // An object destroyed by someone else must not be freed a second time by the release.
    if (FRetired) {
        const std::lock_guard guard(RetiredLock());
        Retired().erase(this);
    }
}

void RetireObject(TBasicDataObject* Object) {
    if (!Object || Object->FRetired)
        return;
    Object->FRetired = true;
    const std::lock_guard guard(RetiredLock());
    Retired().insert(Object);
}

void ReinstateObject(TBasicDataObject* Object) {
    if (!Object || !Object->FRetired)
        return;
    Object->FRetired = false;
    const std::lock_guard guard(RetiredLock());
    Retired().erase(Object);
}

void ReleaseRetiredObjects() {
    // Taken out first: freeing one object can release others it still holds.
    std::unordered_set<TBasicDataObject*> released;
    {
        const std::lock_guard guard(RetiredLock());
        released.swap(Retired());
    }
    for (TBasicDataObject* object : released)
        object->FRetired = false;
    for (TBasicDataObject* object : released)
        delete object;
}

std::size_t RetiredObjectCount() {
    const std::lock_guard guard(RetiredLock());
    return Retired().size();
}

} // namespace Xovdataspace
