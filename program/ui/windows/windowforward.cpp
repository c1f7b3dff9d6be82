// Bringing a window to the front on a request from outside the program.
#include "windowforward.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstring>

namespace {

void Activate(QWidget* Window) {
    Window->raise();
    Window->activateWindow();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

// X gives the focus only to a request at least as new as the last change of focus, and Qt dates its
// requests with the time of the last event it received: a program the user has not touched since another
// window took the focus is refused. A change of one of the window's own properties makes the server send a
// notice with its current time, which Qt takes over; the activation follows once that notice is through.
class TActivationAfterNotice : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TActivationAfterNotice(QWidget* Window) : FWindow(Window), FWindowId(uint32_t(Window->winId())) {
        qApp->installNativeEventFilter(this);
        // Should the notice never come, the request goes with the time Qt has.
        QTimer::singleShot(1000, this, &TActivationAfterNotice::Finish);
        QWindow* handle = Window->windowHandle();
        handle->setTitle(handle->title());
    }
    ~TActivationAfterNotice() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override {
        // The protocol's PropertyNotify event: code 28 (the top bit marks a sent event), the window at byte 4.
        constexpr uint8_t PropertyNotify = 28;
        if (Type != "xcb_generic_event_t" || FDone)
            return false;
        const auto* bytes = static_cast<const uint8_t*>(Message);
        uint32_t window = 0;
        std::memcpy(&window, bytes + 4, sizeof window);
        if ((bytes[0] & 0x7f) == PropertyNotify && window == FWindowId) {
            FDone = true;
            // Queued: Qt reads the time from the event after the filters have seen it.
            QMetaObject::invokeMethod(this, &TActivationAfterNotice::Finish, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Finish() {
        if (FWindow)
            Activate(FWindow);
        deleteLater();
        FWindow = nullptr;
    }

    QPointer<QWidget> FWindow;
    uint32_t FWindowId;
    bool FDone = false;
};

} // namespace

void BringWindowForward(QWidget* Window) {
    Window->setWindowState(Window->windowState() & ~Qt::WindowMinimized);
    if (QGuiApplication::platformName() == QLatin1String("xcb") && Window->windowHandle())
        new TActivationAfterNotice(Window);
    else
        Activate(Window);
}
