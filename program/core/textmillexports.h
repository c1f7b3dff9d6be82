// The exports of the string-conversion library as the program binds them: their types and the pointers
// that hold their addresses while the library is bound (null otherwise).
#pragma once

#include <cstdint>

namespace TextMillLink {

using TUTF8ToUnicode = void(const char* Input, char16_t** Output, int32_t OutputSize);
using TUnicodeToUTF8 = void(const char16_t* Input, char** Output, int32_t OutputSize);
using TCharsetToCode = uint8_t(const char* Charset);
using TCodeToCharset = void(uint8_t Code, char** Output, int32_t OutputSize);
using TFindCharset = uint8_t(const char* Text);
using TAsciiToUnicode = void(const char* Input, char16_t** Output, int32_t OutputSize);
using TUnicodeToAscii = void(const char16_t* Input, char** Output, int32_t OutputSize);
using TConvertToUnicode = void(const char* Input, uint8_t Encoding, char16_t** Output, int32_t OutputSize);
using TConvertFromUnicode = bool(const char16_t* Input, uint8_t Encoding, char** Output, int32_t OutputSize);
using TCSVEncodeValues = void(const char* const* Values, int32_t Count, char Separator, char** Output,
                              int32_t OutputSize);
using TCSVDecodeValues = int32_t(const char* Input, int32_t* Position, char Separator, char*** Values);
using TFilterEntitiesOut = void(const char16_t* Input, char16_t** Output, int32_t OutputSize);
using TFilterEntitiesIn = void(const char16_t* Input, char16_t** Output, int32_t OutputSize, uint8_t EntTypes);
using TEncodeHttpPost = void(const char* Input, char** Output, int32_t OutputSize);
using TBase64Encode = int32_t(const uint8_t* Input, int32_t InputSize, char** Output, int32_t OutputSize);
using TBase64Decode = int32_t(const char* Input, uint8_t** Output, int32_t OutputSize);
using TGetBase64EncodeOutputSize = int32_t(int32_t InputSize);
using TFreeMemory = void(void* Memory);

// X(export name, type): every export the binding resolves.
#define TEXTMILL_EXPORTS(X)                                                                                            \
    X(TextMill_UTF8ToUnicode, TUTF8ToUnicode)                                                                          \
    X(TextMill_UnicodeToUTF8, TUnicodeToUTF8)                                                                          \
    X(TextMill_CharsetToCode, TCharsetToCode)                                                                          \
    X(TextMill_CodeToCharset, TCodeToCharset)                                                                          \
    X(TextMill_FindCharset, TFindCharset)                                                                              \
    X(TextMill_AsciiToUnicode, TAsciiToUnicode)                                                                        \
    X(TextMill_UnicodeToAscii, TUnicodeToAscii)                                                                        \
    X(TextMill_ConvertToUnicode, TConvertToUnicode)                                                                    \
    X(TextMill_ConvertFromUnicode, TConvertFromUnicode)                                                                \
    X(TextMill_CSVEncodeValues, TCSVEncodeValues)                                                                      \
    X(TextMill_CSVDecodeValues, TCSVDecodeValues)                                                                      \
    X(TextMill_FilterEntitiesOut, TFilterEntitiesOut)                                                                  \
    X(TextMill_FilterEntitiesIn, TFilterEntitiesIn)                                                                    \
    X(TextMill_EncodeHttpPost, TEncodeHttpPost)                                                                        \
    X(TextMill_Base64Encode, TBase64Encode)                                                                            \
    X(TextMill_Base64Decode, TBase64Decode)                                                                            \
    X(TextMill_GetBase64EncodeOutputSize, TGetBase64EncodeOutputSize)                                                  \
    X(TextMill_FreeMemory, TFreeMemory)

// Unlike the image library's list, each entry names its type explicitly, so the aliases do not
// have to follow the export names. This expansion declares one extern pointer per entry, defined
// null in textmilllink.cpp and set only while the library is bound.
#define TEXTMILL_DECLARE_POINTER(Name, Type) extern Type* Name;
// Each of the 18 entries also gets its null definition and its registration with the binding from
// this single list. If one is missing from the library, InitTextMill unloads the library and
// throws. The wrappers in textmilllink.cpp call RequireBound before using any of these pointers.
TEXTMILL_EXPORTS(TEXTMILL_DECLARE_POINTER)
#undef TEXTMILL_DECLARE_POINTER

} // namespace TextMillLink
