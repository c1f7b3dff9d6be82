// Binding of the string-conversion library (libtextmill.so) and the wrappers the program calls.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <cstdint>

// Loads the library from the path and resolves every export; throws Exception on failure.
void InitTextMill(const QString& path);
void FreeTextMill();
bool TextMillBound();

// Each returns the empty text for an empty input without calling the library, and cuts the result at
// its first NUL character. A non-empty input while the library is not bound throws Exception.
QString UTF8ToUnicode_2(QByteArrayView utf8);
QByteArray UnicodeToUTF8_2(QStringView text);
// HTML character entities -> the characters they stand for.
QString FilterEntitiesOut_2(QStringView text);
// Characters that must not stand as they are in HTML -> entities (the program always passes 0).
QString FilterEntitiesIn_2(QStringView text, uint8_t EntTypes = 0);

// The library's other conversions; nothing in the program calls them. Each calls the library whatever its
// input, and while the library is not bound throws Exception. Those whose output the library sizes itself
// (given a null buffer of size 0) copy the text it returns and release it with TextMill_FreeMemory.
uint8_t CharsetToCode(const QByteArray& Charset);
uint8_t FindCharset(const QByteArray& Text);
// Through a 256-character buffer; trimmed of blanks and control characters.
QByteArray CodeToCharset(uint8_t Code);
QString AsciiToUnicode(const QByteArray& Text);
QString ConvertToUnicode(const QByteArray& Text, uint8_t Encoding);
QByteArray UnicodeToAscii(const QString& Text);
QByteArray ConvertFromUnicode(const QString& Text, uint8_t Encoding, bool& Success);
// The values as one line, separated by Separator.
QByteArray CSVEncodeValues(const QByteArrayList& Values, char Separator);
// Reads values from the input lines (taken as one text, joined by CR LF) from Position on, which the library
// advances; Output is cleared and receives them.
void CSVDecodeValues(const QByteArrayList& Input, int32_t& Position, char Separator, QByteArrayList& Output);
QByteArray EncodeHttpPost(const QByteArray& Text);
// Through a buffer of the size TextMill_GetBase64EncodeOutputSize gives.
QByteArray TextMill_Base64Encode_2(const QByteArray& Data);
// Through a buffer of the input's length; a result of 0 or less gives the empty data.
QByteArray TextMill_Base64Decode_2(const QByteArray& Text);
