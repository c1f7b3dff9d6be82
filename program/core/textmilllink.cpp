// Binding of the string-conversion library and the wrappers that hand it caller-sized buffers.
#include "textmilllink.h"

#include "exception.h"
#include "sharedlibrary.h"
#include "textmillexports.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace TextMillLink {
// These are the only definitions of the declared pointers, and all of them stay null until
// InitTextMill succeeds.
#define TEXTMILL_DEFINE_POINTER(Name, Type) Type* Name = nullptr;
TEXTMILL_EXPORTS(TEXTMILL_DEFINE_POINTER)
#undef TEXTMILL_DEFINE_POINTER
} // namespace TextMillLink

using namespace TextMillLink;

namespace {

// This is the same one-time registration as the image binding, built from TEXTMILL_EXPORTS.
TLibraryBinding& Binding() {
    static TLibraryBinding binding = [] {
        TLibraryBinding exports;
#define TEXTMILL_ADD(Name, Type) exports.Add(#Name, Name);
        TEXTMILL_EXPORTS(TEXTMILL_ADD)
#undef TEXTMILL_ADD
        return exports;
    }();
    return binding;
}

int32_t BufferSize(qsizetype inputLength, int charactersPerInput) {
    // The product is computed in 64 bits so it cannot wrap, and the +1 leaves room for the
    // terminator. For example, 100 characters at 6 per input give 601.
    const qint64 size = qint64(inputLength) * charactersPerInput + 1;
    if (size > std::numeric_limits<int32_t>::max())
        throw Exception(QStringLiteral("The text is too long to convert."));
    return static_cast<int32_t>(size);
}

void RequireBound() {
    // Throwing here stops a wrapper from calling through a null pointer while the library is
    // unbound.
    if (!Binding().Bound())
        throw Exception(QStringLiteral("The string-conversion library is not loaded."));
}

// A zero-filled result of the given size; the library writes into it through the pointer variable.
template <typename Result> Result ZeroFilled(int32_t size) {
    // Because the buffer starts zero-filled, whatever the library leaves unwritten stays NUL, and
    // CutAtNul then drops it.
    return Result(size, typename Result::value_type(0));
}

void CutAtNul(QString& text) {
    // The text is cut at the first NUL. Without a NUL, it is kept whole.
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
    // utf16() is zero-terminated. The pointer is valid only while the text lives unchanged.
    return reinterpret_cast<const char16_t*>(text.utf16());
}

// UTF-16 in, UTF-16 out, through a buffer of (input length x charactersPerInput + 1) characters.
template <typename... Extra>
QString FilterText(void (*function)(const char16_t*, char16_t**, int32_t, Extra...), QStringView text,
                   int charactersPerInput, Extra... extra) {
    // Empty input returns before RequireBound, so an empty text converts even while the library is
    // unbound.
    if (text.isEmpty())
        return {};
    RequireBound();
    const QString input = text.toString(); // zero-terminated
    // For example, FilterEntitiesIn on 10 characters gets 10*8+1 = 81 characters of room.
    QString result = ZeroFilled<QString>(BufferSize(input.size(), charactersPerInput));
    char16_t* buffer = reinterpret_cast<char16_t*>(result.data());
    // The library receives the address of the buffer pointer, and a size counted in characters
    // that includes the terminator.
    function(Utf16(input), &buffer, static_cast<int32_t>(result.size()), extra...);
    CutAtNul(result);
    return result;
}

// The text the library allocated for an output it sized itself, copied and released.
QString TakeLibraryText(char16_t* output) {
    const QString text = output ? QString::fromUtf16(output) : QString();
    TextMill_FreeMemory(output);
    return text;
}

QByteArray TakeLibraryText(char* output) {
    const QByteArray text(output); // a null output gives the empty text
    TextMill_FreeMemory(output);
    return text;
}

// Calls a conversion that sizes its output itself: a null buffer of size 0 goes in, the library's text comes out.
template <typename Char, typename Function, typename... Arguments>
auto ConvertUnsized(Function* function, Arguments... arguments) {
    RequireBound();
    Char* output = nullptr;
    // The null pointer and size 0 ask the library to allocate the output itself. TakeLibraryText
    // then copies the text and hands the memory back to TextMill_FreeMemory.
    function(arguments..., &output, 0);
    return TakeLibraryText(output);
}

} // namespace

void InitTextMill(const QString& path) {
    const QString failure = QStringLiteral("Cannot initialize libtextmill.so");
    // Both failures raise the same message, so a caller cannot tell a load failure from a missing
    // export.
    Binding().Bind(path, failure, failure);
}

void FreeTextMill() {
    Binding().Unbind();
}

bool TextMillBound() {
    return Binding().Bound();
}

