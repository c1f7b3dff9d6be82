// The settings dialog.
#pragma once

#include "customwndtemplate.h"
#include "dataspace.h"

#include <cstdint>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class TComboFrame;

class TSettingsWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TSettingsWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;

    Xovdataspace::TUserAccount* Account = nullptr;
    virtual void LoadSettings();
    virtual void StoreSettings();

    // Enabled states and the autostart button's caption.
    virtual void UpdateControls();

    QCheckBox* CBListAutoRefresh;
    QLabel* LListAutoRefreshInterval;
    QLineEdit* EListAutoRefreshInterval;
    QLabel* LDefaultSearchProfile;
    QCheckBox* CBAutoUpdateCheck;
    QFrame* Bevel;
    QAbstractButton* BOK;
    QAbstractButton* BCancel;
    TComboFrame* DefaultSearchProfileFrame;
    QLabel* LSwitchAutostart;
    QAbstractButton* BSwitchAutostart;
    QCheckBox* CBLimitStorageTime;
    QLineEdit* EStorageMaxDays;

    void FormShow() override;
    virtual void BOKClick();
    virtual void BCancelClick();
    virtual void CBListAutoRefreshClick();
    // Adds the program to the desktop's autostart list or takes it out, at once; a cancelled dialog keeps it.
    virtual void BSwitchAutostartClick();

protected:
private:
    // The numbers LoadSettings put into the two edits; none before the first load.
    std::optional<int32_t> FLoadedInterval;
    std::optional<int32_t> FLoadedStorageDays;
};

extern TSettingsWnd* SettingsWnd;

// The largest values the two number edits store when typed: a day between automatic refreshes, ten years of
// stored notices. Larger numbers typed are taken as these, so no timer or date computation further on can
// overflow; a number the user leaves as loaded is stored as it was loaded.
inline constexpr int32_t MaxListAutoRefreshInterval = 1440;
inline constexpr int32_t MaxStorageDays = 3650;

// A number typed into one of the edits: only the digits and a leading minus count; the result lies
// between 1 and Max. A number too long for any integer type counts as above Max, never as whatever its
// low bits happen to be.
int32_t ParseBoundedCount(const QString& Text, int32_t Max);
