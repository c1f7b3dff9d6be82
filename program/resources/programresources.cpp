// Paths of the program's resources.
#include "programresources.h"

namespace ProgramResources {

// For example, "REFRESH_HOVER_120" gives Root + "bitmaps/REFRESH_HOVER_120.png".
QString BitmapPath(const QByteArray& Name) {
    return QString::fromLatin1(Root) + "bitmaps/" + QString::fromLatin1(Name) + ".png";
}

QString RcDataPath(int Id) {
    return QString::fromLatin1(Root) + "rcdata/" + QString::number(Id);
}

QIcon ProgramIcon() {
    QIcon icon;
    // Each file is registered at its own size, so QIcon can pick the closest one for each use.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QString::fromLatin1(Root) + QString("icons/tavrino_%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace ProgramResources
