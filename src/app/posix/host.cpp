/*
 * Gives the program its POSIX surroundings: a platform opened from the station image, its
 * arguments, no core dumps, and a separate progress output.
 */
#include "app/host.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/posix/image_setup.h"

namespace tillsetup {

std::unique_ptr<platform::Platform> openHostPlatform(const Settings& settings) {
    platform::posix::initStationImage(settings.StationImage, {});
    return platform::openStationImage(settings.StationImage);
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void keepMemoryOutOfDumps() {
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    const rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
}

// Duplicates standard output first, since dup2 then sends it to standard error; the copy, 3 or
// higher, closes on exec.
int takeStandardOutput() {
    const int progress = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    return progress;
}

}  // namespace tillsetup
