#include "localarchive.h"

#include "ansi.h"
#include "appcommons.h"
#include "filereplacement.h"

#include <QFile>
#include <QFileInfo>

namespace Xovdataspace {

namespace {
bool SamePath(const QString& A, const QString& B) {
    return QFileInfo(A).absoluteFilePath() == QFileInfo(B).absoluteFilePath();
}

[[noreturn]] void RaiseFileError(const QString& Path, const QString& Reason) {
    throw Exception(QStringLiteral("%1: %2").arg(Path, Reason));
}
} // namespace

uint8_t AddToArchiveChecksum(uint8_t Sum, QByteArrayView Bytes, qint64 Offset) {
    // The first visited byte at or after Offset: 1 + 256k.
    qint64 at = Offset <= 1 ? 1 - Offset : (256 - (Offset - 1) % 256) % 256;
    for (; at < Bytes.size(); at += 256)
        Sum = uint8_t(Sum + uint8_t(Bytes[at]));
    return Sum;
}

uint8_t ArchiveChecksum(QByteArrayView Bytes) {
    return AddToArchiveChecksum(0, Bytes, 0);
}

std::optional<TDateTime> StorageCutoff(bool LimitStorageTime, int StorageMaxDays, TDateTime LocalNow) {
    if (!LimitStorageTime)
        return std::nullopt;
    return LocalToUtcClock(DateOf(LocalNow) - StorageMaxDays);
}

TLocalArchive::TLocalArchive() : TBasicDataObject(nullptr) {}

void TLocalArchive::SaveToStream(TArchiveWriter& Stream) const {
    Accounts->SaveToStream(Stream);
}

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

void TLocalArchive::LoadChecked(TArchiveReader& Reader, bool ChecksumHolds) {
    if (!ChecksumHolds)
        RaiseCorruptedArchive();
    Reader.Seek(1);
    const QByteArray sign = ToAnsi(ReadWideString(Reader));
    if (!IsKnownVersionSign(sign))
        RaiseCorruptedArchive();
    // The records are read into a list of their own, which takes the accounts' place once the bytes have run
    // out: a device that fails on the way (a file that cannot be read) leaves the accounts as they were, while
    // damaged records leave what was read before the damage.
    TUserAccountsList read(this);
    try {
        read.LoadFromStream(Reader, sign);
    } catch (const ECorruptedArchive&) {
        if (!Reader.DeviceFailed())
            TakeAccounts(read);
        throw;
    }
    TakeAccounts(read);
}

void TLocalArchive::TakeAccounts(TUserAccountsList& Read) {
    const std::vector<TBasicDataObject*> accounts = Read.Objects();
    // Cleared, the read list only retires its accounts; each is reinstated as it joins the archive's list.
    Read.Clear();
    Accounts->Clear();
    for (TBasicDataObject* account : accounts)
        Accounts->Add(account);
}

void TLocalArchive::LoadFromBytes(QByteArrayView Bytes) {
    const uint8_t stored = Bytes.isEmpty() ? 0 : uint8_t(Bytes[0]);
    TArchiveReader reader(Bytes);
    LoadChecked(reader, stored == ArchiveChecksum(Bytes));
}

void TLocalArchive::LoadFromDevice(QIODevice* Device, qint64 Size, qint64 ChunkSize) {
    auto deviceFailed = [&] {
        throw Exception(Device->errorString().isEmpty() ? QStringLiteral("Błąd odczytu.") : Device->errorString());
    };
    // The checksum needs every 256th byte of the whole, before anything is taken from the records.
    uint8_t stored = 0;
    uint8_t sum = 0;
    {
        if (!Device->seek(0))
            deviceFailed();
        QByteArray piece(qsizetype(std::min<qint64>(std::max<qint64>(ChunkSize, 16), std::max<qint64>(Size, 16))),
                         Qt::Uninitialized);
        for (qint64 at = 0; at < Size;) {
            const qint64 read = Device->read(piece.data(), std::min<qint64>(piece.size(), Size - at));
            if (read <= 0)
                deviceFailed();
            if (at == 0)
                stored = uint8_t(piece[0]);
            sum = AddToArchiveChecksum(sum, QByteArrayView(piece.constData(), read), at);
            at += read;
        }
    }
    TArchiveReader reader(Device, Size, ChunkSize);
    try {
        LoadChecked(reader, stored == sum);
    } catch (const ECorruptedArchive&) {
        if (reader.DeviceFailed())
            deviceFailed();
        throw;
    }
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
    // In pieces: a large archive is never held whole besides the objects made from it.
    try {
        LoadFromDevice(&file, file.size());
    } catch (const ECorruptedArchive&) {
        throw;
    } catch (const Exception& e) {
        RaiseFileError(Path, e.Message());
    }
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

    TFileReplacement file(Path);
    if (!file.Open())
        RaiseFileError(Path, file.ErrorString());
    std::unique_ptr<QIODevice> filtered = FSaveDeviceFilter ? FSaveDeviceFilter(file.Device()) : nullptr;
    QIODevice* sink = filtered ? filtered.get() : file.Device();
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 count = sink->write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0) {
            const QString reason = sink->errorString();
            file.Cancel();
            RaiseFileError(Path, reason);
        }
        written += count;
    }
    if (!file.Commit())
        RaiseFileError(Path, file.ErrorString());
}

TLocalArchive* LocalArchive() {
    static TLocalArchive* archive = new TLocalArchive();
    return archive;
}

} // namespace Xovdataspace
