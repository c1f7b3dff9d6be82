// The program's start-up with an archive of 200,000 documents, up to the main window shown and its first
// update run (the account's profiles in the tree, the default profile's list built and the window
// painted), against its floors: the archive load alone and the start-up with no archive, each in a fresh
// process with the same data folder and settings. A child runs what the program's main runs (the
// application object, then RunProgram) and notes the time once the main window's first-update timer has
// fired and the window has painted; the parent counts from the moment it starts the child. Results follow
// the convention of bench/README.md.
#include "archivefixture.h"
#include "localarchive.h"
#include "mainwnd.h"
#include "programapplication.h"
#include "programrun.h"
#include "saveload.h"
#include "textmilllink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// Two data folders beside each other: one with the archive, one without; both with the same settings
// file, which keeps the update check at start-up from asking the service.
struct DataFolders {
    QTemporaryDir Root;
    QString Full, Empty;

    DataFolders() {
        Full = Root.filePath(QStringLiteral("full"));
        Empty = Root.filePath(QStringLiteral("empty"));
        for (const QString& home : {Full, Empty}) {
            for (const char* sub : {"data/Tavrino", "config", "cache", "runtime"})
                QDir().mkpath(home + u'/' + QLatin1String(sub));
            QFile::setPermissions(home + QStringLiteral("/runtime"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QFile settings(home + QStringLiteral("/data/Tavrino/tavrino.ini"));
            if (!settings.open(QIODevice::WriteOnly) || settings.write("[SETTINGS]\r\nAutoUpdateCheck=0\r\n") < 0)
                qFatal("cannot write the settings file");
        }
        Xovdataspace::TLocalArchive archive;
        BuildBenchArchive(archive);
        const QByteArray bytes = archive.SaveToBytes();
        QFile file(Full + QStringLiteral("/data/Tavrino/tavrino.dat"));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the archive");
        std::printf("archive: %lld bytes\n", static_cast<long long>(bytes.size()));
        ArchiveBytes = double(bytes.size());
    }
    double ArchiveBytes = 0;
};

DataFolders& Folders() {
    static DataFolders folders;
    return folders;
}

// The process's resident set in bytes.
long long ResidentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// The child's side. "start": the program's start-up; prints the clock when the main window has run its
// first update and painted, the number of accounts it read, and its resident set then. "load": the application object,
// then the archive load alone, as the program makes it; prints how long the load took.
int RunChild(const char* Mode, int& argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING"))
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    TProgramApplication app(argc, argv);
    if (std::strcmp(Mode, "load") == 0) {
        // The archive's reader converts texts through the string library, bound first as at start-up.
        InitTextMill(QStringLiteral(TAVRINO_BIN_DIR "/libtextmill.so"));
        const int64_t start = NowNs();
        if (!LoadData(true))
            return 1;
        std::printf("%.9f\n", double(NowNs() - start) * 1e-9);
        std::fflush(stdout);
        std::_Exit(0);
    }
    // Posted before the program's event loop runs: it is delivered once the loop (or a message box's,
    // before the main window exists) runs, and waits for the main window.
    std::function<void()> watch;
    watch = [&watch] {
        if (!MainWnd || !MainWnd->isVisible()) {
            QTimer::singleShot(1, watch);
            return;
        }
        auto* timer = MainWnd->findChild<QTimer*>(QStringLiteral("FirstUpdateTimer"));
        if (!timer)
            qFatal("the main window has no first-update timer");
        // Connected after the window's own handler, so this runs once that has.
        QObject::connect(timer, &QTimer::timeout, MainWnd, [] {
            MainWnd->repaint();
            const long long now = NowNs();
            std::printf("%lld %d %lld\n", now, Xovdataspace::LocalArchive()->Accounts->Count(), ResidentBytes());
            std::fflush(stdout);
            std::_Exit(0); // the program's shut-down (saving the archive) is no part of its start-up
        });
    };
    QTimer::singleShot(0, watch);
    RunProgram(app);
    return 1; // the main window closed without its first update
}

// Runs one child with its own home and data folders; answers what it printed.
QByteArray InFreshProcess(const char* Mode, const QString& Home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), Home);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), Home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), Home + QStringLiteral("/cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Home + QStringLiteral("/runtime"));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QString::fromLatin1(Mode)});
    if (!child.waitForFinished(300000) || child.exitCode() != 0)
        qFatal("child %s failed: %s", Mode, child.readAllStandardError().constData());
    return child.readAllStandardOutput().trimmed();
}

// Seconds from the child's start to its first update, which must have shown Accounts accounts; Resident
// gets the child's resident set at that moment, in bytes.
double StartUp(const QString& Home, int Accounts, double* Resident = nullptr) {
    const int64_t start = NowNs();
    const QList<QByteArray> fields = InFreshProcess("start", Home).split(' ');
    bool ok = false;
    const qint64 shown = fields.value(0).toLongLong(&ok);
    if (!ok || fields.size() != 3)
        qFatal("the start-up child answered nothing");
    if (fields[1].toInt() != Accounts)
        qFatal("the start-up read %d accounts instead of %d", fields[1].toInt(), Accounts);
    if (Resident)
        *Resident = fields[2].toDouble();
    return double(shown - start) * 1e-9;
}

// The three runs alternate: empty start-up, archive load, start-up with the archive.
void BM_StartUpWithArchiveOf200000(benchmark::State& State) {
    DataFolders& folders = Folders();
    double measured = 0, floor = 0, empty = 0, load = 0, resident = 0;
    for (auto _ : State) {
        const double emptyStart = StartUp(folders.Empty, 0);
        bool ok = false;
        const double loadAlone = InFreshProcess("load", folders.Full).toDouble(&ok);
        if (!ok)
            qFatal("the load child answered nothing");
        double residentNow = 0;
        const double full = StartUp(folders.Full, 1, &residentNow);
        resident = std::max(resident, residentNow);
        State.SetIterationTime(full);
        measured += full;
        floor += emptyStart + loadAlone;
        empty += emptyStart;
        load += loadAlone;
    }
    State.counters["floor_ms"] = benchmark::Counter(floor * 1000, benchmark::Counter::kAvgIterations);
    State.counters["empty_start_ms"] = benchmark::Counter(empty * 1000, benchmark::Counter::kAvgIterations);
    State.counters["load_ms"] = benchmark::Counter(load * 1000, benchmark::Counter::kAvgIterations);
    State.counters["ratio"] = measured / floor;
    // The program with the archive loaded and its list shown, against the archive file.
    State.counters["resident_memory_measure"] = resident / 1048576;
    State.counters["resident_memory_floor"] = folders.ArchiveBytes / 1048576;
    State.counters["resident_memory_ratio"] = resident / folders.ArchiveBytes;
    State.SetLabel("ratio:target=1.5;resident_memory_ratio:target=2");
}

BENCHMARK(BM_StartUpWithArchiveOf200000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(argv[2], argc, argv);
    InitTextMill(QStringLiteral(TAVRINO_BIN_DIR "/libtextmill.so"));
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Folders();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
