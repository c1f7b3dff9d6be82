// The program from start-up to shut-down.
#include "programrun.h"

#include "ansi.h"
#include "appcommons.h"
#include "commons.h"
#include "dataobject.h"
#include "mainwnd.h"
#include "offersretriever.h"
#include "programapplication.h"
#include "programinstance.h"
#include "programresources.h"
#include "programwindows.h"
#include "sessionend.h"
#include "settings.h"
#include "startup.h"
#include "windowforward.h"
#include "wordhalllink.h"

#include <memory>

namespace {

// The desktop ends the program: the main window saves without asking and closes, and the message loop
// ends as after any close.
void EndSessionOfMainWindow() {
    bool closed = false;
    const QMetaObject::Connection watch = QObject::connect(MainWnd, &TRX120VOX20::Closed, [&closed] { closed = true; });
    MainWnd->EndSession();
    // A main window that leaves the closing to its close path gets closed here.
    if (!closed)
        MainWnd->close();
    QObject::disconnect(watch);
}

// A later start on the same data folder asked for the program. Before the main window first shows it
// will show itself, and after it closed there is nothing to show.
void BringMainWindowForward() {
    if (MainWnd && MainWnd->isVisible())
        BringWindowForward(MainWnd);
}

} // namespace

int RunProgram(TProgramApplication& App) {
    // The program ends when its main window closes, not when the last visible window does: a notice
    // shown and closed before the main window appears must not end it.
    App.setQuitOnLastWindowClosed(false);
    App.setWindowIcon(ProgramResources::ProgramIcon());

    // Held until the program ends, past whatever runs after the message loop.
    std::unique_ptr<TProgramInstance> instance;
    std::unique_ptr<TAutoUpdateCheck> updateCheck;
    bool running = false;
    try {
        // Before anything is loaded: a second program on the folder loads and writes nothing, and hands
        // over to the first.
        instance = std::make_unique<TProgramInstance>(GetDataDirectory());
        if (!instance->Claim()) {
            if (!instance->AskRunningToShow())
                NotifyMsg(ToAnsi(AlreadyRunningText()));
            return 0;
        }
        QObject::connect(instance.get(), &TProgramInstance::ShowRequested, &BringMainWindowForward);

        if (!InitializeProgram(MyApp()->DirectoryPath(), &App))
            return 1;

        CreateAllWindows(&App);
        QObject::connect(MainWnd, &TRX120VOX20::Closed, &App, &QCoreApplication::quit, Qt::QueuedConnection);
        WHL_UpdateAll();
        ReplaceControlsInAllWindows(&App);

        updateCheck = StartAutoUpdateCheck(Settings()->FAutoUpdateCheck);

        const TSessionEnd sessionEnd(EndSessionOfMainWindow);
        MainWnd->show();
        running = true;
        App.exec();
    } catch (...) {
        ShowCurrentException();
    }
    // Threads still asking the service are cancelled and waited for, never left running: the update
    // check, and retrieval workers that were cancelled but had not yet ended.
    updateCheck.reset();
    if (running) {
        Xovnetclient::OffersRetriever()->JoinWorkers();
        // No window paints any more, so nothing can point at the objects the data space set aside.
        Xovdataspace::ReleaseRetiredObjects();
    }
    // A failure before the message loop ran is a failed start.
    return running ? 0 : 1;
}
