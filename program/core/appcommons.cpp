// Application object and message boxes.
#include "appcommons.h"

#include "ansi.h"
#include "buildinfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QtDebug>

namespace {

// The host part of "host[:port]".
QByteArray HostName(const char* hostAndPort) {
    // Splits at the last ':' so only the final part counts as the port: "host:8080" gives "host",
    // and a value with no ':' comes back whole.
    const QByteArray host(hostAndPort);
    const qsizetype colon = host.lastIndexOf(':');
    return colon < 0 ? host : host.left(colon);
}

// Qt's answer is used once the application object exists, since applicationDirPath needs that
// object.
QString ExecutableFolder() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists, the kernel's link names the executable's real path.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
}

// The real box that InstallMessageBoxPresenter sets; an empty function until then.
MessageBoxPresenter& Installed() {
    static MessageBoxPresenter presenter;
    return presenter;
}

// The box that SetMessageBoxPresenter puts in front of the installed one; an empty function here
// lets MsgBox fall through to Installed.
MessageBoxPresenter& Presenter() {
    static MessageBoxPresenter presenter;
    return presenter;
}

// Null until InstallScreenCursor is called; the cursor is not owned here.
TScreenCursor*& ScreenCursor() {
    static TScreenCursor* cursor = nullptr;
    return cursor;
}

// Without a user interface nobody can answer: the message is kept in the debug output and a question
// gets the answer that changes nothing.
int UnshownMessageBox(const QString& caption, const QString& text, int flags) {
    qWarning().noquote() << caption << ':' << text;
    // The low four bits pick the button set: ConfirmMsg's MB_ICONQUESTION | MB_YESNO is 36, and 36
    // & 0x0F is 4, so it gets IDNO; ErrorMsg's 16 masks to 0 and gets IDOK.
    return (flags & 0x0F) == MB_YESNO ? IDNO : IDOK;
}

} // namespace

// FWebsite keeps only the host part of the build's service host.
TMyApplication::TMyApplication() : FWebsite(HostName(BuildInfo::ServiceHost)) {}

QByteArray TMyApplication::GetDirectory() const {
    return ToAnsi(DirectoryPath());
}

QString TMyApplication::DirectoryPath() const {
    QString folder = ExecutableFolder();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QByteArray TMyApplication::GetShortName() const {
    return GetProductName() + ' ' + GetVersion();
}

QByteArray TMyApplication::GetFullName() const {
    return GetProductName() + ' ' + GetVersion() + " build " + GetBuild();
}

QByteArray TMyApplication::ExtractVersionFromRes(const QByteArray& Name) const {
    // The version block is generated into the program at build time; a name it lacks gives the empty text.
    static const struct {
        const char* Name;
        const char* Value;
    } Block[] = {
        {"\\ProductName", BuildInfo::ProductName},       {"\\FileDescription", BuildInfo::FileDescription},
        {"\\ProductVersion", BuildInfo::ProductVersion}, {"\\FileVersion", BuildInfo::FileVersion},
        {"\\LegalCopyright", BuildInfo::LegalCopyright},
    };
    // A plain scan for an exact match, backslash included; "ProductName" without it finds nothing
    // and gives the empty text.
    for (const auto& entry : Block) {
        if (Name == entry.Name)
            return entry.Value;
    }
    return {};
}

QByteArray TMyApplication::GetVersion() const {
    // A value set in FVersion wins over the built-in block; the getters below follow the same rule
    // with their own fields.
    return !FVersion.isEmpty() ? FVersion : ExtractVersionFromRes("\\ProductVersion");
}

QByteArray TMyApplication::GetFileVersion() const {
    return !FFileVersion.isEmpty() ? FFileVersion : ExtractVersionFromRes("\\FileVersion");
}

QByteArray TMyApplication::GetBuild() const {
    if (!FBuild.isEmpty())
        return FBuild;
    const QByteArray fileVersion = GetFileVersion();
    return fileVersion.mid(fileVersion.lastIndexOf('.') + 1); // no '.' gives the whole value
}

QByteArray TMyApplication::GetCopyright() const {
    return !FCopyright.isEmpty() ? FCopyright : ExtractVersionFromRes("\\LegalCopyright");
}

QByteArray TMyApplication::GetProductName() const {
    return !FProductName.isEmpty() ? FProductName : ExtractVersionFromRes("\\ProductName");
}

TMyApplication* MyApp() {
    static TMyApplication* const app = new TMyApplication;
    return app;
}

void InstallMessageBoxPresenter(MessageBoxPresenter presenter) {
    Installed() = std::move(presenter);
}

void SetMessageBoxPresenter(MessageBoxPresenter presenter) {
    Presenter() = std::move(presenter);
}

void InstallScreenCursor(TScreenCursor* Cursor) {
    ScreenCursor() = Cursor;
}

ArrowCursorScope::ArrowCursorScope() {
    // FCursor is set only when PushArrow succeeded, so the destructor pops only what this scope
    // pushed.
    if (ScreenCursor() && ScreenCursor()->PushArrow())
        FCursor = ScreenCursor();
}

ArrowCursorScope::~ArrowCursorScope() {
    if (FCursor)
        FCursor->Pop();
}

int MsgBox(const QByteArray& Text, int Flags) {
    const QString caption = FromAnsi(MyApp()->GetProductName());
    const QString text = FromAnsi(Text);
    // Alive until the box returns, so the arrow shows for the whole time the box waits for an
    // answer.
    ArrowCursorScope arrow;
    // A presenter set in front goes first, then the installed box, and without either the message
    // only reaches the debug output.
    if (Presenter())
        return Presenter()(caption, text, Flags);
    return Installed() ? Installed()(caption, text, Flags) : UnshownMessageBox(caption, text, Flags);
}

void ErrorMsg(const QByteArray& Text) {
    MsgBox(Text, MB_ICONERROR | MB_OK);
}

void WarnMsg(const QByteArray& Text) {
    MsgBox(Text, MB_ICONWARNING | MB_OK);
}

void NotifyMsg(const QByteArray& Text) {
    MsgBox(Text, MB_ICONINFORMATION | MB_OK);
}

bool ConfirmMsg(const QByteArray& Text) {
    // Only an IDYES answer counts, so a box that is not shown, which answers IDNO, confirms
    // nothing.
    return MsgBox(Text, MB_ICONQUESTION | MB_YESNO) == IDYES;
}
