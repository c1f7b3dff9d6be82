// Fuzz target of the archive reader: any bytes either load or raise, and what loads saves and loads back
// to the same bytes. The first byte is set to the checksum the rest needs, so the inputs reach the
// records instead of stopping at the checksum.
#include "archivecheck.h"

#include <cstdint>
#include <exception>

using Xovdataspace::TLocalArchive;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    InitFuzzProcess(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    QByteArray bytes(reinterpret_cast<const char*>(Data), qsizetype(Size));
    if (!bytes.isEmpty())
        bytes[0] = char(Xovdataspace::ArchiveChecksum(bytes));

    QByteArray saved;
    {
        TLocalArchive archive;
        try {
            archive.LoadFromBytes(bytes);
        } catch (const std::exception&) {
            return 0;
        }
        saved = archive.SaveToBytes();
    }
    CheckArchiveLoadsBack(saved);
    return 0;
}
