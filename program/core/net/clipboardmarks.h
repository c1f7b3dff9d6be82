// Read marks of clipboard entries kept across a reload from the service. An entry is known by its
// document type and id together, so an offer and a result with the same number keep their own marks.
#pragma once

#include "clipboard.h"

#include <QSet>
#include <cstdint>

namespace Xovnetclient {

using TClipboardKey = quint64;

inline TClipboardKey ClipboardKeyOf(const Xovdataspace::TClipboardItem* Item) {
    return (quint64(Item->DocumentType) << 32) | Item->Id;
}

// Keys of all entries, or of the read ones only.
QSet<TClipboardKey> ClipboardKeys(const Xovdataspace::TClipboardItemsList* Items, bool ReadOnly);
// Marks every entry whose key is in the set as read.
void RestoreClipboardReadMarks(Xovdataspace::TClipboardItemsList* Items, const QSet<TClipboardKey>& Read);

} // namespace Xovnetclient
