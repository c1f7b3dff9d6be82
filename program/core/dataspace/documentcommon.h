// What offers and results do alike: the header-only test, the subject filter, the refresh from a newer
// JSON object and the fields that follow the details in every record, and the members of TDocument
// built from them. Included by the files that instantiate TDocument for a document class.
#pragma once

#include "document.h"
#include "documentslist.h"
#include "fieldtable.h"
#include "jsonfields.h"
#include "versionsigns.h"

#include <QLocale>
#include <QString>

namespace Xovdataspace {

template <class T> bool OwnerHoldsHeadersOnly(const TBasicDataObject* Owner) {
    auto* list = dynamic_cast<const TDocumentsList<T>*>(Owner);
    return list && list->HeadersOnly;
}

inline bool SubjectHolds(const QString& Subject, const QString& Text) {
    if (Text.isEmpty())
        return false;
    const QLocale locale;
    return locale.toLower(Subject).contains(locale.toLower(Text));
}

// DetailsTime is stamped by the program in local time, AddedOn is a wire date; compare on one base.
inline bool DetailsOutdatedAt(TDateTime DetailsTime, TDateTime AddedOn) {
    if (AddedOn == ZeroDate || DetailsTime == ZeroDate)
        return true;
    return CompareDateTime(LocalToUtcClock(DetailsTime), AddedOn) < 0;
}

template <class T> void UpdateDocumentFromJson(T& Document, const json_t* Value) {
    const TDateTime addedOn = JsonGetDateTime(Value, "added_on");
    if (addedOn != ZeroDate && CompareDateTime(addedOn, Document.AddedOn) > 0) {
        Document.AddedOn = addedOn;
        Document.IsRead = false;
    }
}

template <class T> TDateTime NewestAddedOnOf(const TDocumentsList<T>& List) {
    TDateTime newest = ZeroDate;
    for (const T* document : List) {
        if (document->AddedOn != ZeroDate && (newest == ZeroDate || CompareDateTime(document->AddedOn, newest) > 0))
            newest = document->AddedOn;
    }
    return newest;
}

template <class T> void SaveDocumentTrailer(const T& Document, TArchiveWriter& Stream) {
    WriteBool(Stream, Document.IsRead);
    WriteDouble(Stream, Document.DetailsTime);
    Document.ProfileAssociations->SaveToStream(Stream);
}

// Files older than the newest sign end the record after the read mark.
template <class T> void LoadDocumentTrailer(T& Document, TArchiveReader& Stream, const QByteArray& VersionSign) {
    Document.IsRead = ReadBool(Stream);
    if (!IsVersionSignAtLeast(DocumentTrailerSign, VersionSign))
        return;
    Document.DetailsTime = ReadDouble(Stream);
    Document.ProfileAssociations->LoadFromStream(Stream, VersionSign);
}

template <class T> void AssignDocumentTrailer(T& Document, const T& Source) {
    Document.IsRead = Source.IsRead;
    Document.DetailsTime = Source.DetailsTime;
    Document.ProfileAssociations->Assign(Source.ProfileAssociations);
}

// The details of a document in archive order: runs of plain fields and the owned sub-lists between them.
template <class T> struct TDetailPart {
    std::span<const TFieldSpec<T>> Fields;
    TDataObjectsList* (*List)(const T&) = nullptr;
    const char* ListKey = nullptr; // its JSON member
};

template <class T> struct TDocumentLayout {
    std::span<const TFieldSpec<T>> Header;
    std::span<const TDetailPart<T>> Details;
};

template <class T> void SaveDocument(const T& Document, const TDocumentLayout<T>& Layout, TArchiveWriter& Stream) {
    SaveFields(Document, Layout.Header, Stream);
    if (!Document.IsHeadersOnly()) {
        for (const TDetailPart<T>& part : Layout.Details) {
            SaveFields(Document, part.Fields, Stream);
            if (part.List)
                part.List(Document)->SaveToStream(Stream);
        }
    }
    SaveDocumentTrailer(Document, Stream);
}

template <class T>
void LoadDocument(T& Document, const TDocumentLayout<T>& Layout, TArchiveReader& Stream,
                  const QByteArray& VersionSign) {
    LoadFields(Document, Layout.Header, Stream);
    if (!Document.IsHeadersOnly()) {
        for (const TDetailPart<T>& part : Layout.Details) {
            LoadFields(Document, part.Fields, Stream);
            if (part.List)
                part.List(Document)->LoadFromStream(Stream, VersionSign);
        }
    }
    LoadDocumentTrailer(Document, Stream, VersionSign);
}

// The read mark, details time and associations are never taken from JSON. A present list member
// replaces the list; a missing one leaves it as it was.
template <class T> void LoadDocumentFromJson(T& Document, const TDocumentLayout<T>& Layout, const json_t* Value) {
    if (!json_is_object(Value))
        return;
    LoadFieldsFromJson(Document, Layout.Header, Value);
    if (Document.IsHeadersOnly())
        return;
    for (const TDetailPart<T>& part : Layout.Details) {
        LoadFieldsFromJson(Document, part.Fields, Value);
        if (part.List) {
            if (const json_t* member = json_object_get(Value, part.ListKey))
                part.List(Document)->LoadFromJson(member);
        }
    }
}

// The details are copied only when this document (not the source) keeps them.
template <class T> void AssignDocument(T& Document, const TDocumentLayout<T>& Layout, const TBasicDataObject* Source) {
    auto* source = dynamic_cast<const T*>(Source);
    if (!source || source == &Document)
        return;
    AssignFields(Document, *source, Layout.Header);
    if (!Document.IsHeadersOnly()) {
        for (const TDetailPart<T>& part : Layout.Details) {
            AssignFields(Document, *source, part.Fields);
            if (part.List)
                part.List(Document)->Assign(part.List(*source));
        }
    }
    AssignDocumentTrailer(Document, *source);
}

template <class T> void TDocument<T>::SetId(uint32_t NewId) {
    const uint32_t old = Id.FValue;
    if (old == NewId)
        return;
    Id.FValue = NewId;
    if (auto* list = dynamic_cast<TDocumentsList<T>*>(Owner))
        list->IdWritten(static_cast<T*>(this), old);
}

template <class T> bool TDocument<T>::IsHeadersOnly() const {
    return OwnerHoldsHeadersOnly<T>(Owner);
}
template <class T> bool TDocument<T>::SubjectContains(const QString& Text) const {
    return SubjectHolds(Subject, Text);
}
template <class T> bool TDocument<T>::DetailsOutdated() const {
    return DetailsOutdatedAt(DetailsTime, AddedOn);
}
template <class T> void TDocument<T>::SaveToStream(TArchiveWriter& Stream) const {
    SaveDocument(static_cast<const T&>(*this), T::Layout(), Stream);
}
template <class T> void TDocument<T>::LoadFromStream(TArchiveReader& Stream, const QByteArray& VersionSign) {
    LoadDocument(static_cast<T&>(*this), T::Layout(), Stream, VersionSign);
}
template <class T> void TDocument<T>::LoadFromJson(const json_t* Value) {
    LoadDocumentFromJson(static_cast<T&>(*this), T::Layout(), Value);
}
template <class T> void TDocument<T>::UpdateFromJson(const json_t* Value) {
    UpdateDocumentFromJson(static_cast<T&>(*this), Value);
}
template <class T> void TDocument<T>::Assign(const TBasicDataObject* Source) {
    AssignDocument(static_cast<T&>(*this), T::Layout(), Source);
}

} // namespace Xovdataspace
