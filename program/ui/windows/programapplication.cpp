// The program's application object.
#include "programapplication.h"

#include "ansi.h"
#include "appcommons.h"
#include "exception.h"
#include "messagebox.h"

#include <exception>

TProgramApplication::TProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {
    InstallPlatformMessageBoxes();
}

// An exception escaping any event handler stops here: it is shown and the event counts as not
// handled, so the message loop keeps running.
bool TProgramApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (...) {
        ShowCurrentException();
        return false;
    }
}

void ShowCurrentException() {
    QString message;
    try {
        // Rethrows the active exception to sort it by type; an EAbort ends silently, with no box.
        throw;
    } catch (const EAbort&) {
        return;
    } catch (const std::exception& e) {
        message = ExceptionMessage(e);
    } catch (...) {
    }
    ErrorMsg(ToAnsi(message));
}
