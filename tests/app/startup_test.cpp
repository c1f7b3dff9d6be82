// The start-up of the core with program folders made by the test from copies of the built libraries:
// which library is missing or incomplete decides the one message shown and the outcome; unreadable
// settings and archives only warn. Every case runs in a process of its own, as the program does.
#include "appcommons.h"
#include "apptesting.h"
#include "commons.h"
#include "localarchive.h"
#include "netclient.h"
#include "saveload.h"
#include "settings.h"
#include "startup.h"
#include "wordhalllink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FRoot.isValid());
        UseTemporaryFolders(FRoot);
    }
    // Objects the tests took out of the archive are kept aside until nothing can point at them.
    void TearDown() override { Xovdataspace::ReleaseRetiredObjects(); }

    // A program folder holding the named files, each a copy of a built library (target -> source name).
    QString ProgramFolder(const std::map<std::string, std::string>& files) {
        const QString folder = FRoot.filePath("bin") + "/";
        QDir().mkpath(folder);
        for (const auto& [target, source] : files) {
            // A bare name is a library of the program's folder; a path is one the tests built.
            const QString from = QString::fromStdString(source);
            const QString path = from.contains('/') ? from : QStringLiteral(TAVRINO_BIN_DIR "/") + from;
            EXPECT_TRUE(QFile::copy(path, folder + QString::fromStdString(target))) << source;
        }
        return folder;
    }
    QString CompleteFolder() {
        return ProgramFolder({{"libwordhall.so", "libwordhall.so"},
                              {"libtextmill.so", "libtextmill.so"},
                              {"libpixmill.so", "libpixmill.so"}});
    }

    QTemporaryDir FRoot;
    TScriptedMessages FBoxes;
};

QString LibraryErrorText(const char* file) {
    return QString::fromUtf8("Nie można załadować biblioteki %1 lub jej wersja jest nieprawidłowa. Program nie może "
                             "kontynuować pracy. Ponowna instalacja programu może rozwiązać problem.")
        .arg(QLatin1String(file));
}

const QString WordhallErrorText = QString::fromUtf8(
    "Nie można załadować biblioteki libwordhall.so lub jej wersja jest nieprawidłowa. Program nie może "
    "kontynuować pracy. Ponowna instalacja programu może rozwiązać problem.\r\n\r\nCannot load libwordhall.so or "
    "its version is invalid. The application will terminate. Reinstallation may fix the problem.");

// Which libraries the folder holds (a file copied under another library's name has that one's exports
// only) and the one error that ends the start.
struct LibraryCase {
    const char* Name;
    std::map<std::string, std::string> Files;
    QString Error; // empty: the start goes on
};

void PrintTo(const LibraryCase& c, std::ostream* os) {
    *os << c.Name;
}

class StartupLibraries : public Startup, public ::testing::WithParamInterface<LibraryCase> {};

