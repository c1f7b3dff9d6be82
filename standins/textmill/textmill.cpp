// Stand-in of the string-conversion library: UTF-8 <-> UTF-16 and HTML entities, each written into a
// buffer the caller sized, never past its end and never splitting a character.
#include "textmill.h"

#include "entities.h"

#include <QString>
#include <cstdlib>
#include <cstring>
#include <string_view>

// extern "C" keeps the names unmangled and default visibility exports them even from a library
// built with hidden symbols.
#define TEXTMILL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Collects output into the caller's buffer; a piece that does not fit whole is dropped, together with
// everything after it, so the result is always a prefix of whole characters followed by the terminator.
template <typename Char> class BoundedOutput {
public:
    // One unit of the caller's size is held back for the terminator, so 10 units leave a capacity
    // of 9. With a null buffer pointer or a size of 0 or less, nothing is written, not even the
    // terminator.
    BoundedOutput(Char** output, int32_t size)
        : FBuffer(output != nullptr && size > 0 ? *output : nullptr), FCapacity(FBuffer ? size - 1 : 0) {}
    // Runs on every return path, so the caller always gets a terminated string. Even early returns
    // and the stubs below leave an empty string.
    ~BoundedOutput() {
        if (FBuffer)
            FBuffer[FLength] = 0;
    }
    bool Append(std::basic_string_view<Char> piece) {
        // FFull stays set after the first piece that does not fit, so a shorter piece later cannot
        // be appended after a gap. FLength never exceeds FCapacity, so the difference is never
        // negative.
        if (FFull || piece.size() > static_cast<size_t>(FCapacity - FLength)) {
            FFull = true;
            return false;
        }
        std::memcpy(FBuffer + FLength, piece.data(), piece.size() * sizeof(Char));
        FLength += static_cast<int32_t>(piece.size());
        return true;
    }
    bool Valid() const { return FBuffer != nullptr; }

private:
    Char* FBuffer;
    int32_t FCapacity;
    int32_t FLength = 0;
    bool FFull = false;
};

std::u16string_view View(const char16_t* text) {
    return text ? std::u16string_view(text) : std::u16string_view();
}

// UTF-16 code units of one code point (invalid ones become U+FFFD).
std::u16string_view EncodeCodePoint(char32_t code, char16_t (&units)[2]) {
    // Lone surrogates, values past U+10FFFF and 0 would not encode as a valid character, so they
    // become U+FFFD.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = 0xFFFD;
    if (code < 0x10000) {
        units[0] = static_cast<char16_t>(code);
        return {units, 1};
    }
    // Example: U+1F600 minus 0x10000 is 0xF600. Its top ten bits, 0x3D, give D83D and its low ten
    // bits, 0x200, give DE00.
    code -= 0x10000;
    units[0] = static_cast<char16_t>(0xD800 + (code >> 10));
    units[1] = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    return {units, 2};
}

// Whether the two code units starting at i form a surrogate pair.
bool IsPairAt(std::u16string_view text, size_t i) {
    // Only a high unit followed by a low unit counts. A lone surrogate is treated as a single unit
    // by the callers.
    return i + 1 < text.size() && QChar::isHighSurrogate(text[i]) && QChar::isLowSurrogate(text[i + 1]);
}

