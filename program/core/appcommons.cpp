// Application object and message boxes.
#include "appcommons.h"

#include "ansi.h"
#include "buildinfo.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

namespace {

// The host part of "host[:port]".
QByteArray HostName(const char* hostAndPort) {
    const QByteArray host(hostAndPort);
    const qsizetype colon = host.lastIndexOf(':');
    return colon < 0 ? host : host.left(colon);
}

QString ExecutableFolder() {
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists, the kernel's link names the executable's real path.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
}

QMessageBox::Icon IconOf(int flags) {
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int ShowMessageBox(const QString& caption, const QString& text, int flags) {
    const bool yesNo = (flags & 0x0F) == MB_YESNO;
    QMessageBox box(IconOf(flags), caption, text, yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    // Escape answers No (or OK): the platform's box has no third answer.
    box.setEscapeButton(yesNo ? QMessageBox::No : QMessageBox::Ok);
    const int answer = box.exec();
    if (!yesNo)
        return IDOK;
    return answer == QMessageBox::Yes ? IDYES : IDNO;
}

MessageBoxPresenter& Presenter() {
    static MessageBoxPresenter presenter;
    return presenter;
}

// Shows the arrow while the box is open and gives the caller's cursor back on every way out.
class ArrowCursorScope {
public:
    ArrowCursorScope() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
            FActive = true;
        }
    }
    ~ArrowCursorScope() {
        if (FActive)
            QGuiApplication::restoreOverrideCursor();
    }
    ArrowCursorScope(const ArrowCursorScope&) = delete;
    ArrowCursorScope& operator=(const ArrowCursorScope&) = delete;

private:
    bool FActive = false;
};

} // namespace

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
    for (const auto& entry : Block) {
        if (Name == entry.Name)
            return entry.Value;
    }
    return {};
}

QByteArray TMyApplication::GetVersion() const {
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

void SetMessageBoxPresenter(MessageBoxPresenter presenter) {
    Presenter() = std::move(presenter);
}

int MsgBox(const QByteArray& Text, int Flags) {
    const QString caption = FromAnsi(MyApp()->GetProductName());
    const QString text = FromAnsi(Text);
    ArrowCursorScope arrow;
    return Presenter() ? Presenter()(caption, text, Flags) : ShowMessageBox(caption, text, Flags);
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
    return MsgBox(Text, MB_ICONQUESTION | MB_YESNO) == IDYES;
}
