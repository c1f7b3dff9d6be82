// Loading and saving the settings and the archive, and the shut-down saves.
#include "saveload.h"

#include "ansi.h"
#include "appcommons.h"
#include "commons.h"
#include "exception.h"
#include "filereplacement.h"
#include "localarchive.h"
#include "netclient.h"
#include "settings.h"
#include "wordhalllink.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <exception>
#include <iterator>

namespace {

// Runs one load or save: with Silent every failure becomes false, otherwise it reaches the caller.
template <typename Action> bool Guarded(bool Silent, Action&& action) {
    if (!Silent) {
        action();
        return true;
    }
    try {
        action();
        return true;
    } catch (...) {
        return false;
    }
}

// The question after a failed shut-down save; true when the user chose to cancel closing.
bool AskToCancelClosing(const QByteArray& Key, const QString& Path, const QString& Message) {
    const QString text = WHL_LngStrW("COMMONS", Key, WHL_StrArgsW(Path, Message), 2);
    return ConfirmMsg(ToAnsi(text));
}

// Runs a save that must not raise; answers true when it was done or the user chose to go on closing,
// false when the user chose to cancel closing.
template <typename Save> bool SaveOrAsk(const QByteArray& Key, const QString& Path, Save&& save) {
    try {
        save();
        return true;
    } catch (...) {
        return !AskToCancelClosing(Key, Path, CurrentFailureMessage());
    }
}

} // namespace

QString CurrentFailureMessage() {
    try {
        throw;
    } catch (const std::exception& e) {
        return ExceptionMessage(e);
    } catch (...) {
        return WHL_LngStrW("COMMONS", "UnknownError");
    }
}

QString DataFilePath() {
    return GetDataDirectory() + FromAnsi(MyApp()->FDataFile);
}

bool LoadSettings(bool Silent) {
    return Guarded(Silent, [] {
        Settings()->LoadFromFile(SettingsFilePath());
        Xovnetclient::NetClient()->RestoreAuthenticationToken();
    });
}

bool SaveData(bool Silent) {
    return Guarded(Silent, [] { Xovdataspace::LocalArchive()->SaveToFile(DataFilePath()); });
}

bool LoadData(bool Silent) {
    const QString path = DataFilePath();
    if (!QFile::exists(path))
        return true;
    return Guarded(Silent, [&path] { Xovdataspace::LocalArchive()->LoadFromFile(path); });
}

int RemoveInterruptedSaves(const QString& Folder) {
    // Only the marked temporary files of the two saves: a file the user named, whatever the name, stays.
    const QString targets[] = {FromAnsi(MyApp()->FIniFile), FromAnsi(MyApp()->FDataFile)};
    int removed = 0;
    const QFileInfoList entries = QDir(Folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (std::none_of(std::begin(targets), std::end(targets),
                         [&name](const QString& target) { return IsInterruptedReplacement(name, target); }))
            continue;
        QFile file(entry.absoluteFilePath());
        if (file.remove())
            ++removed;
        else
            qWarning("Cannot remove the left-over temporary file %s: %s", qPrintable(file.fileName()),
                     qPrintable(file.errorString()));
    }
    return removed;
}

bool SaveAll() {
    // A Yes to the settings question keeps the program open and leaves the archive unsaved; a No goes
    // on to the archive as if the settings had been saved.
    if (!SaveOrAsk("WarnCantSaveSettings", SettingsFilePath(), [] { SaveSettings(false); }))
        return false;
    return SaveOrAsk("WarnCantSaveData", DataFilePath(), [] { SaveData(false); });
}
