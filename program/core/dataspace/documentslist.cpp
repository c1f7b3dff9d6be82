#include "documentslist.h"

#include "accounts.h"

namespace Xovdataspace {

std::unordered_set<uint32_t> ClipboardIdsOfListOwner(const TBasicDataObject* ListOwner, uint8_t DocumentType) {
    std::unordered_set<uint32_t> ids;
    auto* account = dynamic_cast<const TUserAccount*>(ListOwner);
    if (!account)
        return ids;
    // By type as well as id: an offer must not be kept because a result with its number is in the
    // clipboard.
    for (const TClipboardItem* item : *account->Clipboard) {
        if (item->KeepsType(DocumentType))
            ids.insert(item->Id);
    }
    return ids;
}

} // namespace Xovdataspace
