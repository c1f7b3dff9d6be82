// Replacing a file of the data folder as a whole, through a temporary file beside it that no person
// would name so and that the start-up clean-up can tell from every file a user keeps there.
#pragma once

#include <QFile>
#include <QString>
#include <QStringView>
#include <optional>

// The new content goes to a hidden file in the target's folder, ".NAME.XXXXXX.partial" (six random
// letters or digits), which is flushed to the disk and then renamed over the target: the target holds
// its old content or the whole new one, whatever moment the process is killed at. A kill before the
// rename leaves the temporary file; IsInterruptedReplacement recognises it. A link as the target is
// followed, so the file it points at is replaced and the link stays.
class TFileReplacement {
public:
    explicit TFileReplacement(const QString& Path);
    // Without Commit the target stays as it was and the temporary file goes.
    ~TFileReplacement();
    TFileReplacement(const TFileReplacement&) = delete;
    TFileReplacement& operator=(const TFileReplacement&) = delete;

    // Creates the temporary file for writing. It gets Permissions when given, otherwise those of the file
    // it replaces, or a new file's default. False on failure, with ErrorString.
    bool Open(std::optional<QFileDevice::Permissions> Permissions = std::nullopt);
    // The open temporary file, to write the new content to.
    QIODevice* Device() { return &FFile; }
    // Flushes the content to the disk and renames it over the target; false on failure, with
    // ErrorString, and the target as it was.
    bool Commit();
    // Drops what was written; the target stays as it was.
    void Cancel();
    QString ErrorString() const { return FError.isEmpty() ? FFile.errorString() : FError; }

private:
    void RemoveTemporary();

    QString FTarget;
    QFile FFile;
    QString FError;
};

// Whether FileName is the temporary file of a replacement of TargetName (both without a folder) that
// never reached its rename.
bool IsInterruptedReplacement(QStringView FileName, QStringView TargetName);
