// Binding of the translation library and the wrappers that fetch its texts into 8192-character buffers.
#include "wordhalllink.h"

#include "sharedlibrary.h"

#include <algorithm>
#include <vector>

namespace WordhallLink {
// Storage for the pointers the header declares extern. Each starts null, and Fetch answers a null
// pointer with the empty text.
#define WHL_DEFINE_POINTER(name) TWHL_##name WHL_##name = nullptr;
WHL_EXPORT_LIST(WHL_DEFINE_POINTER)
#undef WHL_DEFINE_POINTER
} // namespace WordhallLink

namespace {

// Built on first use inside the function, so the binding exists whenever InitWordhallLink,
// FreeWordhallLink or WordhallBound first reach it, whatever the order of static initialisation.
// The lambda registers each export's name with its pointer variable.
TLibraryBinding& Binding() {
    static TLibraryBinding binding = [] {
        TLibraryBinding exports;
// #name makes the list entry a string literal, and adjacent literals join, so SetAppObject gives
// "WHL_SetAppObject".
#define WHL_ADD(name) exports.Add("WHL_" #name, WordhallLink::WHL_##name);
        WHL_EXPORT_LIST(WHL_ADD)
#undef WHL_ADD
        return exports;
    }();
    return binding;
}

// Characters of every text buffer, the terminator included; the library cuts longer texts.
constexpr uint32_t BufferSize = 8192;

// The arguments as the library takes them: the first Count entries, an empty one as a null pointer. The
// pointers point into the caller's strings, which outlive the call.
std::vector<const char*> ArgPointers(const TWhlArgsA& Args, int Count) {
    std::vector<const char*> pointers;
    // Count is clamped to 0..9, the array's size: a negative count passes no arguments, and Count
    // 12 passes Items[0] to Items[8].
    for (int i = 0; i < std::clamp(Count, 0, int(Args.Items.size())); ++i)
        pointers.push_back(Args.Items[i].isEmpty() ? nullptr : Args.Items[i].constData());
    return pointers;
}

// The wide form passes QString's UTF-16 units as char16_t; an empty string again goes as a null
// pointer, so an empty and a null QString look alike to the library.
std::vector<const char16_t*> ArgPointers(const TWhlArgsW& Args, int Count) {
    std::vector<const char16_t*> pointers;
    for (int i = 0; i < std::clamp(Count, 0, int(Args.Items.size())); ++i)
        pointers.push_back(Args.Items[i].isEmpty() ? nullptr
                                                   : reinterpret_cast<const char16_t*>(Args.Items[i].utf16()));
    return pointers;
}

// A zero-filled buffer the export writes into, and the text it holds up to its first NUL.
template <typename Text> class ResultBuffer {
public:
    // Starts as BufferSize zeros, so an export that writes nothing gives the empty text, and a
    // shorter text is always followed by a NUL.
    ResultBuffer() : FText(BufferSize, typename Text::value_type(0)) {}
    // For QString the storage is handed over as char16_t, which has QChar's size; the non-const
    // data() detaches, so the export writes into this buffer alone.
    auto Data() {
        if constexpr (std::is_same_v<Text, QString>)
            return reinterpret_cast<char16_t*>(FText.data());
        else
            return FText.data();
    }
    // Example: an export writing "abc" leaves 8189 zeros after it, indexOf finds 3, and the result
    // is the three characters. If no NUL is found, all 8192 units are kept. The text is moved out,
    // so Take serves once per buffer.
    Text Take() {
        const qsizetype nul = FText.indexOf(typename Text::value_type(0));
        if (nul >= 0)
            FText.truncate(nul);
        return std::move(FText);
    }

private:
    Text FText;
};

// Calls the export when it is bound, with the buffer and its size appended to the given arguments.
template <typename Text, typename Function, typename... Arguments>
Text Fetch(Function* function, Arguments... arguments) {
    // A null pointer gives a default-constructed text without allocating a buffer.
    if (!function)
        return {};
    ResultBuffer<Text> buffer;
    // The same 8192 goes with both buffer types, since each holds that many of its own units, so a
    // UTF-16 buffer takes twice the bytes.
    function(arguments..., buffer.Data(), BufferSize);
    return buffer.Take();
}

// Section and key texts, with arguments; the shell-indexed exports take the shell first.
template <typename Text, typename Args, typename Function, typename... Leading>
Text FetchWithArgs(Function* function, const Args& args, int count, Leading... leading) {
    // The vector lives until Fetch returns, so the pointer array stays valid through the export
    // call. With no arguments the export gets a null array and a count of 0, not the data pointer
    // of an empty vector.
    const auto pointers = ArgPointers(args, count);
    return Fetch<Text>(function, leading..., pointers.empty() ? nullptr : pointers.data(),
                       static_cast<uint32_t>(pointers.size()));
}

// Every byte up to 32 (space) counts, the control characters included. The cast keeps bytes above
// 127, which a signed char would make negative, from counting, so UTF-8 bytes at the ends survive.
bool IsBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

QByteArray TrimmedName(QByteArray name) {
    const auto first = std::find_if_not(name.cbegin(), name.cend(), IsBlankOrControl);
    const auto last = std::find_if_not(name.crbegin(), name.crend(), IsBlankOrControl).base();
    // base() turns the reverse position into the one just after the last kept byte. Example: "
    // ab\t" gives first at 1 and last at 3, so "ab". For an all-blank name, first ends at or past
    // last, which gives the empty name.
    return first < last ? QByteArray(first, last - first) : QByteArray();
}

} // namespace

