// The start-up of the program's core.
#include "startup.h"

#include "ansi.h"
#include "appcommons.h"
#include "pixmilllink.h"
#include "programresources.h"
#include "saveload.h"
#include "settings.h"
#include "textmilllink.h"
#include "wordhalllink.h"

#include <functional>

namespace {

constexpr const char* WordhallFile = "libwordhall.so";
constexpr const char* TextMillFile = "libtextmill.so";
constexpr const char* PixMillFile = "libpixmill.so";

// Binds one of the two outside libraries; on failure tells the user which file could not be loaded.
bool BindOutsideLibrary(const std::function<void(const QString&)>& Init, const QString& Directory, const char* File) {
    try {
        Init(Directory + QString::fromLatin1(File));
        return true;
    } catch (...) {
        ErrorMsg(WHL_LngStr("INIT", "ErrorCantLoadLibrary", QByteArray(File)));
        return false;
    }
}

// Runs one load; on failure warns with the section's text and the failure's message, and answers false.
bool LoadOrWarn(const std::function<void()>& Load, const QByteArray& Key) {
    try {
        Load();
        return true;
    } catch (...) {
        WarnMsg(ToAnsi(WHL_LngStrW("INIT", Key, CurrentFailureMessage())));
        return false;
    }
}

} // namespace

QByteArray WordhallLoadErrorText() {
    return ToAnsi(QString::fromUtf8(
        "Nie można załadować biblioteki libwordhall.so lub jej wersja jest nieprawidłowa. Program nie może "
        "kontynuować pracy. Ponowna instalacja programu może rozwiązać problem.\r\n\r\n"
        "Cannot load libwordhall.so or its version is invalid. The application will terminate. Reinstallation "
        "may fix the problem."));
}

bool InitializeProgram(const QString& Directory, QObject* Application) {
    try {
        InitWordhallLink(Directory + QString::fromLatin1(WordhallFile));
    } catch (...) {
        ErrorMsg(WordhallLoadErrorText());
        return false;
    }

    // From here on every text the program fetches by section and key comes from the built-in shell. A
    // shell that does not load leaves those texts empty; the program still runs.
    WHL_SetAppObject(Application);
    WHL_SetResourceModule(ProgramResources::Root);
    const uint32_t shell = WHL_CreateNewShell();
    WHL_ActivateShell(shell);
    WHL_LoadShellRes(ProgramResources::BuiltInShellId);

    // The image library is not tried when the string library is missing: one message is enough.
    if (!BindOutsideLibrary(InitTextMill, Directory, TextMillFile) ||
        !BindOutsideLibrary(InitPixMill, Directory, PixMillFile))
        return false;

    // What a save cut short by a crash or a kill left beside the files; the files themselves are whole.
    RemoveInterruptedSaves(GetDataDirectory());
    // No half-read settings and no token of an unreadable file survive: the defaults take over.
    if (!LoadOrWarn([] { LoadSettings(false); }, "WarnCantLoadSettings"))
        RecreateSettings();
    // The archive keeps whatever its reader took in before the fault.
    LoadOrWarn([] { LoadData(false); }, "WarnCantLoadData");
    return true;
}
