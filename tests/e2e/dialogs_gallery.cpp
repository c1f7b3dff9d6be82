// Shows one of the program's dialogs, translated and with its own controls, filled with sample data, so
// that an end-to-end run can look at it under a virtual X server at a given density.
// Usage: tavrino_dialogs_gallery <window name>; it runs until the window is closed. The settings window
// runs modally and, confirmed, writes the settings file, as the main window does.
#include "calendarwnd.h"
#include "clipboardnotewnd.h"
#include "commons.h"
#include "contactwnd.h"
#include "offerdetailswnd.h"
#include "offerfilterswnd.h"
#include "profiledetailswnd.h"
#include "programapplication.h"
#include "programwindows.h"
#include "settingswnd.h"
#include "startup.h"
#include "updatewnd.h"
#include "wordhalllink.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

using namespace Xovdataspace;

int main(int argc, char** argv) {
    TProgramApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tavrino_dialogs_gallery <window name>\n");
        return 2;
    }
    if (!InitializeProgram(QCoreApplication::applicationDirPath() + QLatin1Char('/'), &app))
        return 1;
    CreateAllWindows(&app);
    WHL_UpdateAll();
    ReplaceControlsInAllWindows(&app);

    TUserAccount account;
    account.Login = QStringLiteral("demo");
    TSearchProfile* profile = account.Profiles->AddNewItem();
    profile->Name = QString::fromUtf8("Budowa dróg <Mazowsze>");
    profile->Criteria = QString::fromUtf8("<p>Roboty budowlane: <b>drogi</b>, mosty; województwo mazowieckie.</p>");
    account.Profiles->AddNewItem()->Name = QString::fromUtf8("Usługi informatyczne");
    TOffer* offer = profile->Offers->AddNewItem();
    offer->SetId(4711);
    offer->Subject = QString::fromUtf8("Przebudowa drogi gminnej nr 120 w miejscowości Żabia Wola");
    TClipboardItem* item = account.Clipboard->AddNewItem();
    item->Id = 4711;
    item->DocumentType = 1;
    item->Note = QString::fromUtf8("Termin składania ofert: 15 stycznia.\r\nZapytać o wadium.");

    const QString name = args[1];
    TCustomWndTemplate* window = nullptr;
    if (name == QLatin1String("CalendarWnd")) {
        CalendarWnd->SetDate(45000);
        window = CalendarWnd;
    } else if (name == QLatin1String("ClipboardNoteWnd")) {
        ClipboardNoteWnd->SetNote(item->Note);
        window = ClipboardNoteWnd;
    } else if (name == QLatin1String("ContactWnd")) {
        window = ContactWnd;
    } else if (name == QLatin1String("OfferDetailsWnd")) {
        OfferDetailsWnd->SetProfile(profile);
        OfferDetailsWnd->SetOffer(offer);
        OfferDetailsWnd->SetResult(nullptr);
        OfferDetailsWnd->ClipboardItem = item;
        window = OfferDetailsWnd;
    } else if (name == QLatin1String("OfferFiltersWnd")) {
        OfferFiltersWnd->LoadFilters();
        window = OfferFiltersWnd;
    } else if (name == QLatin1String("ProfileDetailsWnd")) {
        ProfileDetailsWnd->Profile = profile;
        window = ProfileDetailsWnd;
    } else if (name == QLatin1String("SettingsWnd")) {
        SettingsWnd->Account = &account;
        SettingsWnd->LoadSettings();
        window = SettingsWnd;
    } else if (name == QLatin1String("UpdateWnd")) {
        UpdateWnd->NewVersion = QStringLiteral("1.3.0.22004");
        UpdateWnd->InstallerUrl = QStringLiteral("https://pobierz.tavrino.example/tavrino-1.3-setup.exe");
        UpdateWnd->Md5Url = QStringLiteral("https://pobierz.tavrino.example/tavrino-1.3-setup.exe.md5");
        window = UpdateWnd;
    }
    if (!window) {
        std::fprintf(stderr, "no such window: %s\n", qPrintable(name));
        return 2;
    }
    // The settings window as the main window runs it: modal, and saved when confirmed.
    if (window == SettingsWnd) {
        if (SettingsWnd->ShowModal() != mrOk)
            return 0;
        SettingsWnd->StoreSettings();
        return SaveSettings(true) ? 0 : 1;
    }
    // Not the program's main window: the gallery ends when the shown one closes.
    app.setQuitOnLastWindowClosed(true);
    window->show();
    return app.exec();
}
