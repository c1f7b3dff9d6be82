// The settings window: how typed numbers are stored and bounded, which controls the check boxes enable,
// the autostart switch, the default-profile chooser and its round trip through the settings file, and
// the keys that close the dialog.
#include "autostart.h"
#include "comboframe.h"
#include "commons.h"
#include "dialogtesting.h"
#include "settings.h"
#include "settingswnd.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using namespace Xovdataspace;

namespace {

// Each test gets a fresh window with its controls replaced, as the program does. The window is
// destroyed before the base fixture tears down.
class SettingsWindow : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        FWnd = std::make_unique<TSettingsWnd>();
        FWnd->ReplaceControls();
    }
    void TearDown() override {
        FWnd.reset();
        DialogTest::TearDown();
    }
    std::unique_ptr<TSettingsWnd> FWnd;
};

// One typed text goes into both edits, which differ only in their upper bound.
struct NumberCase {
    const char* Typed;
    int32_t Interval; // stored with the interval's bound
    int32_t Days;     // stored with the storage days' bound
};

TEST_F(SettingsWindow, TypedNumbersAreStoredBetweenOneAndTheirBound) {
    // The cases show the rules: leading zeros are dropped and "2a0" gives 20. Empty, non-numeric
    // or negative input gives 1. The interval caps at 1440 and the days at 3650, so "1441" gives
    // 1440 and 1441. Numbers past 32 bits saturate at the cap rather than wrapping.
    const NumberCase cases[] = {
        {"15", 15, 15},
        {"007", 7, 7},
        {"2a0", 20, 20},
        {"0", 1, 1},
        {"-5", 1, 1},
        {"", 1, 1},
        {"abc", 1, 1},
        {"1440", 1440, 1440},
        {"1441", 1440, 1441},
        {"3651", 1440, 3650},
        // The low 32 bits of this are 1: a long number must not become a small one.
        {"4294967297", 1440, 3650},
        {"2147483648", 1440, 3650},
        {"99999999999999999999999999", 1440, 3650},
        {"-99999999999999999999999999", 1, 1},
    };
    // StoreSettings runs once per case with both edits set; the failure message names the typed
    // text.
    for (const NumberCase& c : cases) {
        FWnd->EListAutoRefreshInterval->setText(QString::fromLatin1(c.Typed));
        FWnd->EStorageMaxDays->setText(QString::fromLatin1(c.Typed));
        FWnd->StoreSettings();
        EXPECT_EQ(c.Interval, Settings()->FListAutoRefreshInterval) << c.Typed;
        EXPECT_EQ(c.Days, Settings()->FStorageMaxDays) << c.Typed;
    }
}

TEST_F(SettingsWindow, LoadAndStoreCarryEveryShownSettingAndNothingElse) {
    // The token and the sorting column are not shown in the window. Setting them checks that a
    // load and store round trip leaves them as they were.
    TSettings* s = Settings();
    s->FListAutoRefresh = false;
    s->FListAutoRefreshInterval = 25;
    s->FLimitStorageTime = true;
    s->FStorageMaxDays = 90;
    s->FAutoUpdateCheck = false;
    s->FDefaultSearchProfile = QStringLiteral("Drogi");
    s->FAuthenticationToken = QStringLiteral("token");
    s->FSortingColumn = 3;
    FWnd->LoadSettings();
    EXPECT_FALSE(FWnd->CBListAutoRefresh->isChecked());
    EXPECT_EQ(QStringLiteral("25"), FWnd->EListAutoRefreshInterval->text());
    EXPECT_TRUE(FWnd->CBLimitStorageTime->isChecked());
    EXPECT_EQ(QStringLiteral("90"), FWnd->EStorageMaxDays->text());
    EXPECT_FALSE(FWnd->CBAutoUpdateCheck->isChecked());
    EXPECT_EQ(QStringLiteral("Drogi"), FWnd->DefaultSearchProfileFrame->GetText());

    // Only the check boxes and the profile change here. The edits still hold the loaded "25" and
    // "90", so those numbers must come back unchanged.
    FWnd->CBListAutoRefresh->setChecked(true);
    FWnd->CBLimitStorageTime->setChecked(false);
    FWnd->CBAutoUpdateCheck->setChecked(true);
    FWnd->DefaultSearchProfileFrame->SetText(QStringLiteral("Mosty"));
    FWnd->StoreSettings();
    EXPECT_TRUE(s->FListAutoRefresh);
    EXPECT_EQ(25, s->FListAutoRefreshInterval);
    EXPECT_FALSE(s->FLimitStorageTime);
    EXPECT_EQ(90, s->FStorageMaxDays);
    EXPECT_TRUE(s->FAutoUpdateCheck);
    EXPECT_EQ(QStringLiteral("Mosty"), s->FDefaultSearchProfile);
    EXPECT_EQ(QStringLiteral("token"), s->FAuthenticationToken);
    EXPECT_EQ(3, s->FSortingColumn);
}

