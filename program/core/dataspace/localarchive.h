// TLocalArchive: the root of the data space (the accounts) and the archive file "tavrino.dat".
#pragma once

#include "accounts.h"
#include "versionsigns.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>

namespace Xovdataspace {

// The byte stored at offset 0: the sum of the bytes at 1, 257, 513, ... modulo 256.
uint8_t ArchiveChecksum(QByteArrayView Bytes);
// The same over bytes that start at Offset of the whole; adds to Sum.
uint8_t AddToArchiveChecksum(uint8_t Sum, QByteArrayView Bytes, qint64 Offset);

class TLocalArchive : public TBasicDataObject {
public:
    TLocalArchive();

    void SaveToStream(TArchiveWriter& Stream) const override;
    void LoadFromStream(TArchiveReader& Stream, const QByteArray& VersionSign) override;
    void LoadFromJson(const json_t*) override {}
    void UpdateFromJson(const json_t*) override {}
    void Assign(const TBasicDataObject*) override {}

    virtual bool IsKnownVersionSign(const QByteArray& Sign) const;
    // Raises ECorruptedArchive for a bad checksum, an unknown sign or damaged records (what was read
    // before the fault stays), and Exception when the file cannot be read. A file that could not be
    // read is copied to Path + ".bak" before the first save replaces it.
    virtual void LoadFromFile(const QString& Path);
    // Writes to a temporary file beside Path and renames it over Path; on any failure the old file
    // stays as it was and Exception is raised. Applies the storage-time limit of the settings.
    virtual void SaveToFile(const QString& Path);

    // The format without the file: the whole file's bytes.
    void LoadFromBytes(QByteArrayView Bytes);
    // The same from a device of Size bytes, read in pieces of ChunkSize: the checksum in a first pass,
    // then the records. Raises Exception when the device fails, in either pass, and the accounts then stay
    // as they were.
    void LoadFromDevice(QIODevice* Device, qint64 Size, qint64 ChunkSize = 1 << 20);
    QByteArray SaveToBytes(std::optional<TDateTime> StorageCutoff = std::nullopt) const;

    // Test seam: every byte of a save goes through the device this returns for the real file.
    using SaveDeviceFilter = std::function<std::unique_ptr<QIODevice>(QIODevice* File)>;
    void SetSaveDeviceFilter(SaveDeviceFilter Filter) { FSaveDeviceFilter = std::move(Filter); }

private:
    void LoadChecked(TArchiveReader& Reader, bool ChecksumHolds);
    // The accounts of Read replace those of the archive; Read is left empty.
    void TakeAccounts(TUserAccountsList& Read);

    TUserAccountsList FAccounts{this};
    QString FUnreadablePath; // a file that failed to load and is not yet kept aside
    SaveDeviceFilter FSaveDeviceFilter;

public:
    TUserAccountsList* const Accounts = &FAccounts;
};

TLocalArchive* LocalArchive();

// The cut-off of the storage-time limit: today's local midnight minus MaxDays days, as a wire date
// (UTC clock time) so that it compares with the documents' dates; none when the limit is off.
std::optional<TDateTime> StorageCutoff(bool LimitStorageTime, int StorageMaxDays, TDateTime LocalNow);
// The same for the settings and the clock of the program.
std::optional<TDateTime> StorageCutoffFromSettings();

} // namespace Xovdataspace
