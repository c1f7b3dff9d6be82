// Machine identity from the firmware tables, the machine id and os-release.
#include "systemexplorer.h"

#include <QFile>
#include <QRegularExpression>

namespace {

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(64 * 1024)).trimmed();
}

// A value of the shell-like os-release form: quoted or not, with backslash escapes inside double quotes.
QString UnquoteOsReleaseValue(QStringView value) {
    if (value.size() >= 2 && value.front() == value.back() && (value.front() == u'"' || value.front() == u'\'')) {
        const bool doubleQuoted = value.front() == u'"';
        value = value.sliced(1, value.size() - 2);
        if (!doubleQuoted)
            return value.toString();
    }
    QString result;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size())
            ++i;
        result += value[i];
    }
    return result;
}

} // namespace

TSystemExplorer::TSystemExplorer(QString root) : FRoot(std::move(root)) {
    if (!FRoot.endsWith(u'/'))
        FRoot += u'/';
}

QString TSystemExplorer::GetComputerUUID() {
    // The firmware's UUID is readable by root only on most systems; the machine id is readable by everyone.
    const QString product = ReadText(FRoot + QStringLiteral("sys/class/dmi/id/product_uuid"));
    if (!product.isEmpty())
        return product.toUpper();
    const QString machineId = ReadText(FRoot + QStringLiteral("etc/machine-id"));
    static const QRegularExpression hex32(QStringLiteral("^[0-9a-fA-F]{32}$"));
    if (!hex32.match(machineId).hasMatch())
        return {};
    const QString id = machineId.toUpper();
    return id.mid(0, 8) + u'-' + id.mid(8, 4) + u'-' + id.mid(12, 4) + u'-' + id.mid(16, 4) + u'-' + id.mid(20);
}

QString TSystemExplorer::GetOSCaption() {
    for (const QString& path :
         {FRoot + QStringLiteral("etc/os-release"), FRoot + QStringLiteral("usr/lib/os-release")}) {
        const QString text = ReadText(path);
        if (text.isEmpty())
            continue;
        for (const QStringView line : QStringView(text).split(u'\n')) {
            const QStringView trimmed = line.trimmed();
            if (trimmed.startsWith(QLatin1String("PRETTY_NAME=")))
                return UnquoteOsReleaseValue(trimmed.sliced(12));
        }
        return {};
    }
    return {};
}