// The settings file without the line that changes at every save.
QByteArray StoredSettings() {
    // The result is empty if the file cannot be opened. Both sides of each comparison go through
    // this function, so the extra newline added after the split's final empty piece does not
    // matter.
    QFile file(SettingsFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray kept;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.startsWith("CreationTime="))
            kept += line + '\n';
    return kept;
}

// Shows the window as the main window does and lets the user act in it; the result of the dialog.
int ShowAndAct(TSettingsWnd* Wnd, const std::function<void()>& Act) {
    // The settings are loaded before showing, and Act is scheduled to run once the dialog is
    // modal. They are stored only on mrOk, as the main window does.
    Wnd->LoadSettings();
    WhenModal(Act);
    const int result = Wnd->ShowModal();
    if (result == mrOk)
        Wnd->StoreSettings();
    return result;
}

// Opening the window and pressing "Zapisz" without touching anything writes the settings file back as it
// was, also with numbers beyond what the edits take when typed, and with the edits disabled.
TEST_F(SettingsWindow, SavingWithoutAChangeKeepsEveryStoredValue) {
    // The cases include values above what typing allows (1441, 3651, 5000, the largest int32) and
    // disabled edits. Pressing OK without typing must keep every one of them.
    const struct {
        int32_t Interval;
        int32_t Days;
        bool Checked;
    } cases[] = {
        {25, 90, true},
        {1440, 3650, true},
        {1441, 3651, true},
        {5000, 5000, true},
        {5000, 5000, false},
        {1, 1, true},
        {2147483647, 2147483647, true},
    };
    for (const auto& c : cases) {
        TSettings* s = Settings();
        s->FListAutoRefresh = c.Checked;
        s->FListAutoRefreshInterval = c.Interval;
        s->FLimitStorageTime = c.Checked;
        s->FStorageMaxDays = c.Days;
        s->FAutoUpdateCheck = false;
        s->FDefaultSearchProfile = QStringLiteral("Drogi");
        s->FAuthenticationToken = QStringLiteral("token");
        // The file is written, captured, then read into fresh settings, so the window loads
        // exactly what the file holds.
        ASSERT_TRUE(SaveSettings(false));
        const QByteArray stored = StoredSettings();
        // This check ensures the captured file really holds the case's days value, so the later
        // equality does not pass over a file that is missing it.
        ASSERT_TRUE(stored.contains("StorageMaxDays=" + QByteArray::number(c.Days))) << stored.toStdString();
        RecreateSettings();
        Settings()->LoadFromFile(SettingsFilePath());

        ASSERT_EQ(mrOk, ShowAndAct(FWnd.get(), [this] { QTest::mouseClick(FWnd->BOK, Qt::LeftButton); }));
        ASSERT_TRUE(SaveSettings(false));

        EXPECT_EQ(stored, StoredSettings()) << c.Interval << " " << c.Days;
        EXPECT_EQ(c.Interval, Settings()->FListAutoRefreshInterval);
        EXPECT_EQ(c.Days, Settings()->FStorageMaxDays);
    }
}

// The bounds hold for what the user types, also over a stored number beyond them.
TEST_F(SettingsWindow, ANumberTypedOverAStoredOneIsBounded) {
    // Each case starts from a stored 5000 above both caps. Typing "4000" is bounded to 1440 and
    // 3650, while typing the same "5000" that was loaded keeps 5000.
    const struct {
        const char* Typed;
        int32_t Interval;
        int32_t Days;
    } cases[] = {{"4000", 1440, 3650}, {"20", 20, 20}, {"0", 1, 1}, {"5000", 5000, 5000}};
    for (const auto& c : cases) {
        Settings()->FListAutoRefreshInterval = 5000;
        Settings()->FStorageMaxDays = 5000;
        const int result = ShowAndAct(FWnd.get(), [this, &c] {
            for (QLineEdit* edit : {FWnd->EListAutoRefreshInterval, FWnd->EStorageMaxDays}) {
                edit->setFocus();
                // selectAll before typing makes the keystrokes replace the loaded text instead of
                // appending to it.
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromLatin1(c.Typed));
            }
            QTest::mouseClick(FWnd->BOK, Qt::LeftButton);
        });
        ASSERT_EQ(mrOk, result);
        EXPECT_EQ(c.Interval, Settings()->FListAutoRefreshInterval) << c.Typed;
        EXPECT_EQ(c.Days, Settings()->FStorageMaxDays) << c.Typed;
    }
}

