// Finding a key (with "$include"), the three forms of a text, formatting and list items.
#include "lookup.h"

#include "ansicodepage.h"
#include "resourcemodule.h"

#include <algorithm>
#include <set>

namespace Languages {

namespace {

constexpr QByteArrayView IncludeKey = "$include";
// Formatting works on at most this much of a text, and text plus arguments must fit the budget.
constexpr qsizetype FormatTextLimit = 2048;
constexpr qsizetype FormatBudget = 4096;
constexpr qsizetype MaxFormatArgs = 8;

using Visited = std::set<const LanguageShell::Section*>;

// Each section is searched at most once per lookup, so include cycles end.
LanguageShell::Line* FindLineIn(const LanguageShell::Section& section, QByteArrayView name, bool includes,
                                Visited& visited) {
    visited.insert(&section);
    LanguageShell::Line* includeHit = nullptr;
    for (uint32_t i = 0; i < section.Count(); ++i) {
        LanguageShell::Line* line = section.At(i);
        if (!line)
            continue;
        if (includes && NamesMatch(line->name, IncludeKey)) {
            if (!section.owner)
                continue;
            const QByteArray list = ToAnsi(line->value);
            qsizetype start = 0;
            for (qsizetype end = list.indexOf(';'); end >= 0; start = end + 1, end = list.indexOf(';', start)) {
                const LanguageShell::Section* included =
                    FindSection(*section.owner, QByteArrayView(list).sliced(start, end - start));
                if (!included || visited.count(included))
                    continue;
                if (LanguageShell::Line* hit = FindLineIn(*included, name, true, visited))
                    includeHit = hit;
            }
        } else if (NamesMatch(line->name, name)) {
            return line;
        }
    }
    return includeHit;
}

bool IsEscapedAfterBackslash(QChar c) {
    return c == u't' || c == u'|' || c == u'\\' || c == u'n' || c == u'r';
}

// A backslash is written doubled when the written form of the next character begins with a character
// that would pair up with it: that character itself, or a TAB, CR or LF, whose escapes begin with "\\"
// or "|".
bool BackslashNeedsEscape(QChar next) {
    return IsEscapedAfterBackslash(next) || next == u'\t' || next == u'\r' || next == u'\n';
}

// Our own "%s"/"%%" formatter: no text ever reaches a printf-style function.
QString Substitute(const QString& format, const QStringList& args) {
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'%' && i + 1 < format.size()) {
            const QChar n = format[i + 1];
            if (n == u's') {
                out += next < args.size() ? args[next] : QString();
                ++next;
                ++i;
                continue;
            }
            if (n == u'%') {
                out += u'%';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString TrimControls(const QString& text) {
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from].unicode() <= 32)
        ++from;
    while (to > from && text[to - 1].unicode() <= 32)
        --to;
    return text.mid(from, to - from);
}

} // namespace

LanguageShell::Section* FindSection(const LanguageShell::SectionContainer& sections, QByteArrayView name) {
    for (uint32_t i = 0; i < sections.Count(); ++i) {
        LanguageShell::Section* section = sections.At(i);
        if (section && NamesMatch(section->name, name))
            return section;
    }
    return nullptr;
}

LanguageShell::Line* FindLine(const LanguageShell::Section& section, QByteArrayView name, bool includes) {
    Visited visited;
    return FindLineIn(section, name, includes, visited);
}

void UnescapeValue(QString& text) {
    // Most texts hold none of the characters that take part in an escape: they stay as they are.
    if (std::none_of(text.cbegin(), text.cend(),
                     [](QChar c) { return c == u'#' || c == u'|' || c == u'\\' || c == u'%'; }))
        return;
    // A "#" that is not doubled starts a trailing comment.
    QString uncommented;
    uncommented.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'#') {
            if (i + 1 < text.size() && text[i + 1] == u'#') {
                uncommented += u'#';
                ++i;
                continue;
            }
            break;
        }
        uncommented += text[i];
    }
    // One pass from the left, so that an escaped "|" or backslash is never read again as part of a pair.
    // Besides "||" and backslash-t, the backslash escapes "\|", "\\", "\n" and "\r" let a saved text
    // hold what those pairs and lone line ends would otherwise destroy.
    QString out;
    out.reserve(uncommented.size());
    for (qsizetype i = 0; i < uncommented.size(); ++i) {
        const QChar c = uncommented[i];
        const QChar n = i + 1 < uncommented.size() ? uncommented[i + 1] : QChar();
        if (c == u'|' && n == u'|') {
            out += u"\r\n";
            ++i;
        } else if (c == u'\\' && IsEscapedAfterBackslash(n)) {
            out += n == u't' ? QChar(u'\t') : n == u'n' ? QChar(u'\n') : n == u'r' ? QChar(u'\r') : n;
            ++i;
        } else {
            out += c;
        }
    }
    DoublePercents(out);
    text = out;
}