std::string_view EncodeUtf8(char32_t code, char (&bytes)[4]) {
    if (code < 0x80) {
        bytes[0] = static_cast<char>(code);
        return {bytes, 1};
    }
    if (code < 0x800) {
        // Example: U+00E9 gives 0xC0|3 = C3 and 0x80|0x29 = A9.
        bytes[0] = static_cast<char>(0xC0 | (code >> 6));
        bytes[1] = static_cast<char>(0x80 | (code & 0x3F));
        return {bytes, 2};
    }
    if (code < 0x10000) {
        bytes[0] = static_cast<char>(0xE0 | (code >> 12));
        bytes[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | (code & 0x3F));
        return {bytes, 3};
    }
    bytes[0] = static_cast<char>(0xF0 | (code >> 18));
    bytes[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    bytes[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    bytes[3] = static_cast<char>(0x80 | (code & 0x3F));
    return {bytes, 4};
}

bool IsAsciiDigit(char16_t c, int base) {
    if (c >= u'0' && c <= u'9')
        return true;
    return base == 16 && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
}

int DigitValue(char16_t c) {
    if (c <= u'9')
        return c - u'0';
    // OR-ing 0x20 folds 'A'-'F' onto 'a'-'f'. Callers have already checked the digit with
    // IsAsciiDigit.
    return (c | 0x20) - u'a' + 10;
}

bool IsAsciiAlnum(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Decodes the entity whose '&' stands at text[start]. On success returns the code point and sets length to the
// number of code units the entity takes, ';' included; otherwise returns 0.
char32_t DecodeEntity(std::u16string_view text, size_t start, size_t& length) {
    size_t i = start + 1;
    char32_t code = 0;
    if (i < text.size() && text[i] == u'#') {
        ++i;
        int base = 10;
        if (i < text.size() && (text[i] == u'x' || text[i] == u'X')) {
            base = 16;
            ++i;
        }
        const size_t digitsStart = i;
        bool tooLarge = false;
        for (; i < text.size() && IsAsciiDigit(text[i], base); ++i) {
            code = code * base + DigitValue(text[i]);
            if (code > 0x10FFFF) {
                tooLarge = true;
                // Capping at 0x110000 keeps code * 16 + 15 well inside 32 bits however many digits
                // follow.
                code = 0x110000; // keeps the product bounded; anything past the range is invalid anyway
            }
        }
        // No digits or no closing ';' means the text is not an entity. Returning 0 makes the
        // caller copy the '&' as it stands.
        if (i == digitsStart || i >= text.size() || text[i] != u';')
            return 0;
        // Example: "&#0;" and "&#x110000;" both decode to U+FFFD, while "&#x41;" gives 0x41 with a
        // length of 6.
        if (tooLarge || code == 0)
            code = 0xFFFD;
    } else {
        const size_t nameStart = i;
        // The scan stops after 16 characters. A longer name then fails the ';' test below and is
        // left undecoded.
        while (i < text.size() && IsAsciiAlnum(text[i]) && i - nameStart < 16)
            ++i;
        if (i == nameStart || i >= text.size() || text[i] != u';')
            return 0;
        code = textmill::NamedEntity(text.substr(nameStart, i - nameStart));
        if (code == 0)
            return 0;
    }
    // The length covers '&' through ';'. The caller skips the whole entity by it.
    length = i + 1 - start;
    return code;
}

} // namespace

TEXTMILL_EXPORT void TextMill_UTF8ToUnicode(const char* Input, char16_t** Output, int32_t OutputSize) {
    BoundedOutput<char16_t> out(Output, OutputSize);
    // Valid is checked first, so a null Input still leaves an empty terminated string.
    if (!out.Valid() || Input == nullptr)
        return;
    // QString::fromUtf8 turns invalid byte sequences into replacement characters, so the loop only
    // sees well-formed UTF-16 apart from what the input spelled out.
    const QString text = QString::fromUtf8(Input, static_cast<qsizetype>(std::strlen(Input)));
    const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
    for (size_t i = 0; i < units.size();) {
        // A surrogate pair is appended as one piece, so truncation never leaves half a pair
        // behind.
        const size_t length = IsPairAt(units, i) ? 2 : 1;
        if (!out.Append(units.substr(i, length)))
            break;
        i += length;
    }
}

TEXTMILL_EXPORT void TextMill_UnicodeToUTF8(const char16_t* Input, char** Output, int32_t OutputSize) {
    BoundedOutput<char> out(Output, OutputSize);
    if (!out.Valid())
        return;
    const std::u16string_view input = View(Input);
    for (size_t i = 0; i < input.size();) {
        char32_t code = input[i];
        size_t length = 1;
        if (IsPairAt(input, i)) {
            code = QChar::surrogateToUcs4(input[i], input[i + 1]);
            length = 2;
        } else if (QChar::isSurrogate(input[i])) {
            code = 0xFFFD;
        }
        char bytes[4];
        // Each character's bytes go in as one piece: a three-byte character with only two bytes of
        // room is dropped whole.
        if (!out.Append(EncodeUtf8(code, bytes)))
            break;
        i += length;
    }
}

TEXTMILL_EXPORT void TextMill_FilterEntitiesOut(const char16_t* Input, char16_t** Output, int32_t OutputSize) {
    BoundedOutput<char16_t> out(Output, OutputSize);
    if (!out.Valid())
        return;
    const std::u16string_view input = View(Input);
    for (size_t i = 0; i < input.size();) {
        size_t length = 1;
        char16_t units[2];
        // The default piece is one character as it stands. An '&' is never a surrogate, so for it
        // the piece is a single unit.
        std::u16string_view piece = input.substr(i, IsPairAt(input, i) ? 2 : 1);
        if (input[i] == u'&') {
            // On failure length stays 1, so the '&' is copied and the scan resumes right after it.
            if (const char32_t code = DecodeEntity(input, i, length))
                piece = EncodeCodePoint(code, units);
        } else {
            length = piece.size();
        }
        if (!out.Append(piece))
            break;
        i += length;
    }
}

TEXTMILL_EXPORT void TextMill_FilterEntitiesIn(const char16_t* Input, char16_t** Output, int32_t OutputSize,
                                               uint8_t /*EntTypes*/) {
    BoundedOutput<char16_t> out(Output, OutputSize);
    if (!out.Valid())
        return;
    const std::u16string_view input = View(Input);
    for (size_t i = 0; i < input.size();) {
        // Only the five ASCII markup characters are replaced. Everything else, surrogate pairs
        // included, is copied one whole character at a time.
        std::u16string_view piece = input.substr(i, IsPairAt(input, i) ? 2 : 1);
        switch (input[i]) {
        case u'&':
            piece = u"&amp;";
            break;
        case u'<':
            piece = u"&lt;";
            break;
        case u'>':
            piece = u"&gt;";
            break;
        case u'"':
            piece = u"&quot;";
            break;
        case u'\'':
            // The apostrophe is written in numeric form, which TextMill_FilterEntitiesOut decodes
            // as well.
            piece = u"&#39;";
            break;
        default:
            break;
        }
        const size_t consumed = piece[0] == u'&' ? 1 : piece.size(); // an entity stands for one character
        if (!out.Append(piece))
            break;
        // Advances by input units, not by the length of the replacement written.
        i += consumed;
    }
}

// Exports nobody calls: they exist so that the full set binds, and report failure.

TEXTMILL_EXPORT uint8_t TextMill_CharsetToCode(const char*) {
    // 0 is the failure answer of the stubs that return a code or a count.
    return 0;
}

TEXTMILL_EXPORT void TextMill_CodeToCharset(uint8_t, char** Output, int32_t OutputSize) {
    // The object exists only for its destructor, which leaves an empty terminated string in the
    // caller's buffer.
    BoundedOutput<char> out(Output, OutputSize);
}

TEXTMILL_EXPORT uint8_t TextMill_FindCharset(const char*) {
    return 0;
}

TEXTMILL_EXPORT void TextMill_AsciiToUnicode(const char*, char16_t** Output, int32_t OutputSize) {
    BoundedOutput<char16_t> out(Output, OutputSize);
}

TEXTMILL_EXPORT void TextMill_UnicodeToAscii(const char16_t*, char** Output, int32_t OutputSize) {
    BoundedOutput<char> out(Output, OutputSize);
}

TEXTMILL_EXPORT void TextMill_ConvertToUnicode(const char*, uint8_t, char16_t** Output, int32_t OutputSize) {
    BoundedOutput<char16_t> out(Output, OutputSize);
}

TEXTMILL_EXPORT bool TextMill_ConvertFromUnicode(const char16_t*, uint8_t, char** Output, int32_t OutputSize) {
    BoundedOutput<char> out(Output, OutputSize);
    return false;
}

TEXTMILL_EXPORT void TextMill_CSVEncodeValues(const char* const*, int32_t, char, char** Output, int32_t OutputSize) {
    BoundedOutput<char> out(Output, OutputSize);
}

TEXTMILL_EXPORT int32_t TextMill_CSVDecodeValues(const char*, int32_t*, char, char*** Values) {
    // With no values the caller gets a null list, which TextMill_FreeMemory accepts since free
    // does nothing on null.
    if (Values)
        *Values = nullptr;
    return 0;
}

TEXTMILL_EXPORT void TextMill_EncodeHttpPost(const char*, char** Output, int32_t OutputSize) {
    BoundedOutput<char> out(Output, OutputSize);
}

TEXTMILL_EXPORT int32_t TextMill_Base64Encode(const uint8_t*, int32_t, char** Output, int32_t OutputSize) {
    BoundedOutput<char> out(Output, OutputSize);
    return 0;
}

TEXTMILL_EXPORT int32_t TextMill_Base64Decode(const char*, uint8_t**, int32_t) {
    return 0;
}

TEXTMILL_EXPORT int32_t TextMill_GetBase64EncodeOutputSize(int32_t InputSize) {
    // Every started group of 3 bytes takes 4 characters, plus one for the terminator. Example: 5
    // bytes give (5 + 2) / 3 * 4 + 1 = 9. The sum is computed in 64 bits so a large InputSize
    // cannot overflow.
    const int64_t size = (static_cast<int64_t>(InputSize) + 2) / 3 * 4 + 1;
    // A negative size or a result past INT32_MAX answers 0.
    return InputSize < 0 || size > INT32_MAX ? 0 : static_cast<int32_t>(size);
}

TEXTMILL_EXPORT void TextMill_FreeMemory(void* Memory) {
    // Uses the C allocator's free, so only memory from malloc or calloc belongs here.
    std::free(Memory);
}