TEST_F(SettingsWindow, TheCheckBoxesEnableTheirEditsAtOnce) {
    // The asserts require both check boxes to start checked in the default settings. FormShow sets
    // the initial enabling.
    FWnd->LoadSettings();
    FWnd->FormShow();
    ASSERT_TRUE(FWnd->CBListAutoRefresh->isChecked());
    ASSERT_TRUE(FWnd->CBLimitStorageTime->isChecked());
    EXPECT_TRUE(FWnd->EListAutoRefreshInterval->isEnabled());
    EXPECT_TRUE(FWnd->EStorageMaxDays->isEnabled());

    // Each check box enables only its own edit (and label); the other box's edit keeps its state.
    FWnd->CBListAutoRefresh->click();
    EXPECT_FALSE(FWnd->LListAutoRefreshInterval->isEnabled());
    EXPECT_FALSE(FWnd->EListAutoRefreshInterval->isEnabled());
    EXPECT_TRUE(FWnd->EStorageMaxDays->isEnabled());

    FWnd->CBLimitStorageTime->click();
    EXPECT_FALSE(FWnd->EStorageMaxDays->isEnabled());

    FWnd->CBListAutoRefresh->click();
    EXPECT_TRUE(FWnd->LListAutoRefreshInterval->isEnabled());
    EXPECT_TRUE(FWnd->EListAutoRefreshInterval->isEnabled());
    EXPECT_FALSE(FWnd->EStorageMaxDays->isEnabled());
}

TEST_F(SettingsWindow, TheAutostartSwitchTwiceReturnsToTheStart) {
    FWnd->FormShow();
    const QString add = QString::fromUtf8("Dodaj do autostartu");
    const QString remove = QString::fromUtf8("Usuń z autostartu");
    // The test starts with no entry file. Each click flips both the file and the caption, so two
    // clicks restore the start.
    ASSERT_FALSE(QFileInfo::exists(AutostartEntryPath()));
    EXPECT_EQ(add, FWnd->BSwitchAutostart->text());

    FWnd->BSwitchAutostart->click();
    EXPECT_TRUE(IsInAutostart());
    EXPECT_EQ(remove, FWnd->BSwitchAutostart->text());

    FWnd->BSwitchAutostart->click();
    EXPECT_FALSE(QFileInfo::exists(AutostartEntryPath()));
    EXPECT_EQ(add, FWnd->BSwitchAutostart->text());
}

TEST_F(SettingsWindow, AnAutostartEntryThatCannotBeWrittenLeavesTheCaptionAsTheDesktopHasIt) {
    // A file where the autostart folder should be: the entry cannot be made.
    const QString folder = QFileInfo(AutostartEntryPath()).path();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    FWnd->FormShow();

    FWnd->BSwitchAutostart->click();

    EXPECT_FALSE(IsInAutostart());
    EXPECT_EQ(QString::fromUtf8("Dodaj do autostartu"), FWnd->BSwitchAutostart->text());
}

