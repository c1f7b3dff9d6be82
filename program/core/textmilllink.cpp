// Binding of the string-conversion library and the wrappers that hand it caller-sized buffers.
#include "textmilllink.h"

#include "exception.h"
#include "sharedlibrary.h"
#include "textmillexports.h"

#include <limits>

namespace TextMillLink {
#define TEXTMILL_DEFINE_POINTER(Name, Type) Type* Name = nullptr;
TEXTMILL_EXPORTS(TEXTMILL_DEFINE_POINTER)
#undef TEXTMILL_DEFINE_POINTER
} // namespace TextMillLink

using namespace TextMillLink;

namespace {

TSharedLibrary Library;

int32_t BufferSize(qsizetype inputLength, int charactersPerInput) {
    const qint64 size = qint64(inputLength) * charactersPerInput + 1;
    if (size > std::numeric_limits<int32_t>::max())
        throw Exception(QStringLiteral("The text is too long to convert."));
    return static_cast<int32_t>(size);
}

void RequireBound() {
    if (!Library.Loaded())
        throw Exception(QStringLiteral("The string-conversion library is not loaded."));
}

// A zero-filled result of the given size; the library writes into it through the pointer variable.
template <typename Result> Result ZeroFilled(int32_t size) {
    return Result(size, typename Result::value_type(0));
}

void CutAtNul(QString& text) {
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
}

void CutAtNul(QByteArray& text) {
    const qsizetype nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
}

const char16_t* Utf16(const QString& text) {
    return reinterpret_cast<const char16_t*>(text.utf16());
}

// UTF-16 in, UTF-16 out, through a buffer of (input length x charactersPerInput + 1) characters.
template <typename... Extra>
QString FilterText(void (*function)(const char16_t*, char16_t**, int32_t, Extra...), QStringView text,
                   int charactersPerInput, Extra... extra) {
    if (text.isEmpty())
        return {};
    RequireBound();
    const QString input = text.toString(); // zero-terminated
    QString result = ZeroFilled<QString>(BufferSize(input.size(), charactersPerInput));
    char16_t* buffer = reinterpret_cast<char16_t*>(result.data());
    function(Utf16(input), &buffer, static_cast<int32_t>(result.size()), extra...);
    CutAtNul(result);
    return result;
}

void ClearPointers() {
#define TEXTMILL_CLEAR(Name, Type) Name = nullptr;
    TEXTMILL_EXPORTS(TEXTMILL_CLEAR)
#undef TEXTMILL_CLEAR
}

bool ResolvePointers() {
    bool complete = true;
#define TEXTMILL_RESOLVE(Name, Type) complete = Library.Resolve(#Name, Name) && complete;
    TEXTMILL_EXPORTS(TEXTMILL_RESOLVE)
#undef TEXTMILL_RESOLVE
    return complete;
}

} // namespace

void InitTextMill(const QString& path) {
    const QString failure = QStringLiteral("Cannot initialize libtextmill.so");
    BindLibrary(Library, path, failure, failure, ResolvePointers, ClearPointers);
}

void FreeTextMill() {
    ClearPointers();
    Library.Unload();
}

bool TextMillBound() {
    return Library.Loaded();
}

QString UTF8ToUnicode_2(QByteArrayView utf8) {
    if (utf8.isEmpty())
        return {};
    RequireBound();
    const QByteArray input = utf8.toByteArray(); // zero-terminated
    QString result = ZeroFilled<QString>(BufferSize(input.size(), 1));
    char16_t* buffer = reinterpret_cast<char16_t*>(result.data());
    TextMill_UTF8ToUnicode(input.constData(), &buffer, static_cast<int32_t>(result.size()));
    CutAtNul(result);
    return result;
}

QByteArray UnicodeToUTF8_2(QStringView text) {
    if (text.isEmpty())
        return {};
    RequireBound();
    const QString input = text.toString();
    QByteArray result = ZeroFilled<QByteArray>(BufferSize(input.size(), 6));
    char* buffer = result.data();
    TextMill_UnicodeToUTF8(Utf16(input), &buffer, static_cast<int32_t>(result.size()));
    CutAtNul(result);
    return result;
}

QString FilterEntitiesOut_2(QStringView text) {
    return FilterText(TextMill_FilterEntitiesOut, text, 1);
}

QString FilterEntitiesIn_2(QStringView text, uint8_t EntTypes) {
    return FilterText<uint8_t>(TextMill_FilterEntitiesIn, text, 8, EntTypes);
}
