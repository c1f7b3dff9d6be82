// Read marks of clipboard entries across a reload.
#include "clipboardmarks.h"

namespace Xovnetclient {

// Collects ClipboardKeyOf for each entry, either all of them or, with ReadOnly, only those marked
// read. Equal keys collapse into one member.
QSet<TClipboardKey> ClipboardKeys(const Xovdataspace::TClipboardItemsList* Items, bool ReadOnly) {
    QSet<TClipboardKey> keys;
    for (const Xovdataspace::TClipboardItem* item : *Items) {
        if (!ReadOnly || item->IsRead)
            keys.insert(ClipboardKeyOf(item));
    }
    return keys;
}

void RestoreClipboardReadMarks(Xovdataspace::TClipboardItemsList* Items, const QSet<TClipboardKey>& Read) {
    // Only sets marks and never clears them, so an entry already read stays read.
    for (Xovdataspace::TClipboardItem* item : *Items) {
        if (Read.contains(ClipboardKeyOf(item)))
            item->IsRead = true;
    }
}

} // namespace Xovnetclient
