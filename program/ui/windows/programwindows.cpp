// Creation of the program's windows and the swap of their controls.
#include "programwindows.h"

#include "calendarwnd.h"
#include "clipboardnotewnd.h"
#include "contactwnd.h"
#include "loginwnd.h"
#include "mainwnd.h"
#include "netwindows.h"
#include "offerdetailswnd.h"
#include "offerfilterswnd.h"
#include "profiledetailswnd.h"
#include "registerwnd.h"
#include "settingswnd.h"
#include "updatewnd.h"
#include "wordhalllink.h"

// The windows become the application's children in this order, which ReplaceControlsInAllWindows
// follows; UpdateWnd and AutoUpdateWnd are two separate instances of one class.
void CreateAllWindows(QObject* Application) {
    RX120VOX20 = new TRX120VOX20(Application);
    CalendarWnd = new TCalendarWnd(Application);
    ClipboardNoteWnd = new TClipboardNoteWnd(Application);
    ContactWnd = new TContactWnd(Application);
    LoginWnd = new TLoginWnd(Application);
    OfferDetailsWnd = new TOfferDetailsWnd(Application);
    OfferFiltersWnd = new TOfferFiltersWnd(Application);
    ProfileDetailsWnd = new TProfileDetailsWnd(Application);
    RegisterWnd = new TRegisterWnd(Application);
    SettingsWnd = new TSettingsWnd(Application);
    UpdateWnd = new TUpdateWnd(Application);
    AutoUpdateWnd = new TUpdateWnd(Application);
    // The first window created serves as MainWnd; both names point at one object.
    MainWnd = RX120VOX20;
    // The web-service client's sign-in and sign-up show these two.
    Xovnetclient::SetLoginWindow(LoginWnd->ServiceWindow());
    // The client keeps these interface pointers, so they are handed over only once both windows
    // exist.
    Xovnetclient::SetRegisterWindow(RegisterWnd->ServiceWindow());
}

void ReplaceControlsInAllWindows(QObject* Application) {
    for (QObject* component : OwnedComponents(Application))
        if (auto* window = qobject_cast<TCustomWndTemplate*>(component))
            window->ReplaceControls();
}

void ShowAutoUpdateNotice(const Xovnetclient::TWin32UpdateInfo& Info) {
    // Before CreateAllWindows has run there is no window to fill, and the update information is
    // dropped.
    if (!AutoUpdateWnd)
        return;
    // "AUTOUPDATEWND" includes "UPDATEWND" and adds its own title.
    AutoUpdateWnd->SetName("AutoUpdateWnd");
    // Translation comes after the rename, so the new name selects the language section.
    WHL_UpdateMe(AutoUpdateWnd);
    AutoUpdateWnd->InstallerUrl = Info.installer_url;
    AutoUpdateWnd->Md5Url = Info.md5_url;
    AutoUpdateWnd->NewVersion = Info.current_version;
    AutoUpdateWnd->show();
}

std::unique_ptr<TAutoUpdateCheck> StartAutoUpdateCheck(bool Enabled, TAutoUpdateCheck::TClientFactory MakeClient) {
    if (!Enabled)
        return nullptr;
    // Its show handler runs once with empty values.
    AutoUpdateWnd->show();
    AutoUpdateWnd->close();
    // The check gets ShowAutoUpdateNotice as its callback for a newer version, and the factory is
    // moved in; an empty factory is passed on as given.
    auto check = std::make_unique<TAutoUpdateCheck>(ShowAutoUpdateNotice, std::move(MakeClient));
    check->Start();
    return check;
}
