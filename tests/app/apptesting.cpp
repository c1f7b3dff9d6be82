// Seams shared by the tests of this folder.
#include "apptesting.h"

#include "appcommons.h"
#include "baseform.h"
#include "calendarwnd.h"
#include "clipboardnotewnd.h"
#include "contactwnd.h"
#include "dataobject.h"
#include "datetime.h"
#include "density.h"
#include "eventslog.h"
#include "localarchive.h"
#include "loginwnd.h"
#include "mainwnd.h"
#include "netclient.h"
#include "netwindows.h"
#include "offerdetailswnd.h"
#include "offerfilterswnd.h"
#include "offersretriever.h"
#include "profiledetailswnd.h"
#include "programresources.h"
#include "programwindows.h"
#include "registerwnd.h"
#include "settings.h"
#include "settingswnd.h"
#include "updatewnd.h"
#include "wordhalllink.h"

#include <QGuiApplication>
#include <QLocale>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

// Only sets the two variables, so code that reads them afterwards resolves its folders under Root.
// The "data" and "config" subfolders are not created here, and the paths mean nothing once Root is
// removed.
void UseTemporaryFolders(const QTemporaryDir& Root) {
    qputenv("XDG_DATA_HOME", Root.filePath("data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", Root.filePath("config").toLocal8Bit());
}

// The library is bound only when no earlier call in the process has bound it, so repeated calls
// reuse it. The ASSERT_TRUE, being in a helper, returns only from this function; the caller goes
// on.
void BindBuiltInShell() {
    if (!WordhallBound())
        InitWordhallLink(QStringLiteral(TAVRINO_BIN_DIR "/libwordhall.so"));
    WHL_SetResourceModule(ProgramResources::Root);
    WHL_ActivateShell(WHL_CreateNewShell());
    ASSERT_TRUE(WHL_LoadShellRes(ProgramResources::BuiltInShellId));
}

// The presenter lambda keeps this, so it works only while the object lives. Every box is recorded
// in Messages, scripted or not, and answers are used first in, first out. With Answers {Yes} and
// two boxes, the first returns Yes and the second returns Fallback, which is 1 by default.
TScriptedMessages::TScriptedMessages(bool AnswersRequired, int Fallback)
    : FAnswersRequired(AnswersRequired), FFallback(Fallback) {
    SetMessageBoxPresenter([this](const QString&, const QString& text, int flags) {
        Messages.push_back({text, flags});
        if (Answers.empty()) {
            // An unscripted box still answers Fallback, so the program under test carries on after
            // the failure is recorded.
            if (FAnswersRequired)
                ADD_FAILURE() << "unexpected message: " << qPrintable(text);
            return FFallback;
        }
        const int answer = Answers.front();
        Answers.pop_front();
        return answer;
    });
}

// Installs the empty presenter rather than the one that was there before this object was made.
TScriptedMessages::~TScriptedMessages() {
    SetMessageBoxPresenter({});
}

// Windows go first, so nothing they scheduled can run against the state reset below.
void ResetProgramState() {
    DestroyProgramWindows();
    Xovnetclient::TThreadOffersRetriever* retriever = Xovnetclient::OffersRetriever();
    // Workers are joined before the retriever's fields are reset, so no worker thread can write
    // them afterwards.
    retriever->JoinWorkers();
    retriever->FTimer->stop();
    retriever->FState = Xovnetclient::TThreadBase::StateIdle;
    retriever->OnFinished = nullptr;
    retriever->Account = nullptr;
    retriever->Incremental = false;
    Xovnetclient::TNetClient* client = Xovnetclient::NetClient();
    // A default-made client supplies the start-up values. The callbacks and flags are then cleared
    // one by one after Assign.
    const Xovnetclient::TNetClient fresh;
    client->Assign(&fresh);
    client->OnTokenLost = nullptr;
    client->OnStateChanged = nullptr;
    client->OnSignedInAgain = nullptr;
    client->FNonInteractive = false;
    client->FCancelFlag = nullptr;
    Xovnetclient::SetLoginWindow(nullptr);
    Xovnetclient::SetRegisterWindow(nullptr);
    Xovdataspace::LocalArchive()->Accounts->Clear();
    Xovdataspace::ReleaseRetiredObjects();
    RecreateSettings();
    RenewEventsLog();
    Clock::SetSource({});
    QLocale::setDefault(QLocale::system());
    SetPixelsPerInchOverride(0);
    SetMessageBoxPresenter({});
    // Override cursors stack, and each restore removes one, so the loop empties the whole stack.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    // The signals that end the session act as in a process just started.
    for (const int signal : {SIGHUP, SIGINT, SIGTERM})
        std::signal(signal, SIG_DFL);
}

void CreateProgramWindows() {
    BindBuiltInShell();
    WHL_SetAppObject(qApp);
    CreateAllWindows(qApp);
    WHL_UpdateAll();
    ReplaceControlsInAllWindows(qApp);
}

// Only components that are TBaseForm are deleted. Other components the application owns stay.
void DestroyProgramWindows() {
    // Everything the windows scheduled (a first update, a deferred sign-in) dies with them.
    for (QObject* component : OwnedComponents(qApp))
        if (qobject_cast<TBaseForm*>(component))
            delete component;
    // The global window pointers are nulled after the deletes, so later code finds no window
    // rather than a freed one.
    RX120VOX20 = MainWnd = nullptr;
    CalendarWnd = nullptr;
    ClipboardNoteWnd = nullptr;
    ContactWnd = nullptr;
    LoginWnd = nullptr;
    OfferDetailsWnd = nullptr;
    OfferFiltersWnd = nullptr;
    ProfileDetailsWnd = nullptr;
    RegisterWnd = nullptr;
    SettingsWnd = nullptr;
    UpdateWnd = AutoUpdateWnd = nullptr;
    // Guarded because the library may be unbound in this process.
    if (WordhallBound())
        WHL_SetAppObject(nullptr);
}
