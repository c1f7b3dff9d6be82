// The settings object and how it reads and writes its file.
#include "settings.h"

#include "ansi.h"
#include "appcommons.h"
#include "commons.h"
#include "exception.h"
#include "filereplacement.h"
#include "inifile.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

namespace {

const QString Head = QStringLiteral("HEAD");
const QString Section = QStringLiteral("SETTINGS");

std::unique_ptr<TSettings>& Instance() {
    static std::unique_ptr<TSettings> settings;
    return settings;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Cannot read file \"%1\". %2").arg(path, file.errorString()));
    return bytes;
}

// The document the save starts from: the existing file, or a fresh one. A file that cannot be read or decoded
// is moved aside as ".bak" rather than lost, and rather than making every later save fail.
TIniDocument DocumentToUpdate(const QString& path) {
    if (!QFileInfo(path).isFile()) // nothing to keep; anything else in its place makes the write fail
        return {};
    try {
        return TIniDocument::Parse(ReadFile(path));
    } catch (const Exception&) {
        const QString backup = path + QStringLiteral(".bak");
        QFile::remove(backup);
        if (!QFile::rename(path, backup))
            throw Exception(QStringLiteral("Cannot keep the unreadable file \"%1\" as \"%2\".").arg(path, backup));
        return {};
    }
}

} // namespace

void TSettings::SaveToFile(const QString& APath) {
    TIniDocument document = DocumentToUpdate(APath);
    document.WriteString(Head, QStringLiteral("CreationTime"), DateTimeToStr(Clock::Now()));
    document.WriteString(Head, QStringLiteral("VersionSign"), FromAnsi(MyApp()->FVersionSign));
    document.WriteBool(Section, QStringLiteral("ListAutoRefresh"), FListAutoRefresh);
    document.WriteInteger(Section, QStringLiteral("ListAutoRefreshInterval"), FListAutoRefreshInterval);
    document.WriteBool(Section, QStringLiteral("ListAscendingSort"), FListAscendingSort);
    document.WriteInteger(Section, QStringLiteral("SortingColumn"), FSortingColumn);
    document.WriteString(Section, QStringLiteral("DefaultSearchProfile"), FDefaultSearchProfile);
    document.WriteBool(Section, QStringLiteral("AutoUpdateCheck"), FAutoUpdateCheck);
    document.WriteString(Section, QStringLiteral("AuthenticationToken"), FAuthenticationToken);
    document.WriteBool(Section, QStringLiteral("LimitStorageTime"), FLimitStorageTime);
    document.WriteInteger(Section, QStringLiteral("StorageMaxDays"), FStorageMaxDays);
    const QByteArray bytes = document.Serialize();

    // Written beside the old file and renamed over it, so a failed write leaves the old file whole; only the
    // owner may read it, since it holds the sign-in token.
    TFileReplacement file(APath);
    if (!file.Open(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || file.Device()->write(bytes) != bytes.size() ||
        !file.Commit())
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(APath, file.ErrorString()));
}

void TSettings::LoadFromFile(const QString& APath) {
    if (!QFile::exists(APath))
        return;
    const TIniDocument document = TIniDocument::Parse(ReadFile(APath));
    FListAutoRefresh = document.ReadBool(Section, QStringLiteral("ListAutoRefresh"), FListAutoRefresh);
    FListAutoRefreshInterval =
        document.ReadInteger(Section, QStringLiteral("ListAutoRefreshInterval"), FListAutoRefreshInterval);
    FListAscendingSort = document.ReadBool(Section, QStringLiteral("ListAscendingSort"), FListAscendingSort);
    FSortingColumn = document.ReadInteger(Section, QStringLiteral("SortingColumn"), FSortingColumn);
    FDefaultSearchProfile = document.ReadString(Section, QStringLiteral("DefaultSearchProfile"), FDefaultSearchProfile);
    FAutoUpdateCheck = document.ReadBool(Section, QStringLiteral("AutoUpdateCheck"), FAutoUpdateCheck);
    FAuthenticationToken = document.ReadString(Section, QStringLiteral("AuthenticationToken"), FAuthenticationToken);
    FLimitStorageTime = document.ReadBool(Section, QStringLiteral("LimitStorageTime"), FLimitStorageTime);
    FStorageMaxDays = document.ReadInteger(Section, QStringLiteral("StorageMaxDays"), FStorageMaxDays);
    if (FListAutoRefreshInterval < 1)
        FListAutoRefreshInterval = 1;
    if (FStorageMaxDays < 1)
        FStorageMaxDays = 1;
}

TSettings* Settings() {
    if (!Instance())
        Instance() = std::make_unique<TSettings>();
    return Instance().get();
}

void RecreateSettings() {
    Instance() = std::make_unique<TSettings>();
}
