// Termination signals and the session manager's request, carried to the user-interface thread. A signal
// handler may do next to nothing (no Qt, no allocation, no locks), so it writes the signal's number into
// one end of a socket pair; the other end is watched by a notifier on the user-interface thread.
#include "sessionend.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// One pair for the process: the handler cannot reach an object.
int SignalSockets[2] = {-1, -1};

void WriteSignal(int Signal) {
    const int saved = errno;
    const char byte = char(Signal);
    // Non-blocking: when the socket is full, earlier signals are still waiting to be read, which is enough.
    [[maybe_unused]] const ssize_t written = ::write(SignalSockets[0], &byte, 1);
    errno = saved;
}

bool SetHandler(int Signal, struct sigaction& Previous) {
    struct sigaction action = {};
    action.sa_handler = WriteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(Signal, &action, &Previous) == 0;
}

} // namespace

const int TSessionEnd::Signals[3] = {SIGTERM, SIGHUP, SIGINT};

TSessionEnd::TSessionEnd(std::function<void()> OnEnd, QObject* Parent) : QObject(Parent), FOnEnd(std::move(OnEnd)) {
    if (SignalSockets[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SignalSockets) != 0) {
            qWarning("Termination signals cannot be handled: no socket pair (errno %d)", errno);
            SignalSockets[0] = SignalSockets[1] = -1;
        } else {
            ::fcntl(SignalSockets[0], F_SETFL, ::fcntl(SignalSockets[0], F_GETFL) | O_NONBLOCK);
        }
    }
    if (SignalSockets[0] >= 0) {
        FNotifier = new QSocketNotifier(SignalSockets[1], QSocketNotifier::Read, this);
        connect(FNotifier, &QSocketNotifier::activated, this, &TSessionEnd::ReadSignal);
        for (int i = 0; i < 3; ++i) {
            struct sigaction current = {};
            ::sigaction(Signals[i], nullptr, &current);
            if (Signals[i] != SIGTERM && current.sa_handler == SIG_IGN)
                continue;
            FInstalled[i] = SetHandler(Signals[i], FPrevious[i]);
        }
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Saving without asking: a logout waits for no question.
        connect(
            app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { Run(); }, Qt::DirectConnection);
    }
}

TSessionEnd::~TSessionEnd() {
    for (int i = 0; i < 3; ++i) {
        if (FInstalled[i])
            ::sigaction(Signals[i], &FPrevious[i], nullptr);
    }
}

void TSessionEnd::ReadSignal() {
    // Several signals may wait; one run answers them all.
    char bytes[64];
    while (::recv(SignalSockets[1], bytes, sizeof bytes, MSG_DONTWAIT) > 0) {
    }
    Run();
}

void TSessionEnd::Run() {
    if (FRunning)
        return;
    FRunning = true;
    const struct TDone {
        bool& Running;
        ~TDone() { Running = false; }
    } done{FRunning};
    FOnEnd();
}
