// The load and save wrappers and the shut-down saves, in a temporary data folder, with failures made by
// putting a folder where a file must be written and with scripted answers to the questions.
#include "appcommons.h"
#include "apptesting.h"
#include "exception.h"
#include "localarchive.h"
#include "netclient.h"
#include "saveload.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace {

// Each case sends the settings and data files into a fresh temporary folder, so no case touches a
// real data folder or sees another case's files.
class SaveLoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FRoot.isValid());
        UseTemporaryFolders(FRoot);
    }
    // Objects the tests took out of the archive are kept aside until nothing can point at them.
    void TearDown() override { Xovdataspace::ReleaseRetiredObjects(); }

    // A folder where the file should be makes every write to it fail.
    static void BlockWithFolder(const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }

    QTemporaryDir FRoot;
    // Scripted answers stand in for the question boxes. Cases that expect questions fill Answers
    // and read Messages afterwards.
    TScriptedMessages FBoxes{true, IDNO};
};

// Both files sit in the data subfolder of the temporary root, inside one folder of their own.
TEST_F(SaveLoad, FilesLieInTheDataFolder) {
    EXPECT_EQ(FRoot.filePath("data") + "/Tavrino/tavrino.ini", SettingsFilePath());
    EXPECT_EQ(FRoot.filePath("data") + "/Tavrino/tavrino.dat", DataFilePath());
}

TEST_F(SaveLoad, SettingsRoundTripHandsTheTokenToTheClient) {
    Settings()->FAuthenticationToken = "token-1";
    Settings()->FListAutoRefreshInterval = 7;
    ASSERT_TRUE(SaveSettings(false));
    RecreateSettings();
    // The client's token is cleared after saving, so only LoadSettings can bring it back; this
    // shows that loading hands the stored token to the client.
    Xovnetclient::NetClient()->FToken.clear();

    ASSERT_TRUE(LoadSettings(false));
    EXPECT_EQ(7, Settings()->FListAutoRefreshInterval);
    EXPECT_EQ("token-1", Xovnetclient::NetClient()->FToken);
}

TEST_F(SaveLoad, FailuresRaiseUnlessSilent) {
    // With folders at both paths every save and every load fails. The flag decides whether the
    // failure throws (false) or only returns false (true).
    BlockWithFolder(SettingsFilePath());
    BlockWithFolder(DataFilePath());
    EXPECT_THROW(SaveSettings(false), std::exception);
    EXPECT_FALSE(SaveSettings(true));
    EXPECT_THROW(LoadSettings(false), std::exception);
    EXPECT_FALSE(LoadSettings(true));
    EXPECT_THROW(SaveData(false), std::exception);
    EXPECT_FALSE(SaveData(true));
    EXPECT_THROW(LoadData(false), std::exception);
    EXPECT_FALSE(LoadData(true));
}

// An account is added before loading, to show that a missing archive leaves the data in memory as
// it was instead of emptying it.
TEST_F(SaveLoad, MissingArchiveIsNoFailureAndLeavesTheDataAlone) {
    Xovdataspace::LocalArchive()->Accounts->AddNewItem();
    ASSERT_FALSE(QFile::exists(DataFilePath()));
    EXPECT_TRUE(LoadData(false));
    EXPECT_EQ(1, Xovdataspace::LocalArchive()->Accounts->Count());
}

TEST_F(SaveLoad, ArchiveRoundTrip) {
    Xovdataspace::LocalArchive()->Accounts->AddNewItem()->Login = "jan";
    ASSERT_TRUE(SaveData(false));
    Xovdataspace::LocalArchive()->Accounts->Clear();

    ASSERT_TRUE(LoadData(false));
    ASSERT_EQ(1, Xovdataspace::LocalArchive()->Accounts->Count());
    EXPECT_EQ("jan", Xovdataspace::LocalArchive()->Accounts->GetItem(0)->Login);
}

