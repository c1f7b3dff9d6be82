// The application object of the program: the Qt application that owns the windows, with the handler
// that shows every exception escaping an event handler instead of letting it tear through the event loop.
#pragma once

#include <QApplication>

class TProgramApplication : public QApplication {
    Q_OBJECT

public:
    TProgramApplication(int& argc, char** argv);

    bool notify(QObject* Receiver, QEvent* Event) override;
};

// The application's standard exception box: the exception's message (empty for a foreign one) with the
// error icon. Call from a catch block only.
void ShowCurrentException();
