// The process set-up shared by the fuzz targets.
#include "fuzzsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {
QTemporaryDir* Folder() {
    // Never freed: the targets run until the fuzzer ends the process. In memory where the system has a
    // memory file system: every save is synced to the disk, which would otherwise bound the runs per second.
    static const QString base =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static QTemporaryDir* const folder = new QTemporaryDir(base + QStringLiteral("/tavrino-fuzz-XXXXXX"));
    return folder;
}
} // namespace

void InitFuzzProcess(int* argc, char*** argv) {
    // The fuzzer ends the process with exit(); a crash leaves the folder for a look.
    std::atexit([] { Folder()->remove(); });
    const QByteArray root = QFile::encodeName(Folder()->path());
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "HOME"})
        qputenv(name, root);
    qputenv("LC_ALL", "C.UTF-8");
    // Millions of runs would each add lines to the event log; its file is the null device instead, so
    // the log is still opened and written the way the program does it.
    const QString logs = Folder()->path() + QStringLiteral("/Tavrino/Logs");
    QDir().mkpath(logs);
    QFile::link(QStringLiteral("/dev/null"), logs + QStringLiteral("/protocol.log"));
    // The log's null device cannot seek, which Qt reports for every line; the targets' own findings
    // come through the sanitizers and FuzzFailure, not through Qt's messages.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static int count = *argc;
    new QCoreApplication(count, *argv);
}

QString FuzzDataFolder() {
    return Folder()->path();
}

void FuzzFailure(const char* What, const QByteArray& Detail) {
    std::fprintf(stderr, "fuzz property broken: %s\n%s\n", What, Detail.constData());
    std::abort();
}
