// The WHL_ exports.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "wordhall.h"

void WHL_SetAppObject(QObject* app) {}
void WHL_SetResourceModule(TWhlResourceModule rm) {}
void WHL_SetStreamDecoder(FnStreamDecoder sd) {}
bool WHL_LoadShellHdr(const char* pathfile, TLangHeader* hdr) { return {}; }
bool WHL_LoadShellHdrRes(int32_t resid, TLangHeader* hdr) { return {}; }
bool WHL_LoadShellHdrMem(QIODevice* stream, TLangHeader* hdr) { return {}; }
void WHL_GetLangHeader(TLangHeader* hdr) {}
bool WHL_GetShellHdr(uint32_t index, TLangHeader* hdr) { return {}; }
uint32_t WHL_LoadAvailableShellsHdrs(const char* pathmask) { return {}; }
uint32_t WHL_GetAvailableShellsCount() { return {}; }
void WHL_GetAvailableShellHdr_Indx(uint32_t index, TLangHeader* hdr) {}
void WHL_GetAvailableShellHdr_File(const char* filename, TLangHeader* hdr) {}
bool WHL_LoadShell(const char* pathfile) { return {}; }
bool WHL_LoadMultiPartShell(const char* const* pathfiles, uint32_t count) { return {}; }
bool WHL_LoadShellRes(int32_t resid) { return {}; }
bool WHL_LoadMultiPartShellRes(const int32_t* resids, uint32_t count) { return {}; }
bool WHL_LoadShellMem(QIODevice* stream) { return {}; }
bool WHL_LoadMultiPartShellMem(QIODevice* const* streams, uint32_t count) { return {}; }
bool WHL_GetStringW_2(uint32_t shell, const char* secname, const char* fldname, const char16_t* const* args, uint32_t argc, char16_t* result, uint32_t resultsize) { return {}; }
bool WHL_GetStringW(const char* secname, const char* fldname, const char16_t* const* args, uint32_t argc, char16_t* result, uint32_t resultsize) { return {}; }
bool WHL_GetString_2(uint32_t shell, const char* secname, const char* fldname, const char* const* args, uint32_t argc, char* result, uint32_t resultsize) { return {}; }
bool WHL_GetString(const char* secname, const char* fldname, const char* const* args, uint32_t argc, char* result, uint32_t resultsize) { return {}; }
bool WHL_GetStringResW_2(uint32_t shell, int32_t resid, const char16_t* const* args, uint32_t argc, char16_t* result, uint32_t resultsize) { return {}; }
bool WHL_GetStringResW(int32_t resid, const char16_t* const* args, uint32_t argc, char16_t* result, uint32_t resultsize) { return {}; }
bool WHL_GetStringRes_2(uint32_t shell, int32_t resid, const char* const* args, uint32_t argc, char* result, uint32_t resultsize) { return {}; }
bool WHL_GetStringRes(int32_t resid, const char* const* args, uint32_t argc, char* result, uint32_t resultsize) { return {}; }
bool WHL_GetListItemW_2(uint32_t shell, const char* secname, const char* fldname, uint32_t index, char16_t* result, uint32_t resultsize) { return {}; }
bool WHL_GetListItemW(const char* secname, const char* fldname, uint32_t index, char16_t* result, uint32_t resultsize) { return {}; }
bool WHL_GetListItem_2(uint32_t shell, const char* secname, const char* fldname, uint32_t index, char* result, uint32_t resultsize) { return {}; }
bool WHL_GetListItem(const char* secname, const char* fldname, uint32_t index, char* result, uint32_t resultsize) { return {}; }
int32_t WHL_GetListItemIndexW_2(uint32_t shell, const char* secname, const char* fldname, const char16_t* item) { return {}; }
int32_t WHL_GetListItemIndexW(const char* secname, const char* fldname, const char16_t* item) { return {}; }
int32_t WHL_GetListItemIndex_2(uint32_t shell, const char* secname, const char* fldname, const char* item) { return {}; }
int32_t WHL_GetListItemIndex(const char* secname, const char* fldname, const char* item) { return {}; }
int32_t WHL_GetListItemCount_2(uint32_t shell, uint32_t section, const char* fldname) { return {}; }
int32_t WHL_GetListItemCount(uint32_t section, const char* fldname) { return {}; }
bool WHL_RestoreDefaultLngFile(const char* dir) { return {}; }
bool WHL_RestoreLngFile(const char* pathfile, int32_t resid) { return {}; }
void WHL_GetDefaultFileName(char* result, uint32_t resultsize) {}
uint32_t WHL_CreateNewShell() { return {}; }
uint32_t WHL_GetShellCount() { return {}; }
bool WHL_ActivateShell(uint32_t index) { return {}; }
uint32_t WHL_GetActiveShell() { return {}; }
bool WHL_FreeShell(uint32_t index) { return {}; }
bool WHL_FreeAllShells() { return {}; }
uint32_t WHL_GetSectionCount() { return {}; }
void WHL_GetSectionName(uint32_t index, char* result, uint32_t resultsize) {}
int32_t WHL_GetSectionIndex(const char* name) { return {}; }
uint32_t WHL_GetValueCount(uint32_t section) { return {}; }
void WHL_GetValueName(uint32_t section, uint32_t value, char* result, uint32_t resultsize) {}
int32_t WHL_GetValueIndex(uint32_t section, const char* value) { return {}; }
void WHL_GetValue(uint32_t section, uint32_t value, char* result, uint32_t resultsize) {}
void WHL_GetValueW(uint32_t section, uint32_t value, char16_t* result, uint32_t resultsize) {}
bool WHL_SetValue(uint32_t section, uint32_t value, const char* text) { return {}; }
bool WHL_SetValueW(uint32_t section, uint32_t value, const char16_t* text) { return {}; }
bool WHL_SetValueName(uint32_t section, uint32_t index, const char* name) { return {}; }
bool WHL_SetSectionName(uint32_t index, const char* name) { return {}; }
uint32_t WHL_AddSection(const char* name) { return {}; }
bool WHL_DeleteSection(uint32_t index) { return {}; }
int32_t WHL_AddValue(uint32_t section, const char* name, const char16_t* text) { return {}; }
bool WHL_DeleteValue(uint32_t section, uint32_t index) { return {}; }
int32_t WHL_SetSectionIndex(uint32_t section, uint32_t newindex) { return {}; }
int32_t WHL_SetValueIndex(uint32_t section, uint32_t value, uint32_t newindex) { return {}; }
bool WHL_SetValueFromRaw(uint32_t section, uint32_t value, const char* text) { return {}; }
bool WHL_SetValueFromRawW(uint32_t section, uint32_t value, const char16_t* text) { return {}; }
bool WHL_SaveShell(const char* pathfile) { return {}; }
bool WHL_SaveShellMem(QIODevice* stream) { return {}; }
bool WHL_SaveShell_2(uint32_t shell, const char* pathfile) { return {}; }
bool WHL_SaveShellMem_2(uint32_t shell, QIODevice* stream) { return {}; }
void WHL_BackupShell() {}
bool WHL_RestoreShell() { return {}; }
void WHL_BackupShell_2(uint32_t shell) {}
bool WHL_RestoreShell_2(uint32_t shell) { return {}; }