TEST_F(SaveLoad, CorruptArchiveRaises) {
    // The data folder may not exist yet in a fresh temporary root, so it is made before the file
    // is written.
    QDir().mkpath(FRoot.filePath("data") + "/Tavrino");
    QFile file(DataFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an archive");
    file.close();
    EXPECT_THROW(LoadData(false), std::exception);
}

// The two lists set the name rule. A leftover is a regular file named with a dot, then the
// settings or data file's exact name, then a dot, then exactly six ASCII letters or digits, then
// ".partial" in lower case. Any change of case, length, character, target or ending keeps the
// file.
TEST_F(SaveLoad, StartUpRemovesOnlyWhatInterruptedSavesLeft) {
    const QString folder = GetDataDirectory();
    const auto make = [&folder](const QString& name) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write("x");
    };
    // What a kill during a save leaves: a hidden, marked file named after its target.
    const QStringList leftOvers{".tavrino.dat.sZtoiS.partial", ".tavrino.ini.a1B2c3.partial",
                                ".tavrino.dat.000123.partial"};
    // Whatever else a user may have named after the files, and the files themselves with their kept copies.
    const QStringList kept{"tavrino.dat",
                           "tavrino.ini",
                           "tavrino.dat.bak",
                           "tavrino.ini.bak",
                           "tavrino.dat.sZtoiS",
                           "tavrino.ini.stare1",
                           "tavrino.dat.sZtoiS.partial",
                           ".tavrino.dat.sZtoiS",
                           ".tavrino.dat.sZtoi.partial",
                           ".tavrino.dat.sZtoiSx.partial",
                           ".tavrino.dat.sZt-iS.partial",
                           ".tavrino.dat.sZtóiS.partial",
                           ".tavrino.dat.sZtoiS.partial~",
                           ".tavrino.dat.sZtoiS.Partial",
                           ".Tavrino.dat.sZtoiS.partial",
                           "..tavrino.dat.sZtoiS.partial",
                           ".tavrino.lng.sZtoiS.partial",
                           ".offer.html.sZtoiS.partial"};
    for (const QString& name : leftOvers + kept)
        make(name);
    // Only files: a folder or a link of such a name is not the save's.
    ASSERT_TRUE(QDir(folder).mkdir(".tavrino.ini.Folder.partial"));
    ASSERT_TRUE(QFile::link(folder + "tavrino.dat", folder + ".tavrino.dat.Linked.partial"));

    // The count returned is the number of files removed: the three leftovers and nothing else.
    EXPECT_EQ(leftOvers.size(), RemoveInterruptedSaves(folder));

    QStringList remaining = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QStringList expected = kept + QStringList{".tavrino.ini.Folder.partial", ".tavrino.dat.Linked.partial"};
    remaining.sort();
    expected.sort();
    EXPECT_EQ(expected.join(u' ').toStdString(), remaining.join(u' ').toStdString());
    // A second pass finds nothing left to remove.
    EXPECT_EQ(0, RemoveInterruptedSaves(folder));
}

TEST_F(SaveLoad, QuestionsNameTheFileAndTheFailure) {
    BindBuiltInShell();
    BlockWithFolder(SettingsFilePath());
    BlockWithFolder(DataFilePath());
    FBoxes.Answers = {IDNO, IDNO};
    // Answering no to both questions lets the closing go on, so SaveAll returns true although
    // neither file was written.
    ASSERT_TRUE(SaveAll());
    ASSERT_EQ(2u, FBoxes.Messages.size());
    // Settings are saved, and asked about, before the data.
    const QString settings = FBoxes.Messages[0].Text;
    const QString data = FBoxes.Messages[1].Text;
    EXPECT_TRUE(settings.startsWith(
        QString::fromUtf8("Nie można zapisać ustawień (plik %1). Komunikat błędu: ").arg(SettingsFilePath())))
        << qPrintable(settings);
    EXPECT_TRUE(settings.endsWith(QString::fromUtf8("Czy w związku z tym anulować na razie zamykanie programu?")));
    EXPECT_TRUE(
        data.startsWith(QString::fromUtf8("Nie można zapisać lokalnego archiwum danych (plik %1). Komunikat błędu: ")
                            .arg(DataFilePath())))
        << qPrintable(data);
    // The failure's own message fills the second place, never a placeholder or nothing.
    for (const QString& text : {settings, data}) {
        // A "%s" left in the text, or nothing between the colon and ". ", would mean the failure's
        // message never reached the question.
        EXPECT_FALSE(text.contains("%s"));
        EXPECT_FALSE(text.contains(QString::fromUtf8("Komunikat błędu: . ")));
    }
}

