// Replacing a file as a whole through a marked temporary file beside it.
#include "filereplacement.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

const QLatin1StringView TemporarySuffix(".partial");
constexpr int RandomLetters = 6;

QString RandomPart() {
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    for (int i = 0; i < RandomLetters; ++i)
        part += QLatin1Char(Alphabet[QRandomGenerator::global()->bounded(int(sizeof(Alphabet) - 1))]);
    return part;
}

// The file a link points at, through any chain of links; the path itself when it is no link, or when
// the chain does not end.
QString FollowLinks(const QString& Path) {
    QFileInfo info(Path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? Path : info.filePath();
}

QString SystemError(const char* Action, const QString& Path) {
    return QStringLiteral("Cannot %1 \"%2\": %3")
        .arg(QLatin1String(Action), Path, QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

TFileReplacement::TFileReplacement(const QString& Path) : FTarget(FollowLinks(Path)) {}

TFileReplacement::~TFileReplacement() {
    Cancel();
}

bool TFileReplacement::Open(std::optional<QFileDevice::Permissions> Permissions) {
    Cancel();
    FError.clear();
    const QFileInfo target(FTarget);
    const QString prefix = target.absolutePath() + QStringLiteral("/.") + target.fileName() + u'.';
    // The random part makes a clash with a file already there unlikely; a clash only costs another try.
    for (int attempt = 0; attempt < 100; ++attempt) {
        FFile.setFileName(prefix + RandomPart() + TemporarySuffix);
        const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::NewOnly;
        const bool opened = Permissions ? FFile.open(mode, *Permissions) : FFile.open(mode);
        if (!opened) {
            if (QFileInfo::exists(FFile.fileName()))
                continue;
            FError =
                QStringLiteral("Cannot create a temporary file beside \"%1\": %2").arg(FTarget, FFile.errorString());
            return false;
        }
        // The creation mask may have narrowed the permissions asked for; the old file's are taken over as
        // a rename would otherwise change them.
        const std::optional<QFileDevice::Permissions> wanted = Permissions       ? Permissions
                                                               : target.exists() ? std::optional(target.permissions())
                                                                                 : std::nullopt;
        if (wanted && !FFile.setPermissions(*wanted)) {
            FError =
                QStringLiteral("Cannot set the permissions of \"%1\": %2").arg(FFile.fileName(), FFile.errorString());
            RemoveTemporary();
            return false;
        }
        return true;
    }
    FError = QStringLiteral("Cannot create a temporary file beside \"%1\".").arg(FTarget);
    return false;
}

bool TFileReplacement::Commit() {
    if (!FFile.isOpen()) {
        if (FError.isEmpty())
            FError = QStringLiteral("No new content of \"%1\" is open.").arg(FTarget);
        return false;
    }
    const auto fail = [this](const QString& Error) {
        FError = Error;
        RemoveTemporary();
        return false;
    };
    // A write that failed on the way leaves a gap in the content, even when later ones succeeded.
    if (FFile.error() != QFileDevice::NoError || !FFile.flush())
        return fail(FFile.errorString());
    // On the disk before the rename: otherwise a crash of the machine could leave the new name on content
    // that was never written.
    if (::fsync(FFile.handle()) != 0)
        return fail(SystemError("write to the disk", FFile.fileName()));
    FFile.close();
    if (FFile.error() != QFileDevice::NoError)
        return fail(FFile.errorString());
    // rename(2) replaces the target in one step, which QFile::rename does not promise.
    if (std::rename(QFile::encodeName(FFile.fileName()).constData(), QFile::encodeName(FTarget).constData()) != 0)
        return fail(SystemError("replace", FTarget));
    FFile.setFileName(QString());
    return true;
}

void TFileReplacement::Cancel() {
    if (FFile.isOpen())
        RemoveTemporary();
}

void TFileReplacement::RemoveTemporary() {
    FFile.close();
    if (!FFile.fileName().isEmpty() && !QFile::remove(FFile.fileName()))
        qWarning("Cannot remove the temporary file %s", qPrintable(FFile.fileName()));
    FFile.setFileName(QString());
}

bool IsInterruptedReplacement(QStringView FileName, QStringView TargetName) {
    // "." + TargetName + "." + six letters or digits + ".partial", and exactly that.
    const qsizetype length = 1 + TargetName.size() + 1 + RandomLetters + TemporarySuffix.size();
    if (TargetName.isEmpty() || FileName.size() != length || !FileName.startsWith(u'.') ||
        !FileName.sliced(1).startsWith(TargetName) || FileName[1 + TargetName.size()] != u'.' ||
        !FileName.endsWith(TemporarySuffix))
        return false;
    const QStringView random = FileName.sliced(2 + TargetName.size(), RandomLetters);
    return std::all_of(random.begin(), random.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    });
}
