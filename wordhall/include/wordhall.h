// Public interface of the translation library libwordhall.so: the 76 WHL_ exports, their
// function types for run-time binding (dlsym by name), and the header record of a language shell.
//
// Conventions at the boundary:
// - Wide text is NUL-terminated UTF-16 (char16_t); narrow text is NUL-terminated Windows-1250.
//   Section names and keys are always narrow, also in the wide exports.
// - Output buffers receive at most resultsize - 1 characters and a terminator (resultsize 0:
//   nothing is written). A text is never cut inside a surrogate pair.
// - A null args array counts as no arguments whatever argc says; a null entry is an empty text.
// - Streams are QIODevice objects owned by the caller; the library reads them from position 0.
// - The resource module is the root of a Qt resource tree, passed as a NUL-terminated UTF-8 path
//   such as ":/tavrino/" (the library keeps a copy; null restores that default). Under it,
//   "rcdata/ID" holds the bytes of a raw resource and "strings/ID" one string-table text in UTF-8.
// - The application object and forms are QObject pointers; the library walks the objects the
//   application object owns (its children).
#pragma once

#include <cstdint>

class QObject;
class QIODevice;

#if defined(WORDHALL_BUILDING)
#define WHL_API __attribute__((visibility("default")))
#else
#define WHL_API
#endif

// Capacities of the header record's fields, terminators included.
#define WHL_HDR_SYMBOL_SIZE 64
#define WHL_HDR_NAME_SIZE 256
#define WHL_HDR_FILENAME_SIZE 4096

