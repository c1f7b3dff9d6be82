// The settings dialog.
#pragma once

#include "customwndtemplate.h"
#include "dataspace.h"

class TSettingsWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TSettingsWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;

    // The account whose profiles the window offers as the default one; not owned.
    Xovdataspace::TUserAccount* Account = nullptr;
    // Fills the controls from the settings; StoreSettings writes them back (after OK).
    virtual void LoadSettings();
    virtual void StoreSettings();
};

extern TSettingsWnd* SettingsWnd;
