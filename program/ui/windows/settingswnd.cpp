// The settings dialog.
#include "settingswnd.h"

#include "ansi.h"
#include "comboframe.h"
#include "commons.h"
#include "controlevents.h"
#include "dialogsupport.h"
#include "replacecontrol.h"
#include "settings.h"
#include "waitcursor.h"
#include "windowdesign.h"
#include "wordhalllink.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <charconv>

// Null until CreateAllWindows creates the dialog.
TSettingsWnd* SettingsWnd = nullptr;

// Turns free text into a count from 1 to Max: "007" becomes 7, "0" or no digits at all give 0 and
// so 1, and eleven or more significant digits give Max.
int32_t ParseBoundedCount(const QString& Text, int32_t Max) {
    QByteArray digits = ExtractDigits(ToAnsi(Text));
    if (digits.startsWith('-'))
        return 1; // zero or below
    // Leading zeros are dropped but one digit is kept, so the length test below counts significant
    // digits only.
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove(0, 1);
    // Ten digits may already pass the 32-bit range; more can only be larger than any bound.
    if (digits.size() > 10)
        return Max;
    int64_t value = 0;
    // Ten digits fit in 64 bits, so the parse cannot overflow before the clamp.
    std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
    return int32_t(std::clamp<int64_t>(value, 1, Max));
}

namespace {

// The settings file may hold a number beyond the edit's bound (a hand-edited file, an older version's); opening
// the window and saving must not change it, and with storage limiting on, a smaller number of days would
// delete the documents between the two at the next archive save.
int32_t StoredCount(const QLineEdit* Edit, std::optional<int32_t> Loaded, int32_t Max) {
    // The loaded number is kept when the text still reads as it: with a Max of 100, a stored 250
    // left untouched is saved as 250, while 300 typed over it becomes 100.
    if (Loaded && Edit->text() == QString::number(*Loaded))
        return *Loaded;
    return ParseBoundedCount(Edit->text(), Max);
}

} // namespace

TSettingsWnd::TSettingsWnd(QObject* Owner) : TCustomWndTemplate(Owner) {
    QWidget* content = FormContent;
    content->setFont(DesignFont(11));
    // The helper lambdas give each control its name and rectangle through PlaceControl; number
    // edits are centred and show dark-blue text.
    auto makeCheck = [&](const char* Name, const char* Text, QRect Rect) {
        auto* check = new QCheckBox(QString::fromUtf8(Text), content);
        PlaceControl(check, Name, Rect);
        return check;
    };
    auto makeLabel = [&](const char* Name, const char* Text, QRect Rect, bool WordWrap) {
        auto* label = new QLabel(QString::fromUtf8(Text), content);
        PlaceControl(label, Name, Rect);
        label->setWordWrap(WordWrap);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return label;
    };
    auto makeNumberEdit = [&](const char* Name, QRect Rect) {
        auto* edit = new QLineEdit(content);
        PlaceControl(edit, Name, Rect);
        edit->setAlignment(Qt::AlignCenter);
        QPalette navy = edit->palette();
        navy.setColor(QPalette::Text, QColor(Qt::darkBlue));
        edit->setPalette(navy);
        return edit;
    };
    auto makeButton = [&](const char* Name, const char* Text, QRect Rect) {
        auto* button = new QPushButton(QString::fromUtf8(Text), content);
        PlaceControl(button, Name, Rect);
        return button;
    };

    // Created in tab order; the labels take no focus.
    CBListAutoRefresh =
        makeCheck("CBListAutoRefresh", "Automatycznie odświeżaj listę ogłoszeń", DesignRect(this, 19, 19, 250, 26));
    LListAutoRefreshInterval = makeLabel("LListAutoRefreshInterval",
                                         "Częstotliwość odświeżania (min.):", DesignRect(this, 38, 50, 186, 20), false);
    EListAutoRefreshInterval = makeNumberEdit("EListAutoRefreshInterval", DesignRect(this, 230, 48, 46, 22));
    CBLimitStorageTime = makeCheck("CBLimitStorageTime",
                                   "Nie przechowuj ogłoszeń starszych niż (dni):", DesignRect(this, 19, 76, 250, 26));
    EStorageMaxDays = makeNumberEdit("EStorageMaxDays", DesignRect(this, 38, 108, 46, 22));
    LDefaultSearchProfile =
        makeLabel("LDefaultSearchProfile", "Domyślny profil wyszukiwania:", DesignRect(this, 19, 154, 180, 20), false);
    DefaultSearchProfileFrame = new TComboFrame(content);
    PlaceControl(DefaultSearchProfileFrame, "DefaultSearchProfileFrame", DesignRect(this, 19, 172, 256, 29));
    DefaultSearchProfileFrame->Style = 0;
    DefaultSearchProfileFrame->Rebuild();
    CBAutoUpdateCheck = makeCheck("CBAutoUpdateCheck", "Automatycznie sprawdzaj dostępność nowszej wersji programu",
                                  DesignRect(this, 19, 221, 256, 30));
    LSwitchAutostart =
        makeLabel("LSwitchAutostart",
                  "Automatyczne uruchamianie programu razem z systemem:", DesignRect(this, 19, 275, 256, 33), true);
    BSwitchAutostart = makeButton("BSwitchAutostart", "", DesignRect(this, 19, 314, 160, 26));
    Bevel = new QFrame(content);
    PlaceControl(Bevel, "Bevel", DesignRect(this, 19, 358, 256, 2));
    Bevel->setFrameShape(QFrame::HLine);
    BOK = makeButton("BOK", "Zapisz", DesignRect(this, 95, 378, 84, 26));
    BCancel = makeButton("BCancel", "Anuluj", DesignRect(this, 191, 378, 84, 26));
    BCancel->setProperty("Cancel", true);

    Events(CBListAutoRefresh)->OnClick = [this](QObject*) { CBListAutoRefreshClick(); };
    // The storage box reuses the refresh box's handler, since both only need UpdateControls to
    // refresh which edits are enabled.
    Events(CBLimitStorageTime)->OnClick = [this](QObject*) { CBListAutoRefreshClick(); };
    Events(BSwitchAutostart)->OnClick = [this](QObject*) { BSwitchAutostartClick(); };
    Events(BOK)->OnClick = [this](QObject*) { BOKClick(); };
    Events(BCancel)->OnClick = [this](QObject*) { BCancelClick(); };

    ApplyWindowDesign(this, {"SettingsWnd", "Ustawienia", 0, bsNone, {294, 422}});
    InstallDialogKeys(this);
}

