// The WHL_ exports of set-up, the registry of shells, headers, available shells, loading and files.
// Every export that reads or changes the registry holds its lock for the whole call.
#include "wordhall.h"

#include "ansicodepage.h"
#include "copyout.h"
#include "headers.h"
#include "shellloader.h"
#include "shellregistry.h"
#include "shellwriter.h"

#include <cstring>

using namespace Languages;

namespace {

// Nothing ever sets the default file name; the export answers it all the same.
const QByteArray DefaultFileName;

WordhallLink::LangHeader HeaderOf(const LanguageShell& shell) {
    return {shell.Symbol, shell.Name, shell.FileName};
}

// Read within the fields' capacities, so a record without terminators cannot make us read past it.
WordhallLink::LangHeader RecordContents(const TLangHeader& hdr) {
    const auto field = [](const char* text, size_t size) { return QByteArray(text, qsizetype(strnlen(text, size))); };
    qsizetype nameLength = 0;
    while (nameLength < WHL_HDR_NAME_SIZE && hdr.Name[nameLength])
        ++nameLength;
    return {field(hdr.Symbol, WHL_HDR_SYMBOL_SIZE), QString::fromUtf16(hdr.Name, nameLength),
            field(hdr.FileName, WHL_HDR_FILENAME_SIZE)};
}

bool CopyHeaderIf(bool found, const WordhallLink::LangHeader& header, TLangHeader* hdr) {
    if (found)
        CopyHeaderOut(header, hdr);
    return found;
}

// A readable text without a valid header still reports the fields the read did assign (and its path, or
// an empty one for a stream or resource), so the read starts from what the record holds; a source that
// cannot be read assigns nothing, and the record keeps its contents.
template <typename Read> bool ReadHeaderInto(TLangHeader* hdr, Read read) {
    WordhallLink::LangHeader header;
    if (hdr)
        header = RecordContents(*hdr);
    const bool found = read(header);
    CopyHeaderOut(header, hdr);
    return found;
}

} // namespace

void WHL_SetAppObject(QObject* app) {
    Languages::SetAppObject(app);
}

void WHL_SetResourceModule(TWhlResourceModule rm) {
    SetResourceRoot(rm);
}

void WHL_SetStreamDecoder(FnStreamDecoder sd) {
    Languages::SetStreamDecoder(sd);
}

bool WHL_LoadShellHdr(const char* pathfile, TLangHeader* hdr) {
    if (!pathfile)
        return false;
    return ReadHeaderInto(hdr, [&](WordhallLink::LangHeader& header) { return ReadHeaderFromFile(pathfile, header); });
}

bool WHL_LoadShellHdrRes(int32_t resid, TLangHeader* hdr) {
    return ReadHeaderInto(hdr, [&](WordhallLink::LangHeader& header) { return ReadHeaderFromResource(resid, header); });
}

bool WHL_LoadShellHdrMem(QIODevice* stream, TLangHeader* hdr) {
    return ReadHeaderInto(hdr, [&](WordhallLink::LangHeader& header) { return ReadHeaderFromStream(stream, header); });
}

void WHL_GetLangHeader(TLangHeader* hdr) {
    ThreadLock lock;
    CopyHeaderOut(HeaderOf(ActiveShell()), hdr);
}

bool WHL_GetShellHdr(uint32_t index, TLangHeader* hdr) {
    ThreadLock lock;
    const LanguageShell* shell = ShellAt(index);
    return CopyHeaderIf(shell != nullptr, shell ? HeaderOf(*shell) : WordhallLink::LangHeader{}, hdr);
}

uint32_t WHL_LoadAvailableShellsHdrs(const char* pathmask) {
    ThreadLock lock;
    return ScanAvailableShells(pathmask ? QByteArray(pathmask) : QByteArray());
}

uint32_t WHL_GetAvailableShellsCount() {
    ThreadLock lock;
    return AvailableShellsCount();
}

void WHL_GetAvailableShellHdr_Indx(uint32_t index, TLangHeader* hdr) {
    ThreadLock lock;
    WordhallLink::LangHeader header;
    CopyHeaderIf(AvailableShellByIndex(index, header), header, hdr);
}

void WHL_GetAvailableShellHdr_File(const char* filename, TLangHeader* hdr) {
    ThreadLock lock;
    WordhallLink::LangHeader header;
    CopyHeaderIf(filename && AvailableShellByFileName(filename, header), header, hdr);
}

bool WHL_LoadShell(const char* pathfile) {
    if (!pathfile)
        return false;
    ThreadLock lock;
    return LoadShellFromFile(ActiveShell(), pathfile);
}

bool WHL_LoadMultiPartShell(const char* const* pathfiles, uint32_t count) {
    if (!pathfiles || count == 0)
        return false;
    ThreadLock lock;
    return LoadShellFromFiles(ActiveShell(), NarrowTexts(pathfiles, count));
}

bool WHL_LoadShellRes(int32_t resid) {
    ThreadLock lock;
    return LoadShellFromResource(ActiveShell(), resid);
}

bool WHL_LoadMultiPartShellRes(const int32_t* resids, uint32_t count) {
    ThreadLock lock;
    return LoadShellFromResources(ActiveShell(), resids, count);
}

bool WHL_LoadShellMem(QIODevice* stream) {
    ThreadLock lock;
    return LoadShellFromStream(ActiveShell(), stream);
}

bool WHL_LoadMultiPartShellMem(QIODevice* const* streams, uint32_t count) {
    ThreadLock lock;
    return LoadShellFromStreams(ActiveShell(), streams, count);
}

bool WHL_RestoreDefaultLngFile(const char*) {
    return true;
}

bool WHL_RestoreLngFile(const char* pathfile, int32_t resid) {
    return pathfile && WriteResourceToFile(pathfile, resid);
}

void WHL_GetDefaultFileName(char* result, uint32_t resultsize) {
    CopyOutA(DefaultFileName, result, resultsize);
}

uint32_t WHL_CreateNewShell() {
    return Languages::CreateNewShell();
}

uint32_t WHL_GetShellCount() {
    return LiveShellCount();
}

bool WHL_ActivateShell(uint32_t index) {
    return Languages::ActivateShell(index);
}

uint32_t WHL_GetActiveShell() {
    ThreadLock lock;
    return ActiveShellIndex();
}

bool WHL_FreeShell(uint32_t index) {
    return Languages::FreeShell(index);
}

bool WHL_FreeAllShells() {
    return Languages::FreeAllShells();
}