extern "C" {

// The header of a language shell. The library fills all three fields by the copy-out rule; a
// zero-initialised record is a valid empty one.
struct TLangHeader {
    char Symbol[WHL_HDR_SYMBOL_SIZE]; // language code, Windows-1250
    char16_t Name[WHL_HDR_NAME_SIZE]; // display name, UTF-16
    // Path the header was read from, Windows-1250; empty for streams and resources.
    char FileName[WHL_HDR_FILENAME_SIZE];
};

// Called once per load or header read with the raw bytes of the shell text (for a joined load, of the
// joined text); it may rewrite the device's content (the text is then read from position 0 to its
// end). False refuses the text.
typedef bool (*FnStreamDecoder)(QIODevice* stream);

// A resource module handle: a Qt resource root path, see above.
typedef const char* TWhlResourceModule;

// Set-up.
WHL_API void WHL_SetAppObject(QObject* app);
WHL_API void WHL_SetResourceModule(TWhlResourceModule rm);
WHL_API void WHL_SetStreamDecoder(FnStreamDecoder sd);

// Headers.
WHL_API bool WHL_LoadShellHdr(const char* pathfile, TLangHeader* hdr);
WHL_API bool WHL_LoadShellHdrRes(int32_t resid, TLangHeader* hdr);
WHL_API bool WHL_LoadShellHdrMem(QIODevice* stream, TLangHeader* hdr);
WHL_API void WHL_GetLangHeader(TLangHeader* hdr);
WHL_API bool WHL_GetShellHdr(uint32_t index, TLangHeader* hdr);

// Available shells. The mask is a path whose file name may hold wildcards ("/dir/*.lng"; without a
// folder the current one); the files are read from that folder in name order.
WHL_API uint32_t WHL_LoadAvailableShellsHdrs(const char* pathmask);
WHL_API uint32_t WHL_GetAvailableShellsCount();
WHL_API void WHL_GetAvailableShellHdr_Indx(uint32_t index, TLangHeader* hdr);
WHL_API void WHL_GetAvailableShellHdr_File(const char* filename, TLangHeader* hdr);

// Loading into the active shell.
WHL_API bool WHL_LoadShell(const char* pathfile);
WHL_API bool WHL_LoadMultiPartShell(const char* const* pathfiles, uint32_t count);
WHL_API bool WHL_LoadShellRes(int32_t resid);
WHL_API bool WHL_LoadMultiPartShellRes(const int32_t* resids, uint32_t count);
WHL_API bool WHL_LoadShellMem(QIODevice* stream);
WHL_API bool WHL_LoadMultiPartShellMem(QIODevice* const* streams, uint32_t count);

// Windows.
WHL_API bool WHL_UpdateMe(QObject* form);
WHL_API void WHL_UpdateMeRes(QObject* form);
WHL_API uint32_t WHL_UpdateAll();

// Strings.
WHL_API bool WHL_GetStringW_2(uint32_t shell, const char* secname, const char* fldname, const char16_t* const* args,
                              uint32_t argc, char16_t* result, uint32_t resultsize);
WHL_API bool WHL_GetStringW(const char* secname, const char* fldname, const char16_t* const* args, uint32_t argc,
                            char16_t* result, uint32_t resultsize);
WHL_API bool WHL_GetString_2(uint32_t shell, const char* secname, const char* fldname, const char* const* args,
                             uint32_t argc, char* result, uint32_t resultsize);
WHL_API bool WHL_GetString(const char* secname, const char* fldname, const char* const* args, uint32_t argc,
                           char* result, uint32_t resultsize);
WHL_API bool WHL_GetStringResW_2(uint32_t shell, int32_t resid, const char16_t* const* args, uint32_t argc,
                                 char16_t* result, uint32_t resultsize);
WHL_API bool WHL_GetStringResW(int32_t resid, const char16_t* const* args, uint32_t argc, char16_t* result,
                               uint32_t resultsize);
WHL_API bool WHL_GetStringRes_2(uint32_t shell, int32_t resid, const char* const* args, uint32_t argc, char* result,
                                uint32_t resultsize);
WHL_API bool WHL_GetStringRes(int32_t resid, const char* const* args, uint32_t argc, char* result, uint32_t resultsize);

// List items.
WHL_API bool WHL_GetListItemW_2(uint32_t shell, const char* secname, const char* fldname, uint32_t index,
                                char16_t* result, uint32_t resultsize);
WHL_API bool WHL_GetListItemW(const char* secname, const char* fldname, uint32_t index, char16_t* result,
                              uint32_t resultsize);
WHL_API bool WHL_GetListItem_2(uint32_t shell, const char* secname, const char* fldname, uint32_t index, char* result,
                               uint32_t resultsize);
WHL_API bool WHL_GetListItem(const char* secname, const char* fldname, uint32_t index, char* result,
                             uint32_t resultsize);
WHL_API int32_t WHL_GetListItemIndexW_2(uint32_t shell, const char* secname, const char* fldname, const char16_t* item);
WHL_API int32_t WHL_GetListItemIndexW(const char* secname, const char* fldname, const char16_t* item);
WHL_API int32_t WHL_GetListItemIndex_2(uint32_t shell, const char* secname, const char* fldname, const char* item);
WHL_API int32_t WHL_GetListItemIndex(const char* secname, const char* fldname, const char* item);
WHL_API int32_t WHL_GetListItemCount_2(uint32_t shell, uint32_t section, const char* fldname);
WHL_API int32_t WHL_GetListItemCount(uint32_t section, const char* fldname);

// Files.
WHL_API bool WHL_RestoreDefaultLngFile(const char* dir);
WHL_API bool WHL_RestoreLngFile(const char* pathfile, int32_t resid);
WHL_API void WHL_GetDefaultFileName(char* result, uint32_t resultsize);

// Registry of shells.
WHL_API uint32_t WHL_CreateNewShell();
WHL_API uint32_t WHL_GetShellCount();
WHL_API bool WHL_ActivateShell(uint32_t index);
WHL_API uint32_t WHL_GetActiveShell();
WHL_API bool WHL_FreeShell(uint32_t index);
WHL_API bool WHL_FreeAllShells();

// Sections and values of the active shell.
WHL_API uint32_t WHL_GetSectionCount();
WHL_API void WHL_GetSectionName(uint32_t index, char* result, uint32_t resultsize);
WHL_API int32_t WHL_GetSectionIndex(const char* name);
WHL_API uint32_t WHL_GetValueCount(uint32_t section);
WHL_API void WHL_GetValueName(uint32_t section, uint32_t value, char* result, uint32_t resultsize);
WHL_API int32_t WHL_GetValueIndex(uint32_t section, const char* value);
WHL_API void WHL_GetValue(uint32_t section, uint32_t value, char* result, uint32_t resultsize);
WHL_API void WHL_GetValueW(uint32_t section, uint32_t value, char16_t* result, uint32_t resultsize);
WHL_API bool WHL_SetValue(uint32_t section, uint32_t value, const char* text);
WHL_API bool WHL_SetValueW(uint32_t section, uint32_t value, const char16_t* text);
WHL_API bool WHL_SetValueName(uint32_t section, uint32_t index, const char* name);
WHL_API bool WHL_SetSectionName(uint32_t index, const char* name);
WHL_API uint32_t WHL_AddSection(const char* name);
WHL_API bool WHL_DeleteSection(uint32_t index);
WHL_API int32_t WHL_AddValue(uint32_t section, const char* name, const char16_t* text);
WHL_API bool WHL_DeleteValue(uint32_t section, uint32_t index);
WHL_API int32_t WHL_SetSectionIndex(uint32_t section, uint32_t newindex);
WHL_API int32_t WHL_SetValueIndex(uint32_t section, uint32_t value, uint32_t newindex);
WHL_API bool WHL_SetValueFromRaw(uint32_t section, uint32_t value, const char* text);
WHL_API bool WHL_SetValueFromRawW(uint32_t section, uint32_t value, const char16_t* text);

// Saving, backup and restore.
WHL_API bool WHL_SaveShell(const char* pathfile);
WHL_API bool WHL_SaveShellMem(QIODevice* stream);
WHL_API bool WHL_SaveShell_2(uint32_t shell, const char* pathfile);
WHL_API bool WHL_SaveShellMem_2(uint32_t shell, QIODevice* stream);
WHL_API void WHL_BackupShell();
WHL_API bool WHL_RestoreShell();
WHL_API void WHL_BackupShell_2(uint32_t shell);
WHL_API bool WHL_RestoreShell_2(uint32_t shell);

} // extern "C"

