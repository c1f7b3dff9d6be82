// The crash test of the program's two files. "write FOLDER" saves the settings file and the archive over
// and over, each generation with other content and size, and announces each generation on its output
// before it starts writing it. "run N FOLDER" starts the writer N times, kills it with SIGKILL at a random
// moment while it writes, and checks after each kill that each file holds the previous or the announced
// generation, whole and loadable, never damaged or missing; then start-up's clean-up of the temporary
// files must leave the two files alone. It prints what the kills hit.
#include "ansi.h"
#include "appcommons.h"
#include "localarchive.h"
#include "saveload.h"
#include "settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>
#include <exception>
#include <optional>
#include <unistd.h>

using namespace Xovdataspace;

namespace {

QString SettingsPath(const QString& Folder) {
    return Folder + u'/' + FromAnsi(MyApp()->FIniFile);
}
QString ArchivePath(const QString& Folder) {
    return Folder + u'/' + FromAnsi(MyApp()->FDataFile);
}
QString GenerationName(qint64 Generation) {
    return QStringLiteral("gen-%1").arg(Generation);
}

// The settings of a generation; the token's length changes, so the file's size does.
void FillSettings(TSettings& Settings, qint64 Generation) {
    Settings.FDefaultSearchProfile = GenerationName(Generation);
    Settings.FAuthenticationToken = QString(int(Generation % 97) * 3 + 1, u'x') + QString::number(Generation);
    Settings.FSortingColumn = int(Generation % 7);
    Settings.FListAscendingSort = Generation % 2 == 0;
    // Nothing of the archive may depend on the day the test runs.
    Settings.FLimitStorageTime = false;
}

// The archive of a generation: from a few hundred bytes to some hundred kilobytes, so that a kill finds
// writes of every length under way.
void FillArchive(TLocalArchive& Archive, qint64 Generation) {
    TUserAccount* account = Archive.Accounts->AddNewItem();
    account->Login = GenerationName(Generation);
    const int profiles = 1 + int(Generation % 4);
    const int offers = int((Generation * 37) % 400);
    for (int p = 0; p < profiles; ++p) {
        TSearchProfile* profile = account->Profiles->AddNewItem();
        profile->Id = uint32_t(p + 1);
        for (int o = 0; o < offers; ++o) {
            TOffer* offer = profile->Offers->AddNewItem();
            offer->SetId(uint32_t(o + 1));
            offer->Subject = QStringLiteral("Oferta %1 pokolenia %2: dostawa żwiru").arg(o).arg(Generation);
            offer->City = QStringLiteral("Łódź");
        }
    }
}

QByteArray ArchiveBytes(qint64 Generation) {
    TLocalArchive archive;
    FillArchive(archive, Generation);
    return archive.SaveToBytes();
}

// The generation a file holds; none when it is missing. Raises when it is there but does not load.
std::optional<qint64> SettingsGeneration(const QString& Folder) {
    if (!QFile::exists(SettingsPath(Folder)))
        return std::nullopt;
    TSettings settings;
    settings.LoadFromFile(SettingsPath(Folder));
    bool ok = false;
    const qint64 generation = settings.FDefaultSearchProfile.mid(4).toLongLong(&ok);
    TSettings expected;
    FillSettings(expected, generation);
    if (!ok || settings.FAuthenticationToken != expected.FAuthenticationToken ||
        settings.FSortingColumn != expected.FSortingColumn ||
        settings.FListAscendingSort != expected.FListAscendingSort)
        throw Exception(QStringLiteral("the settings file holds other values than its generation's"));
    return generation;
}

std::optional<qint64> ArchiveGeneration(const QString& Folder) {
    if (!QFile::exists(ArchivePath(Folder)))
        return std::nullopt;
    TLocalArchive archive;
    archive.LoadFromFile(ArchivePath(Folder));
    if (archive.Accounts->Count() != 1)
        throw Exception(QStringLiteral("the archive holds %1 accounts").arg(archive.Accounts->Count()));
    bool ok = false;
    const qint64 generation = archive.Accounts->GetItem(0)->Login.mid(4).toLongLong(&ok);
    if (!ok || archive.SaveToBytes() != ArchiveBytes(generation))
        throw Exception(QStringLiteral("the archive holds other content than its generation's"));
    return generation;
}

void Announce(const char* Text, qint64 Generation) {
    // One write(2) each, unbuffered: once it returns, the line is in the pipe whatever happens next.
    const QByteArray line = QByteArray(Text) + ' ' + QByteArray::number(Generation) + '\n';
    if (::write(STDOUT_FILENO, line.constData(), size_t(line.size())) != line.size())
        std::_Exit(2);
}

int Write(const QString& Folder) {
    // Continue after the generation the files hold, so that every generation is new.
    qint64 generation = 0;
    try {
        generation = std::max(SettingsGeneration(Folder).value_or(0), ArchiveGeneration(Folder).value_or(0));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "crash test: the writer found damaged files: %s\n", e.what());
        return 1;
    }
    for (;;) {
        ++generation;
        Announce("begin", generation);
        FillSettings(*Settings(), generation);
        Settings()->SaveToFile(SettingsPath(Folder));
        TLocalArchive archive;
        FillArchive(archive, generation);
        archive.SaveToFile(ArchivePath(Folder));
        Announce("done", generation);
    }
}

