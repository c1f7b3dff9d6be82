// TValuesArray / TStringsArray: the ordered list of texts that holds a search profile's field names.
#pragma once

#include "archivestream.h"

#include <QList>
#include <QString>
#include <jansson.h>

namespace Xovdataspace {

template <class S> class TValuesArray {
public:
    TValuesArray() = default;
    TValuesArray(const TValuesArray&) = delete;
    TValuesArray& operator=(const TValuesArray&) = delete;

    // Index must lie in 0 .. Count() - 1; it is not tested.
    virtual S Get(int Index) const { return FValues[Index]; }
    virtual void Set(int Index, const S& Value) { FValues[Index] = Value; }
    virtual int Count() const { return int(FValues.size()); }
    virtual ~TValuesArray() = default;
    virtual void Add(const S& Value) { FValues.append(Value); }
    virtual void LoadFromJson(const json_t* Value) = 0;
    virtual void SaveToStream(TArchiveWriter& Stream) const = 0;
    virtual void LoadFromStream(TArchiveReader& Stream) = 0;
    virtual void Assign(const TValuesArray* Source) {
        if (Source && Source != this)
            FValues = Source->FValues;
    }
    virtual void Clear() { FValues.clear(); }

protected:
    QList<S> FValues;
};

class TStringsArray : public TValuesArray<QString> {
public:
    // Clears first, so a null or non-array value leaves the array empty.
    void LoadFromJson(const json_t* Value) override;
    void SaveToStream(TArchiveWriter& Stream) const override;
    void LoadFromStream(TArchiveReader& Stream) override;
};

} // namespace Xovdataspace