// Bind takes two failure texts; both are this message, so every kind of failure reports the same
// text.
void InitWordhallLink(const QString& path) {
    const QString failure = QStringLiteral("Cannot initialize libwordhall.so.");
    Binding().Bind(path, failure, failure);
}

void FreeWordhallLink() {
    Binding().Unbind();
}

bool WordhallBound() {
    return Binding().Bound();
}

// Unset slots stay empty and so would reach the library as null pointers. How many it reads is the
// Count passed with the list, not the number filled in.
TWhlArgsA WHL_StrArgsA(const QByteArray& A1, const QByteArray& A2, const QByteArray& A3, const QByteArray& A4,
                       const QByteArray& A5, const QByteArray& A6, const QByteArray& A7, const QByteArray& A8,
                       const QByteArray& A9) {
    return {{A1, A2, A3, A4, A5, A6, A7, A8, A9}};
}

TWhlArgsW WHL_StrArgsW(const QString& A1, const QString& A2, const QString& A3, const QString& A4, const QString& A5,
                       const QString& A6, const QString& A7, const QString& A8, const QString& A9) {
    return {{A1, A2, A3, A4, A5, A6, A7, A8, A9}};
}

// By section and key, active shell.

QByteArray WHL_LngStr(const QByteArray& Section, const QByteArray& Key) {
    // Zero arguments: the export gets a null array and a count of 0.
    return WHL_LngStr(Section, Key, TWhlArgsA{}, 0);
}

QByteArray WHL_LngStr(const QByteArray& Section, const QByteArray& Key, const QByteArray& Arg) {
    // Count 1 passes only Arg; the eight empty slots are left out.
    return WHL_LngStr(Section, Key, WHL_StrArgsA(Arg), 1);
}

QByteArray WHL_LngStr(const QByteArray& Section, const QByteArray& Key, const TWhlArgsA& Args, int Count) {
    // Section and key go as NUL-terminated 8-bit names. constData of an empty QByteArray still
    // points at a terminator, so an empty name reaches the export as "" rather than null.
    return FetchWithArgs<QByteArray>(WHL_GetString, Args, Count, Section.constData(), Key.constData());
}

QString WHL_LngStrW(const QByteArray& Section, const QByteArray& Key) {
    return WHL_LngStrW(Section, Key, TWhlArgsW{}, 0);
}

QString WHL_LngStrW(const QByteArray& Section, const QByteArray& Key, const QString& Arg) {
    return WHL_LngStrW(Section, Key, WHL_StrArgsW(Arg), 1);
}

QString WHL_LngStrW(const QByteArray& Section, const QByteArray& Key, const TWhlArgsW& Args, int Count) {
    // Only the text is wide; section and key stay 8-bit names here too.
    return FetchWithArgs<QString>(WHL_GetStringW, Args, Count, Section.constData(), Key.constData());
}

// By section and key, given shell.

QByteArray WHL_LngStr_2(uint32_t Shell, const QByteArray& Section, const QByteArray& Key) {
    return WHL_LngStr_2(Shell, Section, Key, TWhlArgsA{}, 0);
}

QByteArray WHL_LngStr_2(uint32_t Shell, const QByteArray& Section, const QByteArray& Key, const QByteArray& Arg) {
    return WHL_LngStr_2(Shell, Section, Key, WHL_StrArgsA(Arg), 1);
}

QByteArray WHL_LngStr_2(uint32_t Shell, const QByteArray& Section, const QByteArray& Key, const TWhlArgsA& Args,
                        int Count) {
    // The shell leads. Example: the call becomes WHL_GetString_2(Shell, section, key, array,
    // count, buffer, 8192).
    return FetchWithArgs<QByteArray>(WHL_GetString_2, Args, Count, Shell, Section.constData(), Key.constData());
}

QString WHL_LngStrW_2(uint32_t Shell, const QByteArray& Section, const QByteArray& Key) {
    return WHL_LngStrW_2(Shell, Section, Key, TWhlArgsW{}, 0);
}