struct TFigures {
    int Kills = 0;
    int KilledBeforeWriting = 0; // neither file of the newest generation replaced yet
    int SettingsOld = 0, SettingsNew = 0, ArchiveOld = 0, ArchiveNew = 0;
    int TemporaryFilesLeft = 0, KillsLeavingTemporaryFiles = 0;
};

// Whether a file holds the announced generation or the version it had before that generation began;
// Previous is none when the file did not exist yet.
bool Acceptable(const std::optional<qint64>& Found, qint64 Announced, const std::optional<qint64>& Previous, int& Old,
                int& New) {
    if (Found == Announced) {
        ++New;
        return true;
    }
    if (Found == Previous) {
        ++Old;
        return true;
    }
    return false;
}

int Run(int Count, const QString& Folder, int MaxDelayMs) {
    QDir(Folder).removeRecursively();
    QDir().mkpath(Folder);
    TFigures figures;
    // What the files held after the last kill; none while a file does not exist yet.
    std::optional<qint64> lastSettings, lastArchive;
    for (int i = 0; i < Count; ++i) {
        QProcess writer;
        writer.setProgram(QCoreApplication::applicationFilePath());
        writer.setArguments({QStringLiteral("write"), Folder});
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start();
        // The random moment counts from the first announced generation, when the writer is in its loop.
        QByteArray output;
        while (!output.contains('\n') && writer.state() != QProcess::NotRunning) {
            writer.waitForReadyRead(2000);
            output += writer.readAllStandardOutput();
        }
        if (!output.contains('\n')) {
            std::fprintf(stderr, "crash test: the writer ended before writing (run %d)\n", i + 1);
            return 1;
        }
        QThread::usleep(QRandomGenerator::global()->bounded(quint32(MaxDelayMs) * 1000 + 1));
        writer.kill();
        writer.waitForFinished(5000);
        output += writer.readAllStandardOutput();
        ++figures.Kills;

        qint64 first = 0, newest = 0;
        bool done = false;
        for (const QByteArray& line : output.split('\n')) {
            if (line.startsWith("begin ")) {
                newest = line.mid(6).toLongLong();
                first = first ? first : newest;
                done = false;
            } else if (line.startsWith("done ")) {
                done = true;
            }
        }
        // Before the newest generation began, both files held the one before it, or, when the writer was
        // killed in its first generation, what they held after the last kill.
        const std::optional<qint64> previousSettings = newest > first ? std::optional(newest - 1) : lastSettings;
        const std::optional<qint64> previousArchive = newest > first ? std::optional(newest - 1) : lastArchive;
        std::optional<qint64> settings, archive;
        try {
            settings = SettingsGeneration(Folder);
            archive = ArchiveGeneration(Folder);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "crash test FAILED after kill %d (generation %lld): %s\n", i + 1, newest, e.what());
            return 1;
        }
        // Killed after "done": the next generation had not begun, so only the announced one may be there.
        if (!Acceptable(settings, newest, previousSettings, figures.SettingsOld, figures.SettingsNew) ||
            !Acceptable(archive, newest, previousArchive, figures.ArchiveOld, figures.ArchiveNew) ||
            (done && (settings != newest || archive != newest))) {
            std::fprintf(stderr,
                         "crash test FAILED after kill %d: generation %lld announced%s, the settings hold %lld, the "
                         "archive %lld (-1: missing)\n",
                         i + 1, newest, done ? " and done" : "", settings.value_or(-1), archive.value_or(-1));
            return 1;
        }
        if (settings != newest && archive != newest)
            ++figures.KilledBeforeWriting;
        lastSettings = settings;
        lastArchive = archive;

        // What start-up does next: the left-over temporary files go, the files stay as they are.
        const int left = RemoveInterruptedSaves(Folder);
        figures.TemporaryFilesLeft += left;
        figures.KillsLeavingTemporaryFiles += left > 0;
        if (SettingsGeneration(Folder) != settings || ArchiveGeneration(Folder) != archive ||
            QDir(Folder).entryList(QDir::Files | QDir::Hidden).size() != 2 - !settings - !archive) {
            std::fprintf(stderr, "crash test FAILED after kill %d: the clean-up changed the folder\n", i + 1);
            return 1;
        }
    }
    std::printf("crash test: %d kills, all clean. Settings file: previous generation %d times, new %d times; "
                "archive: previous %d, new %d; killed before either file of the generation was replaced %d "
                "times; %d temporary files left by %d kills, all removed by the start-up clean-up.\n",
                figures.Kills, figures.SettingsOld, figures.SettingsNew, figures.ArchiveOld, figures.ArchiveNew,
                figures.KilledBeforeWriting, figures.TemporaryFilesLeft, figures.KillsLeavingTemporaryFiles);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("write"))
        return Write(args[2]);
    if ((args.size() == 4 || args.size() == 5) && args[1] == QLatin1String("run"))
        return Run(args[2].toInt(), args[3], args.size() == 5 ? args[4].toInt() : 50);
    std::fprintf(stderr, "usage: tavrino-crashtest run N FOLDER [MAX_DELAY_MS] | write FOLDER\n");
    return 2;
}
