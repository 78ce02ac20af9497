/*
 * Finds host processes by an entry in their environment, reading everything from /proc. Each
 * numeric folder there is filtered by its environment, then by its state, and only then are its
 * executable and arguments read. Processes can end between any two of these reads, so a failed
 * read skips the process or leaves a field empty.
 */
#include "platform/posix/host_process_list.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>

#include "platform/file_io.h"
#include "platform/text_split.h"

namespace tillsetup::platform::posix {
namespace {

// The length is given because a NUL literal alone would be measured as empty.
constexpr std::string_view kNul("\0", 1);

std::filesystem::path procFile(pid_t pid, const char* name) {
    return std::filesystem::path("/proc") / std::to_string(pid) / name;
}

bool parsePid(const std::string& text, pid_t& pid) {
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that is no digit, so "12a" fails on ptr, and it
    // accepts a minus sign, hence the test for pid > 0.
    const auto [ptr, error] = std::from_chars(text.data(), end, pid);
    return error == std::errc() && ptr == end && pid > 0;
}

// The file the process runs; a file replaced since it started still names the process.
std::filesystem::path executableOf(pid_t pid) {
    std::error_code ec;
    // On failure read_symlink sets ec and returns an empty path, which passes through unchanged.
    std::string target = std::filesystem::read_symlink(procFile(pid, "exe"), ec).string();
    constexpr std::string_view kDeleted = " (deleted)";
    if (target.ends_with(kDeleted)) {
        target.resize(target.size() - kDeleted.size());
    }
    return target;
}

}  // namespace

bool isHostProcessAlive(pid_t pid) {
    // "pid (comm) S ...": the name may hold blanks and parentheses, the state follows the last ")".
    const auto stat = readWholeFile(procFile(pid, "stat"));
    if (!stat) {
        return false;
    }
    const auto close = stat->rfind(')');
    // In "7 (a) b) S 1" the last ")" is at 7 and the state at 9; the size test keeps that index
    // inside the text.
    if (close == std::string::npos || close + 2 >= stat->size()) {
        return false;
    }
    const char state = (*stat)[close + 2];
    return state != 'Z' && state != 'X';
}

std::vector<HostProcess> hostProcessesWithEnvironment(std::string_view entry) {
    std::vector<HostProcess> processes;
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator("/proc", ec)) {
        pid_t pid = 0;
        // Names such as "self" are no process ids and are passed over.
        if (!parsePid(item.path().filename().string(), pid) || pid == ::getpid()) {
            continue;
        }
        const auto environment = readWholeFile(procFile(pid, "environ"));
        if (!environment) {
            continue;
        }
        const auto variables = splitTokens(*environment, kNul);
        // The whole variable must match, so "A=1" does not find "A=12".
        if (std::find(variables.begin(), variables.end(), entry) == variables.end() ||
            !isHostProcessAlive(pid)) {
            continue;
        }
        const auto commandLine = readWholeFile(procFile(pid, "cmdline"));
        processes.push_back(
            {pid, executableOf(pid), splitTokens(commandLine.value_or(std::string()), kNul)});
    }
    return processes;
}

}  // namespace tillsetup::platform::posix
