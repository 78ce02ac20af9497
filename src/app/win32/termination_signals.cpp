#include <atomic>

#include "app/termination_signals.h"
#include "app/win32/console_events.h"

namespace tillsetup {
namespace {

std::atomic<bool> gReceived{false};
HANDLE gEvent = nullptr;

// Windows calls it on a thread of its own. For the console window's close, the log-off and the
// shutdown, Windows ends the process soon after it returns.
BOOL WINAPI onConsoleControl(DWORD type) {
    switch (type) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            win32::requestTermination();
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

namespace win32 {

HANDLE terminationEvent() {
    return gEvent;
}

void requestTermination() {
    gReceived = true;
    if (gEvent != nullptr) {
        SetEvent(gEvent);
    }
}

}  // namespace win32

void TerminationSignals::install() {
    if (gEvent != nullptr) {
        return;
    }
    gEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

// Windows keeps one list of console handlers; a library adds its own instead of replacing ours.
void TerminationSignals::reclaim() {}

bool TerminationSignals::received() {
    return gReceived;
}

// No descriptor on Windows: win32::terminationEvent() is what an event loop watches.
int TerminationSignals::notifier() {
    return -1;
}

void TerminationSignals::drain() {
    if (gEvent != nullptr) {
        ResetEvent(gEvent);
    }
}

}  // namespace tillsetup
