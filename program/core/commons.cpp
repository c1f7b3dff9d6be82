// Folders, digit parsing, regular expressions and text helpers.
#include "commons.h"

#include "ansi.h"
#include "appcommons.h"
#include "settings.h"

#include <QDir>
#include <QLocale>
#include <QStandardPaths>

// Selects PCRE2's 8-bit code-unit functions; it must be defined before pcre2.h is included, and
// patterns and subjects below are passed as UTF-8 bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <charconv>
#include <memory>

namespace {

QString WithTrailingSlash(QString path) {
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

QString EnsureFolder(const QString& path) {
    // A folder that cannot be made shows up as a failure of the file access that needs it.
    QDir().mkpath(path);
    return WithTrailingSlash(path);
}

// The locale's long time form without its time-zone name, which the platform's long time form never shows.
QString LongTimeFormat(const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::LongFormat);
    bool quoted = false;
    QString result;
    // Characters between single quotes are literal text, so a 't' there stays, and the quote
    // characters themselves are kept. A format "HH:mm:ss t" becomes "HH:mm:ss " and, trimmed,
    // "HH:mm:ss".
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        result += c;
    }
    return result.trimmed();
}

// Free the compiled pattern and the match data on every return path of RegexMatch.
struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

} // namespace

QString GetDataDirectory() {
    const QString base = WithTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return EnsureFolder(base + QStringLiteral("Tavrino"));
}

QString GetHtmlDirectory() {
    return EnsureFolder(GetDataDirectory() + QStringLiteral("HTML"));
}

QString SettingsFilePath() {
    return GetDataDirectory() + FromAnsi(MyApp()->FIniFile);
}

bool SaveSettings(bool Silent) {
    try {
        Settings()->SaveToFile(SettingsFilePath());
        return true;
    } catch (...) {
        // With Silent false the same exception is rethrown unchanged to the caller.
        if (!Silent)
            throw;
        return false;
    }
}

QByteArray ExtractDigits(QByteArrayView Text) {
    QByteArray result;
    for (const char c : Text) {
        // A '-' is taken only while nothing has been kept yet, so "a-12-3" gives "-123" and "12-3"
        // gives "123".
        if ((c >= '0' && c <= '9') || (c == '-' && result.isEmpty()))
            result.append(c);
    }
    return result;
}

int64_t DigitsToInt64(QByteArrayView Text) {
    const QByteArray digits = ExtractDigits(Text);
    int64_t value = 0;
    const char* end = digits.constData() + digits.size();
    const auto [last, error] = std::from_chars(digits.constData(), end, value);
    // Anything from_chars does not consume wholly counts as no number: an empty text, a lone "-"
    // or a value beyond the int64 range gives 0.
    return error == std::errc() && last == end ? value : 0;
}

int32_t DigitsToInt(QByteArrayView Text) {
    // Going through the unsigned types keeps the low 32 bits: 4294967297 gives 1 and 2147483648
    // gives -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(DigitsToInt64(Text))));
}

bool RegexMatch(const QString& Pattern, const QString& Subject, QStringList* Groups) {
    const QByteArray pattern = Pattern.toUtf8();
    const QByteArray subject = Subject.toUtf8();
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    // Compiled on each call with UTF and CASELESS; the error code and offset are not looked at,
    // and a failed compile is simply no match.
    const std::unique_ptr<pcre2_code, CodeDeleter> code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.constData()),
                                                                      pattern.size(), PCRE2_UTF | PCRE2_CASELESS,
                                                                      &errorCode, &errorOffset, nullptr));
    if (!code)
        return false;
    const std::unique_ptr<pcre2_match_data, MatchDataDeleter> match(
        pcre2_match_data_create_from_pattern(code.get(), nullptr));
    if (!match)
        return false;
    // Matches from offset 0 with no options; any negative result, no match and errors alike, is
    // reported as false.
    const int found = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(subject.constData()), subject.size(), 0, 0,
                                  match.get(), nullptr);
    if (found < 0)
        return false;
    if (Groups) {
        uint32_t captures = 0;
        pcre2_pattern_info(code.get(), PCRE2_INFO_CAPTURECOUNT, &captures);
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.get());
        // Group 0 is the whole match, so captures + 1 entries are appended; a group at or past
        // found, or left unset, becomes an empty text so the indices still line up with the
        // pattern's groups.
        for (uint32_t group = 0; group <= captures; ++group) {
            const PCRE2_SIZE start = ovector[2 * group];
            const PCRE2_SIZE end = ovector[2 * group + 1];
            if (start == PCRE2_UNSET || group >= static_cast<uint32_t>(found))
                Groups->append(QString());
            else
                Groups->append(QString::fromUtf8(subject.constData() + start, qsizetype(end - start)));
        }
    }
    return true;
}

QString ReplaceLineBreaks(const QString& Text, const QString& Replacement) {
    QString result = Text;
    return result.replace(QStringLiteral("\r\n"), Replacement);
}

QString DateTimeToStr(TDateTime Value) {
    const QDateTime clock = DateTimeToClockTime(Value);
    const QLocale locale;
    return locale.toString(clock.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(clock.time(), LongTimeFormat(locale));
}

QString DateTimeToStrOrEmpty(TDateTime Value) {
    if (Value == ZeroDate)
        return {};
    const QDateTime clock = DateTimeToClockTime(Value);
    // A value whose clock time is exactly midnight is shown as a date alone.
    if (clock.time() == QTime(0, 0))
        return QLocale().toString(clock.date(), QLocale::ShortFormat);
    return DateTimeToStr(Value);
}

QString TrimBlanksAndControls(const QString& Text) {
    qsizetype first = 0;
    qsizetype last = Text.size();
    // Every code unit up to U+0020 counts, so " \tab\n" gives "ab" and an all-blank text gives an
    // empty one.
    while (first < last && Text.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && Text.at(last - 1).unicode() <= 0x20)
        --last;
    return Text.mid(first, last - first);
}