void EscapeValue(QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar n = i + 1 < text.size() ? text[i + 1] : QChar();
        if (c == u'\r' && n == u'\n') {
            out += u"||";
            ++i;
        } else if (c == u'\r') {
            out += u"\\r";
        } else if (c == u'\n') {
            out += u"\\n";
        } else if (c == u'\t') {
            out += u"\\t";
        } else if (c == u'#') {
            out += u"##";
        } else if (c == u'\\' && BackslashNeedsEscape(n)) {
            out += u"\\\\";
        } else if (c == u'|' && (out.endsWith(u'|') || n == u'|' || (n == u'\r' && text.mid(i + 2, 1) == u"\n"))) {
            // A "|" next to another "|" of the written text would pair up with it when read.
            out += u"\\|";
        } else {
            out += c;
        }
    }
    text = out;
}

void DoublePercents(QString& text) {
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] != u'%') {
            ++i;
            continue;
        }
        if (i == text.size() - 1) {
            text.insert(i, u'%');
            return;
        }
        if (text[i + 1] != u'%' && text[i + 1] != u's')
            text.insert(i, u'%');
        i += 2;
    }
}

QString FormatString(const QString& text, const QStringList& args) {
    if (text.isEmpty())
        return {};
    bool percent = false;
    qsizetype placeholders = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'%') {
            percent = true;
            if (text[i + 1] == u's')
                ++placeholders;
            ++i;
        }
    }
    if (args.size() < placeholders)
        return {};
    qsizetype limit = std::min(text.size(), FormatTextLimit);
    if (limit < text.size() && text[limit - 1].isHighSurrogate())
        --limit;
    const QString format = text.left(limit);
    qsizetype argsLength = 0;
    for (const QString& arg : args)
        argsLength += arg.size();
    if (argsLength > FormatBudget - format.size())
        return {};
    QString formatted;
    if (args.isEmpty())
        formatted = percent ? Substitute(format, args) : format;
    else if (args.size() <= MaxFormatArgs)
        formatted = Substitute(format, args);
    else
        formatted = format;
    return TrimControls(formatted);
}

QString LookupStringW(const LanguageShell& shell, QByteArrayView section, QByteArrayView key, const QStringList& args) {
    const LanguageShell::Section* found = FindSection(shell.sections, section);
    if (!found)
        return {};
    const LanguageShell::Line* line = FindLine(*found, key, true);
    return line ? FormatString(line->value, args) : QString();
}

QString LookupResStringW(int id, const QStringList& args) {
    // Unescaped first, so a "#" inside an argument cannot cut the text and a lone "%" comes back once.
    QString text = LoadResString(id);
    UnescapeValue(text);
    return FormatString(text, args);
}

QStringList ListItems(const QString& text) {
    QStringList items = text.split(u';');
    items.removeLast(); // the text after the last ";" is no item
    return items;
}

QString ListItemW(const LanguageShell& shell, QByteArrayView section, QByteArrayView key, uint32_t index) {
    const QStringList items = ListItems(LookupStringW(shell, section, key));
    return index < static_cast<uint32_t>(items.size()) ? items[index] : QString();
}

int ListItemIndexW(const LanguageShell& shell, QByteArrayView section, QByteArrayView key, const QString& item) {
    const QStringList items = ListItems(LookupStringW(shell, section, key).toLower());
    return static_cast<int>(items.indexOf(item.toLower()));
}

int ListItemCount(const LanguageShell& shell, uint32_t section, QByteArrayView key) {
    const LanguageShell::Section* found = shell.sections.At(section);
    if (!found)
        return -1;
    const LanguageShell::Line* line = FindLine(*found, key, true);
    return line ? static_cast<int>(line->value.count(u';')) : -1;
}

} // namespace Languages
