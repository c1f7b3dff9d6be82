// Binding of the translation library (libwordhall.so): the 76 export pointers and the text wrappers.
#pragma once

#include "wordhallexports.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

// Loads the library from the path and resolves all 76 exports by name; throws Exception
// "Cannot initialize libwordhall.so." on any failure (the library is then released).
void InitWordhallLink(const QString& path);
void FreeWordhallLink();
bool WordhallBound();

// Argument lists are values built per call, so no two calls share an array.
struct TWhlArgsA {
    std::array<QByteArray, 9> Items;
};
struct TWhlArgsW {
    std::array<QString, 9> Items;
};
TWhlArgsA WHL_StrArgsA(const QByteArray& A1 = {}, const QByteArray& A2 = {}, const QByteArray& A3 = {},
                       const QByteArray& A4 = {}, const QByteArray& A5 = {}, const QByteArray& A6 = {},
                       const QByteArray& A7 = {}, const QByteArray& A8 = {}, const QByteArray& A9 = {});
TWhlArgsW WHL_StrArgsW(const QString& A1 = {}, const QString& A2 = {}, const QString& A3 = {}, const QString& A4 = {},
                       const QString& A5 = {}, const QString& A6 = {}, const QString& A7 = {}, const QString& A8 = {},
                       const QString& A9 = {});

// Texts of the active shell by section and key (8-bit names). While the library is not bound they
// answer the empty text, as the library does for a missing key.
QByteArray WHL_LngStr(const QByteArray& Section, const QByteArray& Key);
QByteArray WHL_LngStr(const QByteArray& Section, const QByteArray& Key, const QByteArray& Arg);
QByteArray WHL_LngStr(const QByteArray& Section, const QByteArray& Key, const TWhlArgsA& Args, int Count);
QString WHL_LngStrW(const QByteArray& Section, const QByteArray& Key);
QString WHL_LngStrW(const QByteArray& Section, const QByteArray& Key, const QString& Arg);
QString WHL_LngStrW(const QByteArray& Section, const QByteArray& Key, const TWhlArgsW& Args, int Count);

// The same for a shell given by its index. An invalid index answers the empty text.
QByteArray WHL_LngStr_2(uint32_t Shell, const QByteArray& Section, const QByteArray& Key);
QByteArray WHL_LngStr_2(uint32_t Shell, const QByteArray& Section, const QByteArray& Key, const QByteArray& Arg);
QByteArray WHL_LngStr_2(uint32_t Shell, const QByteArray& Section, const QByteArray& Key, const TWhlArgsA& Args,
                        int Count);
QString WHL_LngStrW_2(uint32_t Shell, const QByteArray& Section, const QByteArray& Key);
QString WHL_LngStrW_2(uint32_t Shell, const QByteArray& Section, const QByteArray& Key, const QString& Arg);
QString WHL_LngStrW_2(uint32_t Shell, const QByteArray& Section, const QByteArray& Key, const TWhlArgsW& Args,
                      int Count);

// Texts of the resource module's string table by id, through the active shell or a given one.
QByteArray WHL_LngStr(int32_t ResId);
QByteArray WHL_LngStr(int32_t ResId, const QByteArray& Arg);
QByteArray WHL_LngStr(int32_t ResId, const TWhlArgsA& Args, int Count);
QString WHL_LngStrW(int32_t ResId);
QString WHL_LngStrW(int32_t ResId, const QString& Arg);
QString WHL_LngStrW(int32_t ResId, const TWhlArgsW& Args, int Count);
QByteArray WHL_LngStr_2(uint32_t Shell, int32_t ResId);
QByteArray WHL_LngStr_2(uint32_t Shell, int32_t ResId, const QByteArray& Arg);
QByteArray WHL_LngStr_2(uint32_t Shell, int32_t ResId, const TWhlArgsA& Args, int Count);
QString WHL_LngStrW_2(uint32_t Shell, int32_t ResId);
QString WHL_LngStrW_2(uint32_t Shell, int32_t ResId, const QString& Arg);
QString WHL_LngStrW_2(uint32_t Shell, int32_t ResId, const TWhlArgsW& Args, int Count);

// Names and values of the active shell by position; the names are trimmed of blanks and control characters.
QByteArray WHL_GetSectionName2(uint32_t Section);
QByteArray WHL_GetValueName2(uint32_t Section, uint32_t Value);
QByteArray WHL_GetValue2(uint32_t Section, uint32_t Value);
QString WHL_GetValueW2(uint32_t Section, uint32_t Value);
// Items of a list value, in the active shell or a given one.
QByteArray WHL_GetListItem2(const QByteArray& Section, const QByteArray& Key, uint32_t Index);
QString WHL_GetListItemW2(const QByteArray& Section, const QByteArray& Key, uint32_t Index);
QByteArray WHL_GetListItem2(uint32_t Shell, const QByteArray& Section, const QByteArray& Key, uint32_t Index);
QString WHL_GetListItemW2(uint32_t Shell, const QByteArray& Section, const QByteArray& Key, uint32_t Index);
