// tavrino-service: runs the stand-in web service with the demo data until SIGINT or SIGTERM, logging
// every request it answers; or, with --make-certs, only makes the certificate folder the build needs.
#include "faultcommand.h"
#include "standinservice.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

namespace {

// Prints to stderr; main exits 0 after it only for --help or -h, and 2 for every other use.
void Usage() {
    std::fprintf(
        stderr,
        "usage: tavrino-service [--port N] [--certs DIR] [--stall-ms N] [--publish-every SECONDS] [--commands]\n"
        "       tavrino-service --make-certs DIR\n"
        "Runs the stand-in web service on 127.0.0.1 (default port 8443) with the demo data;\n"
        "DIR keeps ca.pem, server.pem and server-key.pem across runs; --publish-every adds a new\n"
        "demo offer dated now at that interval; --commands reads fault commands from the standard\n"
        "input, one a line, each answered \"command ok\" or \"command failed\" in the log:\n"
        "  fault PATH KIND [CODE [MESSAGE]]   KIND: error notjson html 500 empty stall close\n"
        "  clear [PATH]                       PATH: /api/1.0/... or * for every path\n");
}

std::string TimeText() {
    time_t Now = std::time(nullptr);
    tm Parts{};
    // localtime_r rather than localtime, because the command thread and the main thread both call
    // this and localtime's shared buffer could be overwritten between them.
    localtime_r(&Now, &Parts);
    char Buffer[32];
    std::strftime(Buffer, sizeof Buffer, "%Y-%m-%d %H:%M:%S", &Parts);
    return Buffer;
}

} // namespace

int main(int argc, char** argv) {
    StandinService::Options Opts;
    // Requests are only logged through OnServed and not kept in memory, so a long run does not
    // grow the service's request log.
    Opts.DemoData = true;
    Opts.KeepRequests = false;
    int Port = 8443;
    long PublishEvery = 0;
    bool ReadCommands = false;
    // Options are read in order; one that needs a value but comes last on the line falls through
    // to Usage and exit code 2.
    for (int I = 1; I < argc; ++I) {
        std::string Arg = argv[I];
        bool HasValue = I + 1 < argc;
        // --make-certs ends the program at once, so any option after it is ignored and no service
        // is started.
        if (Arg == "--make-certs" && HasValue) {
            std::string Error;
            if (!StandinService::MakeCertificates(argv[I + 1], &Error)) {
                std::fprintf(stderr, "tavrino-service: %s\n", Error.c_str());
                return 1;
            }
            return 0;
        } else if (Arg == "--port" && HasValue) {
            // atoi gives 0 for text that is not a number, and port 0 makes Start bind to any free
            // port, which the listening line then shows.
            Port = std::atoi(argv[++I]);
        } else if (Arg == "--certs" && HasValue) {
            Opts.CertificateDir = argv[++I];
        } else if (Arg == "--publish-every" && HasValue) {
            // Zero or a negative value leaves publishing off.
            PublishEvery = std::atol(argv[++I]);
        } else if (Arg == "--commands") {
            ReadCommands = true;
        } else if (Arg == "--stall-ms" && HasValue) {
            Opts.StallTime = std::chrono::milliseconds(std::atol(argv[++I]));
        } else {
            Usage();
            return Arg == "--help" || Arg == "-h" ? 0 : 2;
        }
    }
    // Checked before the cast to uint16_t, which would turn 70000 into 4464.
    if (Port < 0 || Port > 65535) {
        Usage();
        return 2;
    }

    // Static so that the capture-free OnServed lambda can use it; it keeps whole the lines from
    // server threads, the command thread and the publishing loop.
    static std::mutex OutputLock;
    Opts.OnServed = [](const std::string& Path, const std::string& Outcome) {
        std::lock_guard<std::mutex> Guard(OutputLock);
        std::printf("%s %s %s\n", TimeText().c_str(), Path.c_str(), Outcome.c_str());
        std::fflush(stdout);
    };

    // The signals are taken by sigwait on this thread, so no handler runs in the middle of a request.
    sigset_t Signals;
    sigemptyset(&Signals);
    sigaddset(&Signals, SIGINT);
    sigaddset(&Signals, SIGTERM);
    // Blocked before Start creates the server's threads and before the command thread starts,
    // because new threads inherit this mask; a thread with the signals unblocked could take SIGINT
    // and end the process without Stop.
    pthread_sigmask(SIG_BLOCK, &Signals, nullptr);
    // A write to a connection the client has closed then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    StandinService Service(Opts);
    if (!Service.Start(static_cast<uint16_t>(Port))) {
        std::fprintf(stderr, "tavrino-service: %s\n", Service.LastError().c_str());
        return 1;
    }
    std::printf("%s listening on %s (sign in as demo / demo)\n", TimeText().c_str(), Service.Url().c_str());
    std::fflush(stdout);
    if (ReadCommands) {
        // Blocked in a read most of its life, so it is left to end with the process rather than joined.
        std::thread([&Service] {
            std::string Line;
            // Stops reading at the end of standard input; the service keeps running.
            while (std::getline(std::cin, Line)) {
                std::string Error;
                const bool Done = RunFaultCommand(Service, Line, &Error);
                std::lock_guard<std::mutex> Guard(OutputLock);
                std::printf("%s command %s: %s%s\n", TimeText().c_str(), Done ? "ok" : "failed", Line.c_str(),
                            Done ? "" : (" (" + Error + ")").c_str());
                std::fflush(stdout);
            }
        }).detach();
    }
    if (PublishEvery > 0) {
        const timespec Interval{PublishEvery, 0};
        // sigtimedwait returns the signal number for SIGINT or SIGTERM, which ends the loop; a
        // time-out gives -1 with EAGAIN and publishes one offer; any other error just waits again.
        while (sigtimedwait(&Signals, nullptr, &Interval) < 0) {
            if (errno != EAGAIN)
                continue;
            uint32_t Id = Service.PublishDemoOffer();
            std::lock_guard<std::mutex> Guard(OutputLock);
            std::printf("%s published offer %u\n", TimeText().c_str(), Id);
            std::fflush(stdout);
        }
    } else {
        int Received = 0;
        // Without publishing, simply blocks until one of the two signals arrives.
        sigwait(&Signals, &Received);
    }
    // Stop wakes stalled requests and joins the listener before the final line is printed.
    Service.Stop();
    std::printf("%s stopped\n", TimeText().c_str());
    return 0;
}
