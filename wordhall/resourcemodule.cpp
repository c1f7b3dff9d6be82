// Resources of the module the host names: files under a Qt resource root.
#include "resourcemodule.h"

#include "shellregistry.h"

#include <QFile>

namespace Languages {

namespace {

// A resource name is an integer identifier of 16 bits.
QString ResourcePath(const char* kind, int id) {
    return ResourceRoot() + QLatin1String(kind) + u'/' + QString::number(id & 0xFFFF);
}

constexpr qsizetype ResStringCapacity = 1023;

} // namespace

std::optional<QByteArray> ReadRcData(int id) {
    QFile file(ResourcePath("rcdata", id));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

QString LoadResString(int id) {
    QFile file(ResourcePath("strings", id));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    if (text.size() > ResStringCapacity) {
        qsizetype keep = ResStringCapacity;
        if (text[keep - 1].isHighSurrogate())
            --keep;
        text.truncate(keep);
    }
    return text;
}

} // namespace Languages