TEST_P(StartupLibraries, OneMessageDecidesTheStart) {
    const LibraryCase& c = GetParam();
    const bool started = InitializeProgram(ProgramFolder(c.Files), qApp);
    EXPECT_EQ(c.Error.isEmpty(), started);
    if (c.Error.isEmpty()) {
        EXPECT_TRUE(FBoxes.Messages.empty());
        return;
    }
    // Nothing after the failing step runs: no second library is tried, nothing is loaded.
    ASSERT_EQ(1u, FBoxes.Messages.size());
    EXPECT_EQ(c.Error, FBoxes.Messages[0].Text);
    EXPECT_EQ(MB_OK | MB_ICONERROR, FBoxes.Messages[0].Flags);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupLibraries,
    ::testing::Values(
        LibraryCase{"AllPresent",
                    {{"libwordhall.so", "libwordhall.so"},
                     {"libtextmill.so", "libtextmill.so"},
                     {"libpixmill.so", "libpixmill.so"}},
                    {}},
        LibraryCase{"NoWordhall",
                    {{"libtextmill.so", "libtextmill.so"}, {"libpixmill.so", "libpixmill.so"}},
                    WordhallErrorText},
        LibraryCase{"NoLibraryAtAll", {}, WordhallErrorText},
        LibraryCase{"WordhallWithoutItsExports",
                    {{"libwordhall.so", "libtextmill.so"},
                     {"libtextmill.so", "libtextmill.so"},
                     {"libpixmill.so", "libpixmill.so"}},
                    WordhallErrorText},
        LibraryCase{"NoTextMillNorPixMill", {{"libwordhall.so", "libwordhall.so"}}, LibraryErrorText("libtextmill.so")},
        LibraryCase{"TextMillWithoutItsExports",
                    {{"libwordhall.so", "libwordhall.so"},
                     {"libtextmill.so", "libpixmill.so"},
                     {"libpixmill.so", "libpixmill.so"}},
                    LibraryErrorText("libtextmill.so")},
        LibraryCase{"NoPixMill",
                    {{"libwordhall.so", "libwordhall.so"}, {"libtextmill.so", "libtextmill.so"}},
                    LibraryErrorText("libpixmill.so")},
        LibraryCase{"PixMillWithoutOneExport",
                    {{"libwordhall.so", "libwordhall.so"},
                     {"libtextmill.so", "libtextmill.so"},
                     {"libpixmill.so", TAVRINO_PIXMILL_WITHOUT_ONE}},
                    LibraryErrorText("libpixmill.so")},
        LibraryCase{"PixMillWithoutItsExports",
                    {{"libwordhall.so", "libwordhall.so"},
                     {"libtextmill.so", "libtextmill.so"},
                     {"libpixmill.so", "libtextmill.so"}},
                    LibraryErrorText("libpixmill.so")}),
    [](const ::testing::TestParamInfo<LibraryCase>& info) { return std::string(info.param.Name); });

TEST_F(Startup, BuiltInShellGivesTheTextsOnceStarted) {
    ASSERT_TRUE(InitializeProgram(CompleteFolder(), qApp));
    EXPECT_EQ(QString::fromUtf8("Nieokreślony błąd"), WHL_LngStrW("COMMONS", "UnknownError"));
    EXPECT_EQ(QString::fromUtf8("Gotowy"), WHL_LngStrW("RX120VOX20", "NetStatusIdle"));
}

TEST_F(Startup, UnreadableSettingsWarnAndFallBackToTheDefaults) {
    // A folder where the settings file belongs cannot be read as one.
    QDir().mkpath(SettingsFilePath());
    Settings()->FListAutoRefreshInterval = 99;
    Settings()->FAuthenticationToken = "stale";

    ASSERT_TRUE(InitializeProgram(CompleteFolder(), qApp));

    ASSERT_EQ(1u, FBoxes.Messages.size());
    EXPECT_TRUE(FBoxes.Messages[0].Text.startsWith(QString::fromUtf8("Nie można wczytać ustawień. Komunikat błędu: ")))
        << qPrintable(FBoxes.Messages[0].Text);
    EXPECT_TRUE(FBoxes.Messages[0].Text.endsWith(QString::fromUtf8(". Przywrócone zostaną ustawienia domyślne.")));
    EXPECT_FALSE(FBoxes.Messages[0].Text.contains("%s"));
    EXPECT_EQ(MB_OK | MB_ICONWARNING, FBoxes.Messages[0].Flags);
    EXPECT_EQ(TSettings().FListAutoRefreshInterval, Settings()->FListAutoRefreshInterval);
    EXPECT_TRUE(Settings()->FAuthenticationToken.isEmpty());
    EXPECT_TRUE(Xovnetclient::NetClient()->FToken.isEmpty());
}

