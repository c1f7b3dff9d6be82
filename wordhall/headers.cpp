// Reading headers and scanning a folder for shell files.
#include "headers.h"

#include "ansicodepage.h"
#include "shellloader.h"
#include "shellregistry.h"

#include <QDir>
#include <memory>

namespace Languages {

namespace {

constexpr char HeadSection[] = "HEAD";
constexpr char SymbolKey[] = "Symbol";
constexpr char NameKey[] = "Name";

// The list lives in a function-local static made on first use; ScanAvailableShells clears and
// refills it, and the other functions below only read it.
WordhallLink::CommonContainer<LangHeader>& AvailableShells() {
    static WordhallLink::CommonContainer<LangHeader> shells;
    return shells;
}

// Shared by the stream and resource readers: an empty optional or a text that does not parse gives
// false with the header untouched; FileName is cleared before the keys are read, as these sources
// have no path.
bool HeaderFromText(const std::optional<QByteArray>& text, LangHeader& header) {
    CIniFile ini;
    if (!text || !ini.ReadBytes(*text))
        return false;
    header.FileName.clear();
    return ReadHeader(ini, header);
}

} // namespace

bool ReadHeader(const CIniFile& ini, LangHeader& header) {
    // Both keys must be present before anything is written, so a missing key leaves the header as
    // it was; present but empty values are still stored and then give false.
    const int head = ini.IndexOfSection(HeadSection);
    if (head < 0 || ini.IndexOfValue(static_cast<uint32_t>(head), SymbolKey) < 0 ||
        ini.IndexOfValue(static_cast<uint32_t>(head), NameKey) < 0)
        return false;
    header.Name = ini.LookupValue(HeadSection, NameKey, QString());
    header.Symbol = ToAnsi(ini.LookupValue(HeadSection, SymbolKey, QString()));
    return !header.Symbol.isEmpty() && !header.Name.isEmpty();
}

bool ReadHeaderFromFile(const QByteArray& path, LangHeader& header) {
    CIniFile ini;
    ini.AssignPath(path);
    if (!ReadIniFromFile(ini))
        return false;
    const bool read = ReadHeader(ini, header);
    // FileName is set whenever the file itself could be read, even when its header turned out
    // incomplete.
    header.FileName = path;
    return read;
}

bool ReadHeaderFromStream(QIODevice* stream, LangHeader& header) {
    return HeaderFromText(ReadStreamText(stream), header);
}

bool ReadHeaderFromResource(int id, LangHeader& header) {
    return HeaderFromText(ReadResourceText(id), header);
}

uint32_t ScanAvailableShells(const QByteArray& mask) {
    auto& shells = AvailableShells();
    shells.Clear();
    // The folder part of the mask, with its separator, so every file is read from where it was found.
    const qsizetype slash = mask.lastIndexOf('/');
    const QByteArray folder = slash >= 0 ? mask.left(slash + 1) : QByteArray();
    const QString pattern = FromAnsi(QByteArrayView(mask).sliced(slash + 1));
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : FromAnsi(folder));
    const QStringList names =
        dir.entryList({pattern}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        // The header is freed for a file that fails and handed over to the list only after a
        // successful read.
        auto header = std::make_unique<LangHeader>();
        if (ReadHeaderFromFile(folder + ToAnsi(name), *header))
            shells.Add(header.release());
    }
    return shells.Count();
}

uint32_t AvailableShellsCount() {
    return AvailableShells().Count();
}

bool AvailableShellByIndex(uint32_t index, LangHeader& header) {
    const LangHeader* found = AvailableShells().At(index);
    if (!found)
        return false;
    header = *found;
    return true;
}

// Linear search; the first entry whose FileName matches wins.
bool AvailableShellByFileName(const QByteArray& fileName, LangHeader& header) {
    const auto& shells = AvailableShells();
    for (uint32_t i = 0; i < shells.Count(); ++i) {
        const LangHeader* candidate = shells.At(i);
        if (candidate && NamesMatch(candidate->FileName, fileName)) {
            header = *candidate;
            return true;
        }
    }
    return false;
}

} // namespace Languages
