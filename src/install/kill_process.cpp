/*
 * Takes one snapshot of the running processes and ends each one whose name matches, ASCII case
 * aside.
 */
#include "install/kill_process.h"

#include "platform/text_case.h"

namespace tillsetup {
namespace {

std::string fileNamePart(const std::string& path) {
    // Either kind of slash ends the folder part: "C:\POS\till.exe" gives "till.exe", and a text
    // without a slash comes back whole.
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool killProcessesNamed(platform::Processes& processes, const std::string& name) {
    const std::string wanted = platform::upperAscii(name);
    bool result = false;
    for (const auto& process : processes.snapshot()) {
        if (platform::upperAscii(fileNamePart(process.exeFile)) == wanted ||
            platform::upperAscii(process.exeFile) == wanted) {
            result = processes.terminate(process.pid, 0);
        }
    }
    return result;
}

}  // namespace tillsetup
