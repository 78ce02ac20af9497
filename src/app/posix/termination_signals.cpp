#include "app/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace tillsetup {
namespace {

// A signal handler reaches the program only through static storage.
volatile std::sig_atomic_t gReceived = 0;
int gPipe[2] = {-1, -1};

extern "C" void onTerminationSignal(int) {
    gReceived = 1;
    const char byte = 1;
    if (gPipe[1] >= 0) {
        [[maybe_unused]] const auto written = ::write(gPipe[1], &byte, 1);
    }
}

bool gInstalled = false;

void handle(int number) {
    struct sigaction current {};
    if (sigaction(number, nullptr, &current) == 0 && current.sa_handler == onTerminationSignal &&
        (current.sa_flags & SA_SIGINFO) == 0) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, nullptr);
}

}  // namespace

void TerminationSignals::install() {
    if (gInstalled) {
        return;
    }
    gInstalled = true;
    if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        gPipe[0] = gPipe[1] = -1;
    }
    // Past a file-size limit (ulimit -f) a write fails with EFBIG, so the file being written is
    // cleaned up, instead of the program ending mid-write with its temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    reclaim();
}

void TerminationSignals::reclaim() {
    if (gInstalled) {
        handle(SIGINT);
        handle(SIGTERM);
    }
}

bool TerminationSignals::received() {
    return gReceived != 0;
}

int TerminationSignals::notifier() {
    return gPipe[0];
}

void TerminationSignals::drain() {
    char bytes[16];
    while (gPipe[0] >= 0 && ::read(gPipe[0], bytes, sizeof bytes) > 0) {
    }
}

}  // namespace tillsetup
