// The exports of the translation library as the program binds them: one pointer per export, of the
// export's own type (TWHL_SetAppObject, ...), null while the library is not bound.
//
// The library's public header declares the exports as functions; the program takes only their types from
// it and calls through the pointers, so the declarations are renamed while the header is read. A file that
// includes this header must not include wordhall.h itself.
#pragma once

// Each export name becomes a macro for WHL_Declared_ with the same suffix. wordhall.h then
// declares its functions under those names and leaves the plain names free for the pointers below.
// Replacement works on whole tokens, so type names such as TWHL_SetAppObject, which only contain
// an export name, are read unchanged.
#define WHL_SetAppObject WHL_Declared_SetAppObject
#define WHL_SetResourceModule WHL_Declared_SetResourceModule
#define WHL_LoadShellHdr WHL_Declared_LoadShellHdr
#define WHL_LoadShellHdrRes WHL_Declared_LoadShellHdrRes
#define WHL_LoadShellHdrMem WHL_Declared_LoadShellHdrMem
#define WHL_LoadShell WHL_Declared_LoadShell
#define WHL_LoadMultiPartShell WHL_Declared_LoadMultiPartShell
#define WHL_LoadShellRes WHL_Declared_LoadShellRes
#define WHL_LoadMultiPartShellRes WHL_Declared_LoadMultiPartShellRes
#define WHL_LoadShellMem WHL_Declared_LoadShellMem
#define WHL_LoadMultiPartShellMem WHL_Declared_LoadMultiPartShellMem
#define WHL_UpdateMe WHL_Declared_UpdateMe
#define WHL_UpdateMeRes WHL_Declared_UpdateMeRes
#define WHL_UpdateAll WHL_Declared_UpdateAll
// Variants with a W or _2 suffix are separate exports and each needs its own line. A name missing
// from this block would be declared by the header as a global function and then conflict with the
// using-declaration at the end of this file.
#define WHL_GetStringW_2 WHL_Declared_GetStringW_2
#define WHL_GetStringW WHL_Declared_GetStringW
#define WHL_GetString_2 WHL_Declared_GetString_2
#define WHL_GetString WHL_Declared_GetString
#define WHL_GetStringResW_2 WHL_Declared_GetStringResW_2
#define WHL_GetStringResW WHL_Declared_GetStringResW
#define WHL_GetStringRes_2 WHL_Declared_GetStringRes_2
#define WHL_GetStringRes WHL_Declared_GetStringRes
#define WHL_GetLangHeader WHL_Declared_GetLangHeader
#define WHL_GetAvailableShellsCount WHL_Declared_GetAvailableShellsCount
#define WHL_GetAvailableShellHdr_Indx WHL_Declared_GetAvailableShellHdr_Indx
#define WHL_GetAvailableShellHdr_File WHL_Declared_GetAvailableShellHdr_File
#define WHL_LoadAvailableShellsHdrs WHL_Declared_LoadAvailableShellsHdrs
#define WHL_RestoreDefaultLngFile WHL_Declared_RestoreDefaultLngFile
#define WHL_RestoreLngFile WHL_Declared_RestoreLngFile
#define WHL_GetDefaultFileName WHL_Declared_GetDefaultFileName
#define WHL_SetStreamDecoder WHL_Declared_SetStreamDecoder
#define WHL_CreateNewShell WHL_Declared_CreateNewShell
#define WHL_GetShellCount WHL_Declared_GetShellCount
#define WHL_ActivateShell WHL_Declared_ActivateShell
#define WHL_GetShellHdr WHL_Declared_GetShellHdr
#define WHL_GetActiveShell WHL_Declared_GetActiveShell
#define WHL_FreeShell WHL_Declared_FreeShell
#define WHL_FreeAllShells WHL_Declared_FreeAllShells
#define WHL_GetSectionCount WHL_Declared_GetSectionCount
#define WHL_GetSectionName WHL_Declared_GetSectionName
#define WHL_GetSectionIndex WHL_Declared_GetSectionIndex
#define WHL_GetValueCount WHL_Declared_GetValueCount
#define WHL_GetValueName WHL_Declared_GetValueName
#define WHL_GetValueIndex WHL_Declared_GetValueIndex
#define WHL_GetValue WHL_Declared_GetValue
#define WHL_GetValueW WHL_Declared_GetValueW
#define WHL_GetListItemW_2 WHL_Declared_GetListItemW_2
#define WHL_GetListItemW WHL_Declared_GetListItemW
#define WHL_GetListItem_2 WHL_Declared_GetListItem_2
#define WHL_GetListItem WHL_Declared_GetListItem
#define WHL_GetListItemIndexW_2 WHL_Declared_GetListItemIndexW_2
#define WHL_GetListItemIndexW WHL_Declared_GetListItemIndexW
#define WHL_GetListItemIndex_2 WHL_Declared_GetListItemIndex_2
#define WHL_GetListItemIndex WHL_Declared_GetListItemIndex
#define WHL_SetValue WHL_Declared_SetValue
#define WHL_SetValueW WHL_Declared_SetValueW
#define WHL_SetValueName WHL_Declared_SetValueName
#define WHL_SetSectionName WHL_Declared_SetSectionName
#define WHL_SaveShell WHL_Declared_SaveShell
#define WHL_SaveShellMem WHL_Declared_SaveShellMem
#define WHL_SaveShell_2 WHL_Declared_SaveShell_2
#define WHL_SaveShellMem_2 WHL_Declared_SaveShellMem_2
#define WHL_BackupShell WHL_Declared_BackupShell
#define WHL_RestoreShell WHL_Declared_RestoreShell
#define WHL_BackupShell_2 WHL_Declared_BackupShell_2
#define WHL_RestoreShell_2 WHL_Declared_RestoreShell_2
#define WHL_AddSection WHL_Declared_AddSection
#define WHL_DeleteSection WHL_Declared_DeleteSection
#define WHL_AddValue WHL_Declared_AddValue
#define WHL_DeleteValue WHL_Declared_DeleteValue
#define WHL_GetListItemCount_2 WHL_Declared_GetListItemCount_2
#define WHL_GetListItemCount WHL_Declared_GetListItemCount
#define WHL_SetSectionIndex WHL_Declared_SetSectionIndex
#define WHL_SetValueIndex WHL_Declared_SetValueIndex
#define WHL_SetValueFromRaw WHL_Declared_SetValueFromRaw
// These 76 renames must come before the include and must match both the #undef list after it and
// WHL_EXPORT_LIST. A rename left defined would also rewrite every later use of that name, the
// pointers' own names included.
#define WHL_SetValueFromRawW WHL_Declared_SetValueFromRawW
#include "wordhall.h"
#undef WHL_SetAppObject
#undef WHL_SetResourceModule
#undef WHL_LoadShellHdr
#undef WHL_LoadShellHdrRes
#undef WHL_LoadShellHdrMem
#undef WHL_LoadShell
#undef WHL_LoadMultiPartShell
#undef WHL_LoadShellRes
#undef WHL_LoadMultiPartShellRes
#undef WHL_LoadShellMem
#undef WHL_LoadMultiPartShellMem
#undef WHL_UpdateMe
#undef WHL_UpdateMeRes
#undef WHL_UpdateAll
#undef WHL_GetStringW_2
#undef WHL_GetStringW
#undef WHL_GetString_2
#undef WHL_GetString
#undef WHL_GetStringResW_2
#undef WHL_GetStringResW
#undef WHL_GetStringRes_2
#undef WHL_GetStringRes
#undef WHL_GetLangHeader
#undef WHL_GetAvailableShellsCount
#undef WHL_GetAvailableShellHdr_Indx
#undef WHL_GetAvailableShellHdr_File
#undef WHL_LoadAvailableShellsHdrs
#undef WHL_RestoreDefaultLngFile
#undef WHL_RestoreLngFile
#undef WHL_GetDefaultFileName
#undef WHL_SetStreamDecoder
#undef WHL_CreateNewShell
#undef WHL_GetShellCount
#undef WHL_ActivateShell
#undef WHL_GetShellHdr
#undef WHL_GetActiveShell
#undef WHL_FreeShell
#undef WHL_FreeAllShells
#undef WHL_GetSectionCount
#undef WHL_GetSectionName
#undef WHL_GetSectionIndex
#undef WHL_GetValueCount
#undef WHL_GetValueName
#undef WHL_GetValueIndex
#undef WHL_GetValue
#undef WHL_GetValueW
#undef WHL_GetListItemW_2
#undef WHL_GetListItemW
#undef WHL_GetListItem_2
#undef WHL_GetListItem
#undef WHL_GetListItemIndexW_2
#undef WHL_GetListItemIndexW
#undef WHL_GetListItemIndex_2
#undef WHL_GetListItemIndex
#undef WHL_SetValue
#undef WHL_SetValueW
#undef WHL_SetValueName
#undef WHL_SetSectionName
#undef WHL_SaveShell
#undef WHL_SaveShellMem
#undef WHL_SaveShell_2
#undef WHL_SaveShellMem_2
#undef WHL_BackupShell
#undef WHL_RestoreShell
#undef WHL_BackupShell_2
#undef WHL_RestoreShell_2
#undef WHL_AddSection
#undef WHL_DeleteSection
#undef WHL_AddValue
#undef WHL_DeleteValue
#undef WHL_GetListItemCount_2
#undef WHL_GetListItemCount
#undef WHL_SetSectionIndex
#undef WHL_SetValueIndex
#undef WHL_SetValueFromRaw
#undef WHL_SetValueFromRawW

namespace WordhallLink {
// One extern declaration per export, of the export's own pointer type, inside WordhallLink. It is
// extern because several files include this header; without it each of them would define the
// pointers, and linking would fail on the duplicates. wordhalllink.cpp holds the one definition of
// each.
#define WHL_DECLARE_POINTER(name) extern TWHL_##name WHL_##name;
// WHL_EXPORT_LIST applies the macro it is given to each export name, so these declarations and the
// definitions in wordhalllink.cpp cover the same set of pointers.
WHL_EXPORT_LIST(WHL_DECLARE_POINTER)
#undef WHL_DECLARE_POINTER
} // namespace WordhallLink

// Code elsewhere calls the exports by their own names.
#define WHL_USE_POINTER(name) using WordhallLink::WHL_##name;
// A using-declaration per export lets WHL_GetString and the rest name the pointers from the global
// namespace, so calls read like calls of the library's functions. This is why the header's own
// declarations had to be renamed: a global function of the same name would conflict with the
// using-declaration.
WHL_EXPORT_LIST(WHL_USE_POINTER)
#undef WHL_USE_POINTER