QString WHL_LngStrW_2(uint32_t Shell, const QByteArray& Section, const QByteArray& Key, const QString& Arg) {
    return WHL_LngStrW_2(Shell, Section, Key, WHL_StrArgsW(Arg), 1);
}

QString WHL_LngStrW_2(uint32_t Shell, const QByteArray& Section, const QByteArray& Key, const TWhlArgsW& Args,
                      int Count) {
    return FetchWithArgs<QString>(WHL_GetStringW_2, Args, Count, Shell, Section.constData(), Key.constData());
}

// By string id, active shell.

QByteArray WHL_LngStr(int32_t ResId) {
    return WHL_LngStr(ResId, TWhlArgsA{}, 0);
}

QByteArray WHL_LngStr(int32_t ResId, const QByteArray& Arg) {
    return WHL_LngStr(ResId, WHL_StrArgsA(Arg), 1);
}

QByteArray WHL_LngStr(int32_t ResId, const TWhlArgsA& Args, int Count) {
    // The id is the only leading argument before the argument array.
    return FetchWithArgs<QByteArray>(WHL_GetStringRes, Args, Count, ResId);
}

QString WHL_LngStrW(int32_t ResId) {
    return WHL_LngStrW(ResId, TWhlArgsW{}, 0);
}

QString WHL_LngStrW(int32_t ResId, const QString& Arg) {
    return WHL_LngStrW(ResId, WHL_StrArgsW(Arg), 1);
}

QString WHL_LngStrW(int32_t ResId, const TWhlArgsW& Args, int Count) {
    return FetchWithArgs<QString>(WHL_GetStringResW, Args, Count, ResId);
}

// By string id, given shell.

QByteArray WHL_LngStr_2(uint32_t Shell, int32_t ResId) {
    return WHL_LngStr_2(Shell, ResId, TWhlArgsA{}, 0);
}

QByteArray WHL_LngStr_2(uint32_t Shell, int32_t ResId, const QByteArray& Arg) {
    return WHL_LngStr_2(Shell, ResId, WHL_StrArgsA(Arg), 1);
}

QByteArray WHL_LngStr_2(uint32_t Shell, int32_t ResId, const TWhlArgsA& Args, int Count) {
    // The shell precedes the id, as for the section-and-key forms.
    return FetchWithArgs<QByteArray>(WHL_GetStringRes_2, Args, Count, Shell, ResId);
}

QString WHL_LngStrW_2(uint32_t Shell, int32_t ResId) {
    return WHL_LngStrW_2(Shell, ResId, TWhlArgsW{}, 0);
}

QString WHL_LngStrW_2(uint32_t Shell, int32_t ResId, const QString& Arg) {
    return WHL_LngStrW_2(Shell, ResId, WHL_StrArgsW(Arg), 1);
}

QString WHL_LngStrW_2(uint32_t Shell, int32_t ResId, const TWhlArgsW& Args, int Count) {
    return FetchWithArgs<QString>(WHL_GetStringResW_2, Args, Count, Shell, ResId);
}

// Names, values and list items.

QByteArray WHL_GetSectionName2(uint32_t Section) {
    // Only names are trimmed; values and list items keep their blanks.
    return TrimmedName(Fetch<QByteArray>(WHL_GetSectionName, Section));
}

QByteArray WHL_GetValueName2(uint32_t Section, uint32_t Value) {
    return TrimmedName(Fetch<QByteArray>(WHL_GetValueName, Section, Value));
}

QByteArray WHL_GetValue2(uint32_t Section, uint32_t Value) {
    // Passes section and value positions, then the buffer; no argument array is involved.
    return Fetch<QByteArray>(WHL_GetValue, Section, Value);
}

QString WHL_GetValueW2(uint32_t Section, uint32_t Value) {
    return Fetch<QString>(WHL_GetValueW, Section, Value);
}

QByteArray WHL_GetListItem2(const QByteArray& Section, const QByteArray& Key, uint32_t Index) {
    // The list forms take section, key and index but no argument array.
    return Fetch<QByteArray>(WHL_GetListItem, Section.constData(), Key.constData(), Index);
}

QString WHL_GetListItemW2(const QByteArray& Section, const QByteArray& Key, uint32_t Index) {
    return Fetch<QString>(WHL_GetListItemW, Section.constData(), Key.constData(), Index);
}

QByteArray WHL_GetListItem2(uint32_t Shell, const QByteArray& Section, const QByteArray& Key, uint32_t Index) {
    // The shell comes first, before section, key and index.
    return Fetch<QByteArray>(WHL_GetListItem_2, Shell, Section.constData(), Key.constData(), Index);
}

QString WHL_GetListItemW2(uint32_t Shell, const QByteArray& Section, const QByteArray& Key, uint32_t Index) {
    return Fetch<QString>(WHL_GetListItemW_2, Shell, Section.constData(), Key.constData(), Index);
}
