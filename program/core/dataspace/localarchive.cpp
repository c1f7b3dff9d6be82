#include "localarchive.h"

#include "ansi.h"
#include "appcommons.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Xovdataspace {

namespace {
bool SamePath(const QString& A, const QString& B) {
    return QFileInfo(A).absoluteFilePath() == QFileInfo(B).absoluteFilePath();
}

[[noreturn]] void RaiseFileError(const QString& Path, const QString& Reason) {
    throw Exception(QStringLiteral("%1: %2").arg(Path, Reason));
}
} // namespace

uint8_t ArchiveChecksum(QByteArrayView Bytes) {
    uint8_t sum = 0;
    for (qsizetype at = 1; at < Bytes.size(); at += 256)
        sum = uint8_t(sum + uint8_t(Bytes[at]));
    return sum;
}

std::optional<TDateTime> StorageCutoff(bool LimitStorageTime, int StorageMaxDays, TDateTime LocalNow) {
    if (!LimitStorageTime)
        return std::nullopt;
    return LocalToUtcClock(DateOf(LocalNow) - StorageMaxDays);
}

TLocalArchive::TLocalArchive() : TBasicDataObject(nullptr) {}

void TLocalArchive::SaveToStream(TArchiveWriter& Stream) const { Accounts->SaveToStream(Stream); }

void TLocalArchive::LoadFromStream(TArchiveReader& Stream, const QByteArray& VersionSign) {
    Accounts->LoadFromStream(Stream, VersionSign);
}

bool TLocalArchive::IsKnownVersionSign(const QByteArray& Sign) const {
    for (const QByteArray& known : VersionSigns()) {
        if (known == Sign)
            return true;
    }
    return false;
}

void TLocalArchive::LoadFromBytes(QByteArrayView Bytes) {
    const uint8_t stored = Bytes.isEmpty() ? 0 : uint8_t(Bytes[0]);
    if (stored != ArchiveChecksum(Bytes))
        RaiseCorruptedArchive();
    TArchiveReader reader(Bytes);
    reader.Seek(1);
    const QByteArray sign = ToAnsi(ReadWideString(reader));
    if (!IsKnownVersionSign(sign))
        RaiseCorruptedArchive();
    LoadFromStream(reader, sign);
}

QByteArray TLocalArchive::SaveToBytes(std::optional<TDateTime> StorageCutoff) const {
    TArchiveWriter writer;
    writer.StorageCutoff = StorageCutoff;
    WriteByte(writer, 0); // the checksum, known only at the end
    WriteWideString(writer, FromAnsi(MyApp()->FVersionSign));
    SaveToStream(writer);
    QByteArray bytes = writer.TakeBytes();
    bytes[0] = char(ArchiveChecksum(bytes));
    return bytes;
}

void TLocalArchive::LoadFromFile(const QString& Path) {
    QFile file(Path);
    // From here on a failure means the file is there but unusable: it must survive the next save.
    FUnreadablePath = Path;
    if (!file.open(QIODevice::ReadOnly))
        RaiseFileError(Path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        RaiseFileError(Path, file.errorString());
    LoadFromBytes(bytes);
    FUnreadablePath.clear();
}

void TLocalArchive::SaveToFile(const QString& Path) {
    const QByteArray bytes = SaveToBytes(StorageCutoffFromSettings());

    if (!FUnreadablePath.isEmpty() && SamePath(FUnreadablePath, Path) && QFileInfo::exists(Path)) {
        const QString backup = Path + QStringLiteral(".bak");
        QFile::remove(backup);
        QFile original(Path);
        if (!original.copy(backup))
            RaiseFileError(backup, original.errorString());
        FUnreadablePath.clear();
    }

    QSaveFile file(Path);
    if (!file.open(QIODevice::WriteOnly))
        RaiseFileError(Path, file.errorString());
    std::unique_ptr<QIODevice> filtered = FSaveDeviceFilter ? FSaveDeviceFilter(&file) : nullptr;
    QIODevice* sink = filtered ? filtered.get() : &file;
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 count = sink->write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0) {
            const QString reason = sink->errorString();
            file.cancelWriting();
            RaiseFileError(Path, reason);
        }
        written += count;
    }
    if (!file.commit())
        RaiseFileError(Path, file.errorString());
}

TLocalArchive* LocalArchive() {
    static TLocalArchive* archive = new TLocalArchive();
    return archive;
}

} // namespace Xovdataspace
