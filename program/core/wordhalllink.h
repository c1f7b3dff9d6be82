// Binding of the translation library (libwordhall.so): the 76 export pointers and the text wrappers.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>

// Loads the library from the path and resolves all 76 exports by name; throws Exception
// "Cannot initialize wordhall.dll." on any failure (the library is then released).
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
TWhlArgsW WHL_StrArgsW(const QString& A1 = {}, const QString& A2 = {}, const QString& A3 = {},
                       const QString& A4 = {}, const QString& A5 = {}, const QString& A6 = {},
                       const QString& A7 = {}, const QString& A8 = {}, const QString& A9 = {});

// Texts of the active shell by section and key (8-bit names). While the library is not bound they
// answer the empty text, as the library does for a missing key.
QByteArray WHL_LngStr(const QByteArray& Section, const QByteArray& Key);
QByteArray WHL_LngStr(const QByteArray& Section, const QByteArray& Key, const QByteArray& Arg);
QByteArray WHL_LngStr(const QByteArray& Section, const QByteArray& Key, const TWhlArgsA& Args, int Count);
QString WHL_LngStrW(const QByteArray& Section, const QByteArray& Key);
QString WHL_LngStrW(const QByteArray& Section, const QByteArray& Key, const QString& Arg);
QString WHL_LngStrW(const QByteArray& Section, const QByteArray& Key, const TWhlArgsW& Args, int Count);
