// Loading a language shell file (WHL_LoadShell) against a plain read and line split of the same file:
// one section of 10,000 and of 40,000 keys, and 10,000 and 40,000 sections of one key. The load's ratio to
// its floor at 40,000 against that at 10,000 of the same shape shows whether it grows linearly. Results follow the
// convention of bench/README.md.
#include "wordhall.h"

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>

namespace {

using Seconds = std::chrono::duration<double>;

// A shell with Keys keys spread over Sections sections, values of Polish text.
QByteArray ShellText(int Keys, int Sections) {
    QByteArray text = "[HEAD]\r\nSymbol=PL\r\nName=Polski\r\n";
    const QByteArray value = QStringLiteral("Zażółć gęślą jaźń – przetarg nieograniczony na dostawę").toUtf8();
    const int perSection = Keys / Sections;
    for (int s = 0; s < Sections; ++s) {
        text += "[Okno" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < perSection; ++k)
            text += "Etykieta" + QByteArray::number(k) + "=" + value + " " + QByteArray::number(k) + "\r\n";
    }
    return text;
}

struct ShellFile {
    QTemporaryDir Dir;
    QString Path;
    qint64 Lines = 0;
};

ShellFile& FileOf(int Keys, int Sections) {
    static std::map<std::pair<int, int>, ShellFile> files;
    ShellFile& file = files[{Keys, Sections}];
    if (file.Path.isEmpty()) {
        file.Path = file.Dir.filePath(QStringLiteral("shell.lng"));
        QFile out(file.Path);
        const QByteArray text = ShellText(Keys, Sections);
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
            qFatal("cannot write the shell");
        file.Lines = text.count('\n');
    }
    return file;
}

double PlainReadAndSplit(const QString& Path) {
    const auto start = std::chrono::steady_clock::now();
    QFile file(Path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the shell");
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    benchmark::DoNotOptimize(lines.size());
    return Seconds(std::chrono::steady_clock::now() - start).count();
}

double Load(const QString& Path) {
    const QByteArray path = QFile::encodeName(Path);
    const auto start = std::chrono::steady_clock::now();
    if (!WHL_LoadShell(path.constData()))
        qFatal("the shell did not load");
    return Seconds(std::chrono::steady_clock::now() - start).count();
}

// The load's ratio to its floor for each shape, for the growth ratio.
std::map<std::pair<int, int>, double> Ratios;

// Base: the shape of a quarter the size. Growth is the ratio to the floor at this size against that at the
// base: the floor (a read and a split) does linear work, so what the load adds beyond it shows as growth,
// while the memory effects of a larger file that slow the floor as much do not.
void RunLoad(benchmark::State& State, int Keys, int Sections, std::pair<int, int> Base, const char* Label) {
    ShellFile& file = FileOf(Keys, Sections);
    double load = 0, plain = 0;
    for (auto _ : State) {
        plain += PlainReadAndSplit(file.Path);
        const double seconds = Load(file.Path);
        load += seconds;
        State.SetIterationTime(seconds);
    }
    State.counters["floor_ms"] = benchmark::Counter(plain * 1000, benchmark::Counter::kAvgIterations);
    State.counters["ratio"] = load / plain;
    State.counters["us_per_line"] = load / double(State.iterations()) / double(file.Lines) * 1e6;
    Ratios[{Keys, Sections}] = load / plain;
    const auto base = Ratios.find(Base);
    if (base != Ratios.end() && Base != std::pair{Keys, Sections}) {
        State.counters["growth_measure"] = load / plain;
        State.counters["growth_floor"] = base->second;
        State.counters["growth_ratio"] = load / plain / base->second;
    }
    State.SetLabel(Label);
}

void BM_LoadShell10000Keys(benchmark::State& State) {
    RunLoad(State, 10000, 1, {10000, 1}, "");
}
void BM_LoadShell40000Keys(benchmark::State& State) {
    RunLoad(State, 40000, 1, {10000, 1}, "ratio:target=10;growth_ratio:target=1.5");
}
void BM_LoadShell10000Sections(benchmark::State& State) {
    RunLoad(State, 10000, 10000, {10000, 10000}, "");
}
void BM_LoadShell40000Sections(benchmark::State& State) {
    RunLoad(State, 40000, 40000, {10000, 10000}, "growth_ratio:target=1.5");
}
BENCHMARK(BM_LoadShell10000Keys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadShell40000Keys)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadShell10000Sections)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadShell40000Sections)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
