// The WHL_ exports of texts and list items. The plain forms run their "_2" form on the active shell.
#include "wordhall.h"

#include "ansicodepage.h"
#include "copyout.h"
#include "lookup.h"
#include "shellregistry.h"

using namespace Languages;

namespace {

QByteArrayView Name(const char* name) {
    return name ? QByteArrayView(name) : QByteArrayView();
}

// Runs the text export's work on a valid shell under the lock; a bad index leaves the buffer untouched.
template <typename Work> bool OnShell(uint32_t shell, Work work) {
    ThreadLock lock;
    const LanguageShell* found = ShellAt(shell);
    if (!found)
        return false;
    work(*found);
    return true;
}

} // namespace

bool WHL_GetStringW_2(uint32_t shell, const char* secname, const char* fldname, const char16_t* const* args,
                      uint32_t argc, char16_t* result, uint32_t resultsize) {
    // Looks the text up in the given shell, fills in the wide arguments and copies the result into
    // the caller's buffer of resultsize.
    return OnShell(shell, [&](const LanguageShell& found) {
        CopyOutW(LookupStringW(found, Name(secname), Name(fldname), WideArgs(args, argc)), result, resultsize);
    });
}

bool WHL_GetStringW(const char* secname, const char* fldname, const char16_t* const* args, uint32_t argc,
                    char16_t* result, uint32_t resultsize) {
    // The plain forms hold the lock while reading the active index and across the "_2" call, which
    // takes the re-entrant lock again. The active shell therefore cannot change or be freed
    // between the two steps.
    ThreadLock lock;
    return WHL_GetStringW_2(ActiveShellIndex(), secname, fldname, args, argc, result, resultsize);
}

bool WHL_GetString_2(uint32_t shell, const char* secname, const char* fldname, const char* const* args, uint32_t argc,
                     char* result, uint32_t resultsize) {
    // The lookup runs on wide text with the narrow arguments converted. Its result is turned into
    // ANSI before it is copied out.
    return OnShell(shell, [&](const LanguageShell& found) {
        CopyOutA(ToAnsi(LookupStringW(found, Name(secname), Name(fldname), NarrowArgs(args, argc))), result,
                 resultsize);
    });
}

bool WHL_GetString(const char* secname, const char* fldname, const char* const* args, uint32_t argc, char* result,
                   uint32_t resultsize) {
    ThreadLock lock;
    return WHL_GetString_2(ActiveShellIndex(), secname, fldname, args, argc, result, resultsize);
}

bool WHL_GetStringResW_2(uint32_t shell, int32_t resid, const char16_t* const* args, uint32_t argc, char16_t* result,
                         uint32_t resultsize) {
    // The index is only checked here; the resource lookup does not use the shell. A valid index
    // with any resid answers true.
    ThreadLock lock;
    if (!IsValidShellIndex(shell))
        return false;
    CopyOutW(LookupResStringW(resid, WideArgs(args, argc)), result, resultsize);
    return true;
}

bool WHL_GetStringResW(int32_t resid, const char16_t* const* args, uint32_t argc, char16_t* result,
                       uint32_t resultsize) {
    ThreadLock lock;
    return WHL_GetStringResW_2(ActiveShellIndex(), resid, args, argc, result, resultsize);
}

bool WHL_GetStringRes_2(uint32_t shell, int32_t resid, const char* const* args, uint32_t argc, char* result,
                        uint32_t resultsize) {
    ThreadLock lock;
    if (!IsValidShellIndex(shell))
        return false;
    CopyOutA(ToAnsi(LookupResStringW(resid, NarrowArgs(args, argc))), result, resultsize);
    return true;
}

bool WHL_GetStringRes(int32_t resid, const char* const* args, uint32_t argc, char* result, uint32_t resultsize) {
    ThreadLock lock;
    return WHL_GetStringRes_2(ActiveShellIndex(), resid, args, argc, result, resultsize);
}

bool WHL_GetListItemW_2(uint32_t shell, const char* secname, const char* fldname, uint32_t index, char16_t* result,
                        uint32_t resultsize) {
    // Copies out the list item at the given index of the named key in the given shell.
    return OnShell(shell, [&](const LanguageShell& found) {
        CopyOutW(ListItemW(found, Name(secname), Name(fldname), index), result, resultsize);
    });
}

bool WHL_GetListItemW(const char* secname, const char* fldname, uint32_t index, char16_t* result, uint32_t resultsize) {
    ThreadLock lock;
    return WHL_GetListItemW_2(ActiveShellIndex(), secname, fldname, index, result, resultsize);
}

bool WHL_GetListItem_2(uint32_t shell, const char* secname, const char* fldname, uint32_t index, char* result,
                       uint32_t resultsize) {
    return OnShell(shell, [&](const LanguageShell& found) {
        CopyOutA(ToAnsi(ListItemW(found, Name(secname), Name(fldname), index)), result, resultsize);
    });
}

bool WHL_GetListItem(const char* secname, const char* fldname, uint32_t index, char* result, uint32_t resultsize) {
    ThreadLock lock;
    return WHL_GetListItem_2(ActiveShellIndex(), secname, fldname, index, result, resultsize);
}

// Answers -1 when the shell index names no live shell. Otherwise it answers whatever
// ListItemIndexW gives for the item.
int32_t WHL_GetListItemIndexW_2(uint32_t shell, const char* secname, const char* fldname, const char16_t* item) {
    ThreadLock lock;
    const LanguageShell* found = ShellAt(shell);
    return found ? ListItemIndexW(*found, Name(secname), Name(fldname), TextFromUtf16(item)) : -1;
}

int32_t WHL_GetListItemIndexW(const char* secname, const char* fldname, const char16_t* item) {
    ThreadLock lock;
    return WHL_GetListItemIndexW_2(ActiveShellIndex(), secname, fldname, item);
}

int32_t WHL_GetListItemIndex_2(uint32_t shell, const char* secname, const char* fldname, const char* item) {
    ThreadLock lock;
    const LanguageShell* found = ShellAt(shell);
    // The narrow item goes through TextFromAnsi before the search, so both forms search with the
    // same text type.
    return found ? ListItemIndexW(*found, Name(secname), Name(fldname), TextFromAnsi(item)) : -1;
}

int32_t WHL_GetListItemIndex(const char* secname, const char* fldname, const char* item) {
    ThreadLock lock;
    return WHL_GetListItemIndex_2(ActiveShellIndex(), secname, fldname, item);
}

// Unlike the other exports, the section is given by its number rather than its name. A bad shell
// index answers -1.
int32_t WHL_GetListItemCount_2(uint32_t shell, uint32_t section, const char* fldname) {
    ThreadLock lock;
    const LanguageShell* found = ShellAt(shell);
    return found ? ListItemCount(*found, section, Name(fldname)) : -1;
}

int32_t WHL_GetListItemCount(uint32_t section, const char* fldname) {
    ThreadLock lock;
    return WHL_GetListItemCount_2(ActiveShellIndex(), section, fldname);
}