// clang-format off
// All 76 exports, without their "WHL_" prefix, in the order of their ordinals (3 to 78).
// X(name) is expanded once per export, e.g. for binding or for resolving every name.
#define WHL_EXPORT_LIST(X)                                                                                           \
    X(SetAppObject) X(SetResourceModule) X(LoadShellHdr) X(LoadShellHdrRes) X(LoadShellHdrMem) X(LoadShell)          \
    X(LoadMultiPartShell) X(LoadShellRes) X(LoadMultiPartShellRes) X(LoadShellMem) X(LoadMultiPartShellMem)          \
    X(UpdateMe) X(UpdateMeRes) X(UpdateAll) X(GetStringW_2) X(GetStringW) X(GetString_2) X(GetString)                \
    X(GetStringResW_2) X(GetStringResW) X(GetStringRes_2) X(GetStringRes) X(GetLangHeader)                           \
    X(GetAvailableShellsCount) X(GetAvailableShellHdr_Indx) X(GetAvailableShellHdr_File)                             \
    X(LoadAvailableShellsHdrs) X(RestoreDefaultLngFile) X(RestoreLngFile) X(GetDefaultFileName)                      \
    X(SetStreamDecoder) X(CreateNewShell) X(GetShellCount) X(ActivateShell) X(GetShellHdr) X(GetActiveShell)         \
    X(FreeShell) X(FreeAllShells) X(GetSectionCount) X(GetSectionName) X(GetSectionIndex) X(GetValueCount)           \
    X(GetValueName) X(GetValueIndex) X(GetValue) X(GetValueW) X(GetListItemW_2) X(GetListItemW)                      \
    X(GetListItem_2) X(GetListItem) X(GetListItemIndexW_2) X(GetListItemIndexW) X(GetListItemIndex_2)                \
    X(GetListItemIndex) X(SetValue) X(SetValueW) X(SetValueName) X(SetSectionName) X(SaveShell) X(SaveShellMem)      \
    X(SaveShell_2) X(SaveShellMem_2) X(BackupShell) X(RestoreShell) X(BackupShell_2) X(RestoreShell_2)               \
    X(AddSection) X(DeleteSection) X(AddValue) X(DeleteValue) X(GetListItemCount_2) X(GetListItemCount)              \
    X(SetSectionIndex) X(SetValueIndex) X(SetValueFromRaw) X(SetValueFromRawW)

#define WHL_EXPORT_COUNT 76
// clang-format on

// The function-pointer type of each export: TWHL_SetAppObject, TWHL_GetStringW, ...
#define WHL_DECLARE_FUNCTION_TYPE(name) using TWHL_##name = decltype(&WHL_##name);
WHL_EXPORT_LIST(WHL_DECLARE_FUNCTION_TYPE)
#undef WHL_DECLARE_FUNCTION_TYPE
