// Prints what an archive file holds, one fact a line, for the end-to-end runs that check what a restart
// finds: the accounts, each profile's documents with their read marks, and the clipboard with its notes.
// Usage: tavrino_archive_dump <program folder> <archive file>; exit code 1 when the file does not load.
#include "exception.h"
#include "localarchive.h"
#include "textmilllink.h"

#include <QString>
#include <cstdio>

using namespace Xovdataspace;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tavrino_archive_dump <program folder> <archive file>\n");
        return 2;
    }
    try {
        // Texts of the archive pass through the string library, as in the program.
        InitTextMill(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/libtextmill.so"));
        TLocalArchive archive;
        archive.LoadFromFile(QString::fromLocal8Bit(argv[2]));
        for (const TUserAccount* account : *archive.Accounts) {
            std::printf("account %s\n", account->Login.toUtf8().constData());
            for (const TSearchProfile* profile : *account->Profiles) {
                int read = 0;
                for (const TOffer* offer : *profile->Offers)
                    read += offer->IsRead ? 1 : 0;
                std::printf("profile %u offers %d read %d\n", profile->Id, profile->Offers->Count(), read);
            }
            for (const TClipboardItem* item : *account->Clipboard)
                std::printf("clipboard %u type %u read %d note %s\n", item->Id, unsigned(item->DocumentType),
                            item->IsRead ? 1 : 0, item->Note.toUtf8().constData());
        }
    } catch (const Exception& failure) {
        std::fprintf(stderr, "tavrino_archive_dump: %s\n", failure.Message().toUtf8().constData());
        return 1;
    }
    return 0;
}
