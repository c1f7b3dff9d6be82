// Binding of the string-conversion library (libtextmill.so) and the wrappers the program calls.
#pragma once

#include <QByteArray>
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