TEST_F(Startup, UnreadableArchiveWarnsAndTheStartGoesOn) {
    QFile file(DataFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an archive at all");
    file.close();

    ASSERT_TRUE(InitializeProgram(CompleteFolder(), qApp));

    ASSERT_EQ(1u, FBoxes.Messages.size());
    EXPECT_TRUE(FBoxes.Messages[0].Text.startsWith(
        QString::fromUtf8("Nie można było odczytać lokalnego archiwum danych. Komunikat błędu: ")))
        << qPrintable(FBoxes.Messages[0].Text);
    EXPECT_TRUE(FBoxes.Messages[0].Text.endsWith(QString::fromUtf8(". Dane będą musiały zostać pobrane ponownie.")));
    EXPECT_EQ(MB_OK | MB_ICONWARNING, FBoxes.Messages[0].Flags);
}

TEST_F(Startup, SavedStateIsLoaded) {
    Settings()->FAuthenticationToken = "token-7";
    ASSERT_TRUE(SaveSettings(false));
    Xovdataspace::LocalArchive()->Accounts->AddNewItem()->Login = "jan";
    ASSERT_TRUE(SaveData(false));
    RecreateSettings();
    Xovdataspace::LocalArchive()->Accounts->Clear();

    ASSERT_TRUE(InitializeProgram(CompleteFolder(), qApp));

    EXPECT_TRUE(FBoxes.Messages.empty());
    EXPECT_EQ("token-7", Xovnetclient::NetClient()->FToken);
    ASSERT_EQ(1, Xovdataspace::LocalArchive()->Accounts->Count());
    EXPECT_EQ("jan", Xovdataspace::LocalArchive()->Accounts->GetItem(0)->Login);
}

// A device that passes the first write to the file and then kills the process, as a crash or a kill in
// the middle of a save would.
class KillAfterFirstWrite : public QIODevice {
public:
    explicit KillAfterFirstWrite(QIODevice* File) : FFile(File) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* Data, qint64 Size) override {
        const qint64 half = Size / 2 + 1;
        FFile->write(Data, half);
        static_cast<QFileDevice*>(FFile)->flush();
        ::raise(SIGKILL);
        return half;
    }

private:
    QIODevice* FFile;
};

// Saves the archive in a child process that is killed half-way; answers the names the data folder gained.
QStringList LeftByAnInterruptedSave() {
    const QString folder = GetDataDirectory();
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    const pid_t child = ::fork();
    if (child == 0) {
        Xovdataspace::TLocalArchive archive;
        archive.Accounts->AddNewItem()->Login = "killed";
        archive.SetSaveDeviceFilter([](QIODevice* File) { return std::make_unique<KillAfterFirstWrite>(File); });
        archive.SaveToFile(DataFilePath());
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    QStringList gained = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : before)
        gained.removeOne(name);
    return gained;
}

TEST_F(Startup, CleanUpRemovesOnlyWhatAnInterruptedSaveLeft) {
    Xovdataspace::LocalArchive()->Accounts->AddNewItem()->Login = "jan";
    ASSERT_TRUE(SaveData(false));
    ASSERT_TRUE(SaveSettings(false));
    Xovdataspace::LocalArchive()->Accounts->Clear();
    // Copies a user may have made of the two files, each with content of its own.
    const QStringList userNames{"tavrino.dat.backup", "tavrino.dat.kopia1", "tavrino.ini.stare1",
                                "tavrino.dat.ABCDEF", "tavrino.dat.bak",    ".tavrino.dat.kopia"};
    std::map<QString, QByteArray> userFiles;
    for (const QString& name : userNames) {
        userFiles[name] = "copy " + name.toUtf8() + QByteArray("\0\xFF\r\n", 4);
        QFile file(GetDataDirectory() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(userFiles[name].size(), file.write(userFiles[name]));
    }
    for (const QString& name : {SettingsFilePath(), DataFilePath()}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        userFiles[QFileInfo(name).fileName()] = file.readAll();
    }
    const QStringList temporary = LeftByAnInterruptedSave();
    ASSERT_EQ(1, temporary.size()) << qPrintable(temporary.join(' '));

    ASSERT_TRUE(InitializeProgram(CompleteFolder(), qApp));

    EXPECT_TRUE(FBoxes.Messages.empty());
    QStringList expected, remaining = QDir(GetDataDirectory()).entryList(QDir::Files | QDir::Hidden);
    for (const auto& [name, bytes] : userFiles) {
        expected << name;
        QFile file(GetDataDirectory() + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
        EXPECT_EQ(bytes, file.readAll()) << qPrintable(name);
    }
    expected.sort();
    remaining.sort();
    EXPECT_EQ(expected.join(u' ').toStdString(), remaining.join(u' ').toStdString());
    // The archive that loaded is the one saved before the interrupted save began.
    ASSERT_EQ(1, Xovdataspace::LocalArchive()->Accounts->Count());
    EXPECT_EQ("jan", Xovdataspace::LocalArchive()->Accounts->GetItem(0)->Login);
}

} // namespace
