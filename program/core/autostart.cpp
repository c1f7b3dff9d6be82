// The autostart entry, written by the rules of the desktop entry format.
#include "autostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// One argument of an Exec line: quoted, with the characters that are special inside quotes escaped; then
// '%' doubled (field codes) and the escapes every string value of the format takes.
QString ExecArgument(const QString& argument) {
    // First pass: wraps the argument in double quotes and puts a backslash before each '"', '`',
    // '$' and '\'.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    QString value;
    // Second pass over the quoted text, so the backslashes the first pass added are doubled too:
    // a$b becomes "a\$b" and then "a\\$b".
    for (const QChar c : quoted) {
        switch (c.unicode()) {
        case u'%':
            value += QStringLiteral("%%");
            break;
        case u'\\':
            value += QStringLiteral("\\\\");
            break;
        case u'\n':
            value += QStringLiteral("\\n");
            break;
        case u'\r':
            value += QStringLiteral("\\r");
            break;
        case u'\t':
            value += QStringLiteral("\\t");
            break;
        default:
            value += c;
        }
    }
    return value;
}

QString ExecutablePath() {
    return QCoreApplication::applicationFilePath();
}

QByteArray ExecLine(const QByteArray& entry) {
    // The first line whose trimmed text starts with "Exec=", returned trimmed; empty when there is
    // none.
    for (const QByteArray& line : entry.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith("Exec="))
            return trimmed;
    }
    return {};
}

// Compares only the Exec lines, so an entry that differs in other keys but starts the same
// executable still counts; a missing or unreadable file gives false.
bool EntryStartsThisProgram() {
    QFile file(AutostartEntryPath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray expected = ExecLine(AutostartEntryText(ExecutablePath()));
    return ExecLine(file.readAll()) == expected;
}

} // namespace

QString AutostartEntryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/Tavrino.desktop");
}

QByteArray AutostartEntryText(const QString& executable) {
    const QString text = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=Tavrino\n"
                                        "Exec=%1\n"
                                        "X-GNOME-Autostart-enabled=true\n")
                             .arg(ExecArgument(executable));
    return text.toUtf8();
}

bool AddToAutostart() {
    try {
        // An entry that already starts this executable is left untouched.
        if (EntryStartsThisProgram())
            return true;
        const QString path = AutostartEntryPath();
        if (!QDir().mkpath(QFileInfo(path).path()))
            return false;
        // QSaveFile writes beside the entry and replaces it only on commit, so a failed write
        // leaves any previous entry as it was.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        const QByteArray text = AutostartEntryText(ExecutablePath());
        // A short write skips commit, and the uncommitted QSaveFile discards what it wrote.
        return file.write(text) == text.size() && file.commit();
    } catch (...) {
        return false;
    }
}

bool RemoveFromAutostart() {
    try {
        QFile file(AutostartEntryPath());
        // No entry is already the wanted state and counts as success.
        return !file.exists() || file.remove();
    } catch (...) {
        return false;
    }
}

bool IsInAutostart() {
    try {
        return EntryStartsThisProgram();
    } catch (...) {
        return false;
    }
}
