// The settings dialog.
#include "settingswnd.h"

#include "windowdesign.h"

TSettingsWnd* SettingsWnd = nullptr;

TSettingsWnd::TSettingsWnd(QObject* Owner) : TCustomWndTemplate(Owner) {
    ApplyWindowDesign(this, {"SettingsWnd", "Ustawienia", 0, bsNone, {294, 422}});
}

void TSettingsWnd::ReplaceControls() {}

void TSettingsWnd::LoadSettings() {}

void TSettingsWnd::StoreSettings() {}