// The labels and the search-profile frame are not swapped here; the frame does its own swap and is
// rebuilt afterwards.
void TSettingsWnd::ReplaceControls() {
    ReplaceControl(CBListAutoRefresh);
    ReplaceControl(EListAutoRefreshInterval);
    ReplaceControl(CBAutoUpdateCheck);
    ReplaceControl(BSwitchAutostart);
    ReplaceControl(Bevel);
    ReplaceControl(CBLimitStorageTime);
    ReplaceControl(EStorageMaxDays);
    ReplaceControl(BOK);
    ReplaceControl(BCancel);
    DefaultSearchProfileFrame->ReplaceControls();
    DefaultSearchProfileFrame->Rebuild();
}

void TSettingsWnd::LoadSettings() {
    const TSettings* settings = Settings();
    CBListAutoRefresh->setChecked(settings->FListAutoRefresh);
    // The loaded numbers are kept apart from the edits' text, so StoreSettings can tell an
    // unchanged value.
    FLoadedInterval = settings->FListAutoRefreshInterval;
    EListAutoRefreshInterval->setText(QString::number(settings->FListAutoRefreshInterval));
    CBLimitStorageTime->setChecked(settings->FLimitStorageTime);
    FLoadedStorageDays = settings->FStorageMaxDays;
    EStorageMaxDays->setText(QString::number(settings->FStorageMaxDays));
    TComboFrame* chooser = DefaultSearchProfileFrame;
    chooser->Clear();
    // With nobody signed in the list stays empty; otherwise it holds each profile name of the
    // account, in the account's order.
    if (Account)
        for (const Xovdataspace::TSearchProfile* profile : *Account->Profiles)
            chooser->Items << profile->Name;
    chooser->Rebuild();
    // No item is selected, so the stored name goes in as text rather than by matching a list
    // entry.
    chooser->SetItemIndex(-1);
    // The stored name shows even when no profile of that name exists (or nobody is signed in).
    chooser->SetText(settings->FDefaultSearchProfile);
    CBAutoUpdateCheck->setChecked(settings->FAutoUpdateCheck);
}

void TSettingsWnd::StoreSettings() {
    TSettings* settings = Settings();
    settings->FListAutoRefresh = CBListAutoRefresh->isChecked();
    // Both counts go through StoredCount, so an untouched out-of-range value survives a save while
    // edited text is bounded.
    settings->FListAutoRefreshInterval =
        StoredCount(EListAutoRefreshInterval, FLoadedInterval, MaxListAutoRefreshInterval);
    settings->FLimitStorageTime = CBLimitStorageTime->isChecked();
    settings->FStorageMaxDays = StoredCount(EStorageMaxDays, FLoadedStorageDays, MaxStorageDays);
    // The chooser's text is stored as it is, whether or not it names an existing profile.
    settings->FDefaultSearchProfile = DefaultSearchProfileFrame->GetText();
    settings->FAutoUpdateCheck = CBAutoUpdateCheck->isChecked();
}

void TSettingsWnd::UpdateControls() {
    // The interval label and edit follow the refresh box; the days edit follows the storage box.
    const bool autoRefresh = CBListAutoRefresh->isChecked();
    LListAutoRefreshInterval->setEnabled(autoRefresh);
    EListAutoRefreshInterval->setEnabled(autoRefresh);
    EStorageMaxDays->setEnabled(CBLimitStorageTime->isChecked());
    // The autostart caption is read from the SETTINGSWND language section and names the action the
    // button would take now.
    BSwitchAutostart->setText(WHL_LngStrW("SETTINGSWND", IsInAutostart() ? "BDeleteFromAutostart" : "BAddToAutostart"));
}

void TSettingsWnd::FormShow() {
    // Focus goes to the first box only when it can take it.
    if (CBListAutoRefresh->isEnabled() && CBListAutoRefresh->focusPolicy() != Qt::NoFocus)
        CBListAutoRefresh->setFocus();
    // Enabled states and the autostart caption are recomputed at each show, so they follow the
    // boxes as they now stand.
    UpdateControls();
}

void TSettingsWnd::BOKClick() {
    // Both buttons only set the modal result; the values are written only by StoreSettings.
    SetModalResult(mrOk);
}

void TSettingsWnd::BCancelClick() {
    SetModalResult(mrCancel);
}

void TSettingsWnd::CBListAutoRefreshClick() {
    UpdateControls();
}

void TSettingsWnd::BSwitchAutostartClick() {
    // The wait cursor covers the change to the autostart entry.
    TWaitCursor wait;
    // The outcome is read back from the entry itself: the caption shows what the desktop will do.
    if (IsInAutostart())
        RemoveFromAutostart();
    else
        AddToAutostart();
    UpdateControls();
}
