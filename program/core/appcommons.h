// The application object and the message boxes every part of the program shows its messages with.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class TMyApplication {
public:
    TMyApplication();
    virtual ~TMyApplication() = default;

    // All 8-bit texts (ANSI code page), as the settings file and archive store them.
    virtual QByteArray GetDirectory() const;
    virtual QByteArray GetShortName() const;
    virtual QByteArray GetFullName() const;
    virtual QByteArray ExtractVersionFromRes(const QByteArray& Name) const;
    virtual QByteArray GetVersion() const;
    virtual QByteArray GetFileVersion() const;
    virtual QByteArray GetBuild() const;
    virtual QByteArray GetCopyright() const;
    virtual QByteArray GetProductName() const;

    // The program's folder as a path (never narrowed to 8 bits), with a trailing '/'.
    QString DirectoryPath() const;

    QByteArray FVersion, FFileVersion, FBuild, FWebsite;
    QByteArray FIniFile = "tavrino.ini";
    QByteArray FDataFile = "tavrino.dat";
    QByteArray FVersionSign = "NV120VOX21";
    QByteArray FArchiveVersionSign;
    QByteArray FHelpFile = "tavrino.chm";
    QByteArray FProductName, FCopyright, FMutex;
};

TMyApplication* MyApp();

// Platform message-box flags and answers.
enum : int {
    MB_OK = 0,
    MB_YESNO = 4,
    MB_ICONERROR = 16,
    MB_ICONQUESTION = 32,
    MB_ICONWARNING = 48,
    MB_ICONINFORMATION = 64,
    IDOK = 1,
    IDYES = 6,
    IDNO = 7,
};

// The seams behind MsgBox. The core shows no window itself: the user-interface layer installs the real box
// (a QMessageBox) at start-up, and tests put one in front of it that scripts answers. Each receives the
// caption and text already converted from the ANSI code page.
using MessageBoxPresenter = std::function<int(const QString& caption, const QString& text, int flags)>;
// The real box; until one is installed a box only goes to the debug output and answers OK or No.
void InstallMessageBoxPresenter(MessageBoxPresenter presenter);
void SetMessageBoxPresenter(MessageBoxPresenter presenter); // empty restores the installed one

// The screen cursor as the core sees it; the user-interface layer installs the real one.
class TScreenCursor {
public:
    virtual ~TScreenCursor() = default;
    // Shows the arrow over whatever cursor is on screen; false when there is no screen to show it on.
    virtual bool PushArrow() = 0;
    // Gives back the cursor the last successful PushArrow covered.
    virtual void Pop() = 0;
};
// Not owned; null takes it away again.
void InstallScreenCursor(TScreenCursor* Cursor);

// Shows the arrow while a box is open and gives the caller's cursor back on every way out.
class ArrowCursorScope {
public:
    ArrowCursorScope();
    ~ArrowCursorScope();
    ArrowCursorScope(const ArrowCursorScope&) = delete;
    ArrowCursorScope& operator=(const ArrowCursorScope&) = delete;

private:
    TScreenCursor* FCursor = nullptr;
};

int MsgBox(const QByteArray& Text, int Flags);
void ErrorMsg(const QByteArray& Text);
void WarnMsg(const QByteArray& Text);
void NotifyMsg(const QByteArray& Text);
bool ConfirmMsg(const QByteArray& Text);
