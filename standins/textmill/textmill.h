/* Stand-in of the string-conversion library libtextmill.so: the C interface it exports.
 *
 * Text is zero-terminated: 8-bit as char, UTF-16 as char16_t. A function with an output buffer receives
 * the address of a variable that holds the buffer's address, and the buffer's size in characters; it
 * writes at most that many characters, the terminator included, and never splits a character.
 *
 * Working here: TextMill_UTF8ToUnicode, TextMill_UnicodeToUTF8, TextMill_FilterEntitiesOut,
 * TextMill_FilterEntitiesIn, TextMill_GetBase64EncodeOutputSize, TextMill_FreeMemory. Every other
 * export exists only so that a binder finds the full set; it reports failure: an empty output text
 * (when a buffer was given), a null output (when none was), code 0, false, or a count of 0. A text the
 * library allocates for a caller that gave no buffer (a null buffer of size 0) is released by the caller with
 * TextMill_FreeMemory.
 * All functions are safe to call from several threads at once.
 */
#ifndef TEXTMILL_H
#define TEXTMILL_H

#include <stdbool.h>
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#else
#include <uchar.h>
#endif

typedef char16_t textmill_char16;

/* UTF-8 -> UTF-16; an invalid byte becomes U+FFFD. */
void TextMill_UTF8ToUnicode(const char* Input, textmill_char16** Output, int32_t OutputSize);
/* UTF-16 -> UTF-8; a lone surrogate becomes U+FFFD. */
void TextMill_UnicodeToUTF8(const textmill_char16* Input, char** Output, int32_t OutputSize);
uint8_t TextMill_CharsetToCode(const char* Charset);
void TextMill_CodeToCharset(uint8_t Code, char** Output, int32_t OutputSize);
uint8_t TextMill_FindCharset(const char* Text);
void TextMill_AsciiToUnicode(const char* Input, textmill_char16** Output, int32_t OutputSize);
void TextMill_UnicodeToAscii(const textmill_char16* Input, char** Output, int32_t OutputSize);
void TextMill_ConvertToUnicode(const char* Input, uint8_t Encoding, textmill_char16** Output, int32_t OutputSize);
bool TextMill_ConvertFromUnicode(const textmill_char16* Input, uint8_t Encoding, char** Output, int32_t OutputSize);
void TextMill_CSVEncodeValues(const char* const* Values, int32_t Count, char Separator, char** Output,
                              int32_t OutputSize);
/* Returns the number of values; *Values and each value are released with TextMill_FreeMemory. */
int32_t TextMill_CSVDecodeValues(const char* Input, int32_t* Position, char Separator, char*** Values);
/* HTML character entities (decimal, hexadecimal and the named entities of HTML 4 plus &apos;) become the
 * characters they stand for; an entity that is unknown or lacks its ';' stays as it is. */
void TextMill_FilterEntitiesOut(const textmill_char16* Input, textmill_char16** Output, int32_t OutputSize);
/* With EntTypes 0: & < > " ' become &amp; &lt; &gt; &quot; &#39;. Other values of EntTypes do the same. */
void TextMill_FilterEntitiesIn(const textmill_char16* Input, textmill_char16** Output, int32_t OutputSize,
                               uint8_t EntTypes);
void TextMill_EncodeHttpPost(const char* Input, char** Output, int32_t OutputSize);
/* Returns the number of characters written, or 0 on failure. */
int32_t TextMill_Base64Encode(const uint8_t* Input, int32_t InputSize, char** Output, int32_t OutputSize);
/* Returns the number of bytes written, or 0 or less on failure. */
int32_t TextMill_Base64Decode(const char* Input, uint8_t** Output, int32_t OutputSize);
int32_t TextMill_GetBase64EncodeOutputSize(int32_t InputSize);
void TextMill_FreeMemory(void* Memory);

#ifdef __cplusplus
}
#endif
#endif
