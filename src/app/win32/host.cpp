#include "app/host.h"

#include <windows.h>
// after windows.h, which they need
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"

namespace tillsetup {

std::unique_ptr<platform::Platform> openHostPlatform(const Settings& /*settings*/) {
    return platform::openWindows();
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(platform::win32::narrow(wide[i]));
    }
    LocalFree(wide);
    return arguments;
}

namespace {

// A crash ends the process here, before Windows' error reporting would copy its memory.
LONG WINAPI endAtOnce(EXCEPTION_POINTERS* exception) {
    TerminateProcess(GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

void keepMemoryOutOfDumps() {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(endAtOnce);
}

// The programs the installation runs inherit the standard handles, which _dup2 updates for the
// descriptors 0 to 2.
int takeStandardOutput() {
    const int progress = _dup(1);
    _dup2(2, 1);
    return progress;
}

}  // namespace tillsetup
