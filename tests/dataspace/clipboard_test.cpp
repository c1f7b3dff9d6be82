// Which documents a clipboard entry keeps from pruning and from the merge's drop of outdated copies.
#include "accounts.h"
#include "documentslist.h"

#include <gtest/gtest.h>

using namespace Xovdataspace;

// An entry of a known type keeps only the document of that type and number; one whose type the service
// named with a word the program does not know (0) keeps every document of its number, as it did before
// entries were matched by type.
TEST(ClipboardMatching, AnEntryOfUnknownTypeKeepsItsDocumentByIdAlone) {
    struct Case {
        uint8_t EntryType;
        uint8_t DocumentType;
        bool Kept;
    };
    const Case cases[] = {
        {1, 1, true}, {1, 2, false}, {2, 2, true}, {2, 1, false}, {0, 1, true}, {0, 2, true},
    };
    for (const Case& c : cases) {
        TUserAccount account;
        TClipboardItem* entry = account.Clipboard->AddNewItem();
        entry->Id = 7;
        entry->DocumentType = c.EntryType;
        const std::string what =
            "entry type " + std::to_string(c.EntryType) + ", document type " + std::to_string(c.DocumentType);
        // The merge's question.
        EXPECT_EQ(account.Clipboard->FindDocument(c.DocumentType, 7) == entry, c.Kept) << what;
        EXPECT_EQ(account.Clipboard->FindDocument(c.DocumentType, 8), nullptr) << what;
        // The pruning's question.
        EXPECT_EQ(ClipboardIdsOfListOwner(&account, c.DocumentType).count(7), c.Kept ? 1u : 0u) << what;
    }
}