TEST_F(SettingsWindow, TheDefaultProfileChooserListsTheAccountsProfilesAndKeepsAnyName) {
    // With no account the chooser has no items, yet a name matching no profile is still shown and
    // stored as it was.
    Settings()->FDefaultSearchProfile = QStringLiteral("Nieistniejący");
    FWnd->LoadSettings();
    EXPECT_TRUE(FWnd->DefaultSearchProfileFrame->Items.isEmpty());
    EXPECT_EQ(QStringLiteral("Nieistniejący"), FWnd->DefaultSearchProfileFrame->Edit->text());
    FWnd->StoreSettings();
    EXPECT_EQ(QStringLiteral("Nieistniejący"), Settings()->FDefaultSearchProfile);

    // The account lives on the stack, so the window's pointer to it is cleared before the test
    // ends.
    TUserAccount account;
    account.Profiles->AddNewItem()->Name = QStringLiteral("Drogi");
    account.Profiles->AddNewItem()->Name = QStringLiteral("Mosty");
    FWnd->Account = &account;
    FWnd->LoadSettings();
    EXPECT_EQ(QStringList({"Drogi", "Mosty"}), FWnd->DefaultSearchProfileFrame->Items);
    // The list follows the profiles' order. Index -1 means no item is selected while the edit
    // still keeps the unknown name; choosing index 1 stores "Mosty".
    EXPECT_EQ(-1, FWnd->DefaultSearchProfileFrame->ItemIndex);
    EXPECT_EQ(QStringLiteral("Nieistniejący"), FWnd->DefaultSearchProfileFrame->GetText());
    FWnd->DefaultSearchProfileFrame->SetItemIndex(1);
    FWnd->StoreSettings();
    EXPECT_EQ(QStringLiteral("Mosty"), Settings()->FDefaultSearchProfile);
    FWnd->Account = nullptr;
}

TEST_F(SettingsWindow, AProfileNameOutsideTheCodePageSurvivesTheSettingsFile) {
    // The name mixes Polish, Japanese and a symbol. It must survive the save to disk and the
    // reload into fresh settings.
    const QString name = QString::fromUtf8("Zamówienia 日本 ✓ Żółw");
    FWnd->LoadSettings();
    FWnd->DefaultSearchProfileFrame->SetText(name);
    FWnd->StoreSettings();
    ASSERT_TRUE(SaveSettings(false));

    RecreateSettings();
    Settings()->LoadFromFile(SettingsFilePath());
    FWnd->LoadSettings();
    EXPECT_EQ(name, FWnd->DefaultSearchProfileFrame->GetText());
}

TEST_F(SettingsWindow, EscapeCancelsEnterConfirmsOnlyOnTheSaveButton) {
    FWnd->LoadSettings();
    // The first showing checks that Enter in an edit leaves the dialog open and Escape cancels.
    // The second checks Enter on the focused save button. The third checks that closing the window
    // counts as cancel.
    WhenModal([this] {
        // Enter in an edit confirms nothing; Esc cancels.
        FWnd->EListAutoRefreshInterval->setFocus();
        QTest::keyClick(FWnd->EListAutoRefreshInterval, Qt::Key_Return);
        EXPECT_TRUE(FWnd->isVisible());
        QTest::keyClick(FWnd->EListAutoRefreshInterval, Qt::Key_Escape);
    });
    EXPECT_EQ(mrCancel, FWnd->ShowModal());

    WhenModal([this] {
        FWnd->BOK->setFocus();
        QTest::keyClick(FWnd->BOK, Qt::Key_Return);
    });
    EXPECT_EQ(mrOk, FWnd->ShowModal());

    WhenModal([this] { FWnd->close(); });
    EXPECT_EQ(mrCancel, FWnd->ShowModal());
}

} // namespace

namespace {

TEST_F(SettingsWindow, TabWalksTheControlsInTheirLayoutOrder) {
    FWnd->LoadSettings();
    std::vector<QWidget*> walked;
    WhenModal([this, &walked] {
        walked.push_back(FWnd->focusWidget());
        // The initial focus plus ten Tabs gives eleven entries, the last wrapping back to the
        // first. The loop stops early if focus is lost, and Cancel ends the dialog either way.
        for (int i = 0; i < 10 && FWnd->focusWidget(); ++i) {
            QTest::keyClick(FWnd->focusWidget(), Qt::Key_Tab);
            walked.push_back(FWnd->focusWidget());
        }
        FWnd->BCancel->click();
    });
    FWnd->ShowModal();
    const std::vector<QWidget*> expected{FWnd->CBListAutoRefresh,
                                         FWnd->EListAutoRefreshInterval,
                                         FWnd->CBLimitStorageTime,
                                         FWnd->EStorageMaxDays,
                                         FWnd->DefaultSearchProfileFrame->Edit,
                                         FWnd->DefaultSearchProfileFrame->Button,
                                         FWnd->CBAutoUpdateCheck,
                                         FWnd->BSwitchAutostart,
                                         FWnd->BOK,
                                         FWnd->BCancel,
                                         FWnd->CBListAutoRefresh};
    EXPECT_EQ(expected, walked);
}

} // namespace
