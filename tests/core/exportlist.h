// The names a shared library exports, as the system's symbol lister reports them.
#pragma once

#include <QProcess>
#include <QStringList>

// Defined dynamic symbols of the library; empty when `nm` is missing or fails.
inline QStringList ExportedNames(const QString& library) {
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), library});
    if (!nm.waitForFinished(30000) || nm.exitCode() != 0)
        return {};
    QStringList names;
    for (const QString& line : QString::fromUtf8(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        names.append(line.section(u' ', -1));
    names.sort();
    return names;
}
