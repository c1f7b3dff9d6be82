// The QMessageBox behind MsgBox and the override cursor behind the arrow a box shows.
#include "messagebox.h"

#include "appcommons.h"
#include "modalloops.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace {

QMessageBox::Icon IconOf(int flags) {
    // Only bits 4 to 7 of the flags pick the icon; zero, or a value there matching none of the
    // four constants, shows no icon.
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
    // Only the low four bits pick the buttons: MB_YESNO gives Yes and No, any other value a single
    // OK.
    const bool yesNo = (flags & 0x0F) == MB_YESNO;
    QMessageBox box(IconOf(flags), caption, text, yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    // Escape answers No (or OK): the platform's box has no third answer.
    box.setEscapeButton(yesNo ? QMessageBox::No : QMessageBox::Ok);
    int answer;
    {
        // The scope makes NoModalWindowOpen report false while the box's loop runs, and the inner
        // block ends that count as soon as exec returns.
        const TModalLoopScope running;
        answer = box.exec();
    }
    // An OK box answers IDOK however it was closed; a Yes/No box answers IDYES only for Yes,
    // anything else reads as IDNO.
    if (!yesNo)
        return IDOK;
    return answer == QMessageBox::Yes ? IDYES : IDNO;
}

class TOverrideCursor : public TScreenCursor {
public:
    bool PushArrow() override {
        // Without a QGuiApplication there is no cursor to override, so the push is refused and
        // reported as false.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return false;
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        return true;
    }
    void Pop() override { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

void InstallPlatformMessageBoxes() {
    // Static, so the object whose address is installed lives as long as the program.
    static TOverrideCursor cursor;
    InstallScreenCursor(&cursor);
    InstallMessageBoxPresenter(ShowMessageBox);
}