QString UTF8ToUnicode_2(QByteArrayView utf8) {
    if (utf8.isEmpty())
        return {};
    RequireBound();
    const QByteArray input = utf8.toByteArray(); // zero-terminated
    // One UTF-16 unit per input byte, plus the terminator, is enough, because UTF-8 never needs
    // more UTF-16 units than bytes.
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
    // This allows 6 bytes per UTF-16 unit. For example, 10 units give 61 bytes.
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
    // The library may write up to 8 characters per input character into this buffer.
    return FilterText<uint8_t>(TextMill_FilterEntitiesIn, text, 8, EntTypes);
}

uint8_t CharsetToCode(const QByteArray& Charset) {
    RequireBound();
    return TextMill_CharsetToCode(Charset.constData());
}

uint8_t FindCharset(const QByteArray& Text) {
    RequireBound();
    return TextMill_FindCharset(Text.constData());
}

QByteArray CodeToCharset(uint8_t Code) {
    RequireBound();
    // The library gets a fixed 256-byte buffer, and surrounding whitespace is trimmed from the
    // name it writes.
    QByteArray result = ZeroFilled<QByteArray>(256);
    char* buffer = result.data();
    TextMill_CodeToCharset(Code, &buffer, static_cast<int32_t>(result.size()));
    CutAtNul(result);
    return result.trimmed();
}

QString AsciiToUnicode(const QByteArray& Text) {
    return ConvertUnsized<char16_t>(TextMill_AsciiToUnicode, Text.constData());
}

QString ConvertToUnicode(const QByteArray& Text, uint8_t Encoding) {
    return ConvertUnsized<char16_t>(TextMill_ConvertToUnicode, Text.constData(), Encoding);
}

QByteArray UnicodeToAscii(const QString& Text) {
    return ConvertUnsized<char>(TextMill_UnicodeToAscii, Utf16(Text));
}

QByteArray ConvertFromUnicode(const QString& Text, uint8_t Encoding, bool& Success) {
    RequireBound();
    char* output = nullptr;
    // The output is taken and freed even when Success is false.
    Success = TextMill_ConvertFromUnicode(Utf16(Text), Encoding, &output, 0);
    return TakeLibraryText(output);
}

QByteArray CSVEncodeValues(const QByteArrayList& Values, char Separator) {
    std::vector<const char*> values;
    // The vector holds pointers into Values, so Values has to outlive the call.
    for (const QByteArray& value : Values)
        values.push_back(value.constData());
    return ConvertUnsized<char>(TextMill_CSVEncodeValues, values.data(), static_cast<int32_t>(values.size()),
                                Separator);
}

void CSVDecodeValues(const QByteArrayList& Input, int32_t& Position, char Separator, QByteArrayList& Output) {
    RequireBound();
    Output.clear();
    // The rows are joined with CRLF before decoding. Position is passed by address, so the library
    // can move it.
    const QByteArray text = Input.join("\r\n");
    char** values = nullptr;
    const int32_t count = TextMill_CSVDecodeValues(text.constData(), &Position, Separator, &values);
    for (int32_t i = 0; values && i < count; ++i)
        Output.append(TakeLibraryText(values[i]));
    TextMill_FreeMemory(values);
}

QByteArray EncodeHttpPost(const QByteArray& Text) {
    return ConvertUnsized<char>(TextMill_EncodeHttpPost, Text.constData());
}

QByteArray TextMill_Base64Encode_2(const QByteArray& Data) {
    RequireBound();
    // The library takes the size as int32_t, so larger data is rejected before the cast.
    if (Data.size() > std::numeric_limits<int32_t>::max())
        throw Exception(QStringLiteral("The data is too long to convert."));
    const int32_t size = TextMill_GetBase64EncodeOutputSize(static_cast<int32_t>(Data.size()));
    if (size <= 0)
        return {};
    QByteArray result = ZeroFilled<QByteArray>(size);
    char* buffer = result.data();
    TextMill_Base64Encode(reinterpret_cast<const uint8_t*>(Data.constData()), static_cast<int32_t>(Data.size()),
                          &buffer, size);
    CutAtNul(result);
    return result;
}

QByteArray TextMill_Base64Decode_2(const QByteArray& Text) {
    RequireBound();
    // The buffer has as many bytes as the text has characters, since Base64 decodes to fewer bytes
    // than characters. BufferSize still rejects an over-long text.
    QByteArray result = ZeroFilled<QByteArray>(BufferSize(Text.size(), 1) - 1);
    uint8_t* buffer = reinterpret_cast<uint8_t*>(result.data());
    const int32_t written = TextMill_Base64Decode(Text.constData(), &buffer, static_cast<int32_t>(result.size()));
    if (written <= 0)
        return {};
    // The reported count is capped at the buffer size. The result is not cut at NUL, because
    // decoded bytes may contain zeros.
    result.truncate(std::min<qsizetype>(written, result.size()));
    return result;
}
