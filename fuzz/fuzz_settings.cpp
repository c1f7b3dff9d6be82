// Fuzz target of the settings reader: any file either loads or raises, and after a save the file loads
// again to the same settings, the keys the program does not know kept.
#include "fuzzsupport.h"
#include "inifile.h"
#include "settings.h"

#include <QFile>

#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    InitFuzzProcess(argc, argv);
    return 0;
}

namespace {

QByteArray Describe(const TSettings& s) {
    return QStringLiteral("%1 %2 %3 %4 [%5] %6 [%7] %8 %9")
        .arg(s.FListAutoRefresh)
        .arg(s.FListAutoRefreshInterval)
        .arg(s.FListAscendingSort)
        .arg(s.FSortingColumn)
        .arg(s.FDefaultSearchProfile)
        .arg(s.FAutoUpdateCheck)
        .arg(s.FAuthenticationToken)
        .arg(s.FLimitStorageTime)
        .arg(s.FStorageMaxDays)
        .toUtf8();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        FuzzFailure("cannot write the input file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const QByteArray bytes(reinterpret_cast<const char*>(Data), qsizetype(Size));
    const QString path = FuzzDataFolder() + QStringLiteral("/tavrino.ini");
    QFile::remove(path + QStringLiteral(".bak"));
    WriteFile(path, bytes);

    TSettings loaded;
    try {
        loaded.LoadFromFile(path);
    } catch (const std::exception&) {
        return 0;
    }
    // The reader itself: what it reads it writes in a form it reads back to the same sections.
    const TIniDocument document = TIniDocument::Parse(bytes);
    const QByteArray text = document.Serialize();
    TIniDocument again;
    try {
        again = TIniDocument::Parse(text);
    } catch (const std::exception& e) {
        FuzzFailure("a serialised settings text does not parse", e.what());
    }
    if (again.Serialize() != text)
        FuzzFailure("a serialised settings text parses to other content", text);

    try {
        loaded.SaveToFile(path);
    } catch (const std::exception& e) {
        FuzzFailure("settings that loaded cannot be saved", e.what());
    }
    TSettings reloaded;
    try {
        reloaded.LoadFromFile(path);
    } catch (const std::exception& e) {
        FuzzFailure("saved settings do not load", e.what());
    }
    if (Describe(reloaded) != Describe(loaded))
        FuzzFailure("saved settings load to other values", Describe(loaded) + "\n" + Describe(reloaded));
    return 0;
}
