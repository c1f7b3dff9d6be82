#include "dataobject.h"

#include <unordered_set>

namespace Xovdataspace {

namespace {
// The data space belongs to the user-interface thread, so the retired objects need no lock.
std::unordered_set<TBasicDataObject*>& Retired() {
    static std::unordered_set<TBasicDataObject*> retired;
    return retired;
}
} // namespace

TBasicDataObject::~TBasicDataObject() {
    // An object destroyed by someone else must not be freed a second time by the release.
    if (FRetired)
        Retired().erase(this);
}

void RetireObject(TBasicDataObject* Object) {
    if (!Object || Object->FRetired)
        return;
    Object->FRetired = true;
    Retired().insert(Object);
}

void ReinstateObject(TBasicDataObject* Object) {
    if (!Object || !Object->FRetired)
        return;
    Object->FRetired = false;
    Retired().erase(Object);
}

void ReleaseRetiredObjects() {
    // Taken out first: freeing one object can release others it still holds.
    std::unordered_set<TBasicDataObject*> released;
    released.swap(Retired());
    for (TBasicDataObject* object : released)
        object->FRetired = false;
    for (TBasicDataObject* object : released)
        delete object;
}

std::size_t RetiredObjectCount() { return Retired().size(); }

} // namespace Xovdataspace
