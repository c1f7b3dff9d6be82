// Archive load and save of 200,000 documents against a plain read and write of the same bytes. The load
// and its floor each run in a fresh process, as at start-up, which also gives the load's peak and
// resident memory; the save writes a file, as the program does, against a plain QSaveFile write.
// Results follow the convention of bench/README.md (counters "ratio", "*_ratio", targets in the label).
#include "archivefixture.h"
#include "localarchive.h"
#include "settings.h"
#include "textmilllink.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>

using namespace Xovdataspace;

namespace {

struct ArchiveFixture {
    QTemporaryDir Dir;
    QString Path;
    QByteArray Bytes;

    ArchiveFixture() {
        TLocalArchive archive;
        BuildBenchArchive(archive);
        Bytes = archive.SaveToBytes();
        Path = Dir.filePath(QStringLiteral("tavrino.dat"));
        QFile file(Path);
        if (!file.open(QIODevice::WriteOnly) || file.write(Bytes) != Bytes.size())
            std::abort();
    }
};

ArchiveFixture& Archive() {
    static ArchiveFixture fixture;
    return fixture;
}

using Seconds = std::chrono::duration<double>;

// Resident and peak resident set of this process, in bytes.
struct MemoryUse {
    qint64 Resident = 0;
    qint64 Peak = 0;
};

MemoryUse ReadMemoryUse() {
    MemoryUse use;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return use;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 2 && parts[0] == "VmRSS:")
            use.Resident = parts[1].toLongLong() * 1024;
        else if (parts.size() >= 2 && parts[0] == "VmHWM:")
            use.Peak = parts[1].toLongLong() * 1024;
    }
    return use;
}

// The child's side: one load or one plain read of the file, timed inside the process, with the growth of
// its resident set during it (peak) and after it. Prints "seconds peak resident".
int RunChild(const char* Mode, const char* Path) {
    const QString path = QString::fromLocal8Bit(Path);
    {
        // The peak so far becomes the present resident set, so the peak below is the operation's own.
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
    }
    const MemoryUse before = ReadMemoryUse();
    const auto start = std::chrono::steady_clock::now();
    TLocalArchive archive;
    QByteArray bytes;
    if (std::strcmp(Mode, "load") == 0) {
        archive.LoadFromFile(path);
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        bytes = file.readAll();
    }
    const double seconds = Seconds(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(bytes.data());
    const MemoryUse after = ReadMemoryUse();
    std::printf("%.9f %lld %lld\n", seconds, static_cast<long long>(after.Peak - before.Resident),
                static_cast<long long>(after.Resident - before.Resident));
    std::fflush(stdout);
    std::_Exit(0); // no clean-up: the process ends here, as a start-up that goes on would not free either
}

struct ChildResult {
    double Seconds = 0;
    double Peak = 0;
    double Resident = 0;
};

ChildResult InFreshProcess(const char* Mode) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QString::fromLatin1(Mode), Archive().Path});
    if (!child.waitForFinished(300000) || child.exitCode() != 0)
        qFatal("child %s failed: %s", Mode, child.readAllStandardError().constData());
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 3)
        qFatal("child %s answered nothing", Mode);
    return {fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble()};
}

// Load and plain read alternate, each in a process of its own.
void BM_ArchiveLoadFreshProcess(benchmark::State& State) {
    const double size = double(Archive().Bytes.size());
    double load = 0, read = 0, peak = 0, resident = 0;
    for (auto _ : State) {
        const ChildResult floor = InFreshProcess("read");
        const ChildResult measured = InFreshProcess("load");
        State.SetIterationTime(measured.Seconds);
        load += measured.Seconds;
        read += floor.Seconds;
        peak = std::max(peak, measured.Peak);
        resident = std::max(resident, measured.Resident);
    }
    State.counters["floor_ms"] = benchmark::Counter(read * 1000, benchmark::Counter::kAvgIterations);
    State.counters["ratio"] = load / read;
    State.counters["peak_memory_measure"] = peak / 1048576;
    State.counters["peak_memory_floor"] = size / 1048576;
    State.counters["peak_memory_ratio"] = peak / size;
    State.counters["resident_memory_measure"] = resident / 1048576;
    State.counters["resident_memory_floor"] = size / 1048576;
    State.counters["resident_memory_ratio"] = resident / size;
    State.SetLabel("ratio:target=3;peak_memory_ratio:target=2.5;resident_memory_ratio:target=2");
    State.SetBytesProcessed(State.iterations() * Archive().Bytes.size());
}

// SaveToFile with the storage cut-off off, against a QSaveFile write of the bytes it writes.
void BM_ArchiveSave(benchmark::State& State) {
    Settings()->FLimitStorageTime = false;
    TLocalArchive archive;
    archive.LoadFromFile(Archive().Path);
    const QString target = Archive().Dir.filePath(QStringLiteral("saved.dat"));
    const QString plain = Archive().Dir.filePath(QStringLiteral("plain.dat"));
    const QByteArray bytes = archive.SaveToBytes();
    double save = 0, write = 0;
    for (auto _ : State) {
        auto start = std::chrono::steady_clock::now();
        QSaveFile file(plain);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            qFatal("plain write failed");
        write += Seconds(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        archive.SaveToFile(target);
        const double seconds = Seconds(std::chrono::steady_clock::now() - start).count();
        save += seconds;
        State.SetIterationTime(seconds);
    }
    if (QFileInfo(target).size() != bytes.size())
        State.SkipWithError("the saved file differs in size");
    State.counters["floor_ms"] = benchmark::Counter(write * 1000, benchmark::Counter::kAvgIterations);
    State.counters["ratio"] = save / write;
    State.SetLabel("ratio:target=-");
    State.SetBytesProcessed(State.iterations() * bytes.size());
}

BENCHMARK(BM_ArchiveLoadFreshProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ArchiveSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    InitTextMill(QStringLiteral(TAVRINO_BIN_DIR "/libtextmill.so"));
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(argv[2], argv[3]);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("archive: %lld bytes\n", static_cast<long long>(Archive().Bytes.size()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