// SaveAll's decision table: which saves fail, how the user answers, what happens.
struct SaveAllCase {
    // Name labels the case in the test output, both through PrintTo and through the
    // instantiation's name generator.
    const char* Name;
    bool SettingsFail;
    bool DataFail;
    std::vector<int> Answers;
    // MayClose is what SaveAll must return, which is false when the user chose to keep the program
    // open.
    bool MayClose;
    std::vector<const char*> Asked; // keys of the questions, in order
    // Whether the data file must exist afterwards, which shows whether the data save ran and
    // succeeded.
    bool DataWritten;
};

void PrintTo(const SaveAllCase& c, std::ostream* os) {
    *os << c.Name;
}

class SaveAllTable : public SaveLoad, public ::testing::WithParamInterface<SaveAllCase> {};

TEST_P(SaveAllTable, AsksAfterEachFailureAndObeysTheAnswer) {
    const SaveAllCase& c = GetParam();
    if (c.SettingsFail)
        BlockWithFolder(SettingsFilePath());
    if (c.DataFail)
        BlockWithFolder(DataFilePath());
    // Answers are used one per question, in order. The later check that Answers ends empty shows
    // every scripted answer was asked for.
    FBoxes.Answers.assign(c.Answers.begin(), c.Answers.end());
    BindBuiltInShell();

    EXPECT_EQ(c.MayClose, SaveAll());

    ASSERT_EQ(c.Asked.size(), FBoxes.Messages.size());
    for (size_t i = 0; i < c.Asked.size(); ++i) {
        const TScriptedMessages::Shown& q = FBoxes.Messages[i];
        // Every question must be a yes/no box with the question icon.
        EXPECT_EQ(MB_YESNO | MB_ICONQUESTION, q.Flags);
        // Each question opens with the words of its key's text in the built-in shell.
        const QString opening = QString::fromUtf8(std::string_view(c.Asked[i]) == "WarnCantSaveSettings"
                                                      ? "Nie można zapisać ustawień (plik "
                                                      : "Nie można zapisać lokalnego archiwum danych (plik ");
        EXPECT_TRUE(q.Text.startsWith(opening)) << c.Asked[i] << ": " << qPrintable(q.Text);
    }
    EXPECT_TRUE(FBoxes.Answers.empty());
    // The settings file exists exactly when its path was not blocked, because settings are saved
    // first whatever the later answers are.
    EXPECT_EQ(!c.SettingsFail, QFileInfo(SettingsFilePath()).isFile());
    EXPECT_EQ(c.DataWritten, QFileInfo(DataFilePath()).isFile());
}

// In the table, yes after a settings failure stops before the data is saved, and no goes on to
// save the data. A data failure is asked about only after the settings have been handled.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveAllTable,
    ::testing::Values(
        SaveAllCase{"BothSave", false, false, {}, true, {}, true},
        SaveAllCase{"SettingsFailKeepOpen", true, false, {IDYES}, false, {"WarnCantSaveSettings"}, false},
        SaveAllCase{"SettingsFailGoOn", true, false, {IDNO}, true, {"WarnCantSaveSettings"}, true},
        SaveAllCase{"DataFailKeepOpen", false, true, {IDYES}, false, {"WarnCantSaveData"}, false},
        SaveAllCase{"DataFailGoOn", false, true, {IDNO}, true, {"WarnCantSaveData"}, false},
        SaveAllCase{
            "BothFailGoOn", true, true, {IDNO, IDNO}, true, {"WarnCantSaveSettings", "WarnCantSaveData"}, false},
        SaveAllCase{"BothFailKeepOpenAtData",
                    true,
                    true,
                    {IDNO, IDYES},
                    false,
                    {"WarnCantSaveSettings", "WarnCantSaveData"},
                    false}),
    [](const ::testing::TestParamInfo<SaveAllCase>& info) { return std::string(info.param.Name); });

} // namespace
