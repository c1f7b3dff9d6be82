// Small services several parts of the program share: its folders, integer parsing out of free text,
// the regular-expression test, line-break replacement and date texts.
#pragma once

#include "autostart.h"
#include "datetime.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// $XDG_DATA_HOME/Tavrino/ (created with its parents when missing), with a trailing '/'.
QString GetDataDirectory();
// The data folder's "HTML/" subfolder, created when missing.
QString GetHtmlDirectory();

// The settings file in the data folder.
QString SettingsFilePath();
// Writes the settings file; true when done. A failure raises to the caller, or with Silent answers false.
// It lives here rather than beside the other load and save wrappers because signing in and out save the
// settings from the web-service client, which the other wrappers build on.
bool SaveSettings(bool Silent);

// The digits of the text, with a '-' kept only when it comes before every digit and every other '-'.
QByteArray ExtractDigits(QByteArrayView Text);
// The number ExtractDigits leaves, or 0 when nothing or no 64-bit number is left.
int64_t DigitsToInt64(QByteArrayView Text);
// The low 32 bits of DigitsToInt64, read as a signed number.
int32_t DigitsToInt(QByteArrayView Text);

// Searches the subject once from its start, case-insensitively (PCRE2, UTF-8, ASCII classes). On a match
// appends to Groups, when given, the whole match and every capture group (one that did not take part as an
// empty text). An invalid pattern is no match.
bool RegexMatch(const QString& Pattern, const QString& Subject, QStringList* Groups = nullptr);

// Every CR LF pair becomes Replacement; a lone CR or LF stays.
QString ReplaceLineBreaks(const QString& Text, const QString& Replacement);

// The date in the user's short date form, a blank and the time in the long time form.
QString DateTimeToStr(TDateTime Value);
// Empty for the zero date; otherwise DateTimeToStr, without the time at midnight exactly.
QString DateTimeToStrOrEmpty(TDateTime Value);

// Without the code units up to U+0020 (blanks and control characters) at both ends, as the windows take
// what the user typed.
QString TrimBlanksAndControls(const QString& Text);
