// TBasicDataObject, the root of every persistent object of the data space, and the retirement of
// objects that leave it.
#pragma once

#include "archivestream.h"

#include <QByteArray>
#include <cstddef>
#include <jansson.h>

namespace Xovdataspace {

class TBasicDataObject {
public:
    explicit TBasicDataObject(TBasicDataObject* AOwner = nullptr) : Owner(AOwner) {}
    virtual ~TBasicDataObject();

    TBasicDataObject(const TBasicDataObject&) = delete;
    TBasicDataObject& operator=(const TBasicDataObject&) = delete;

    virtual void SaveToStream(TArchiveWriter& Stream) const = 0;
    // VersionSign is the sign of the file being read; it is handed down to every sub-object.
    virtual void LoadFromStream(TArchiveReader& Stream, const QByteArray& VersionSign) = 0;
    // A record reads a JSON object, a list a JSON array; null or any other value leaves the object
    // unchanged, so an answer without usable data never wipes what is held.
    virtual void LoadFromJson(const json_t* Value) = 0;
    virtual void UpdateFromJson(const json_t* Value) = 0;
    // Copies from a source of the same class; any other source changes nothing.
    virtual void Assign(const TBasicDataObject* Source) = 0;

    // The list or parent object that holds this object; null for a free-standing one.
    TBasicDataObject* Owner;

private:
    friend void RetireObject(TBasicDataObject*);
    friend void ReinstateObject(TBasicDataObject*);
    friend void ReleaseRetiredObjects();
    bool FRetired = false;
};

// Ownership rule of the data space. Rows of the list, the preview, the details window and a pending
// merge all hold plain pointers into the data space, and a refresh or a sign-in with another login can
// take objects out of it at any time. So an object that leaves a live list (Clear, a rebuild from JSON
// or from the archive, Remove, Delete, the removal step of a synchronisation) is retired, never freed
// on the spot: it stays whole, with its fields and sub-objects, until ReleaseRetiredObjects() is
// called at a point where nothing can refer to it any more. Adding a retired object to a list again
// takes it back. Destroying a list (together with its owner) frees the items it still holds; only
// free-standing temporaries and retired objects are ever destroyed that way.
void RetireObject(TBasicDataObject* Object);
void ReinstateObject(TBasicDataObject* Object);
void ReleaseRetiredObjects();
std::size_t RetiredObjectCount();

} // namespace Xovdataspace
