/*
 * Runs host programs for the tests, either from an argument list without a shell or as a shell
 * line whose output is collected. It also waits for files that started programs write, and uses
 * that wait to find and kill such a program by its pid file.
 */
#include "support/host_command.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "support/temp_image.h"

extern char** environ;  // NOLINT: POSIX interface

namespace tillsetup::testing {

int runHostCommand(const std::vector<std::string>& argv) {
    std::vector<std::string> copy = argv;
    std::vector<char*> pointers;
    for (auto& a : copy) {
        pointers.push_back(a.data());
    }
    pointers.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the first argument has to be a path to the program.
    if (::posix_spawn(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        // A signal can interrupt the wait while the child still runs; only that case is retried.
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string sourcePath(const std::string& relative) {
    return std::string(TILLSETUP_SOURCE_DIR) + "/" + relative;
}

CommandResult runCommand(const std::string& commandLine) {
    CommandResult result;
    FILE* pipe = ::popen((commandLine + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[512];
    // A line longer than 511 characters arrives in several pieces, which the appending joins
    // again.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.output += buffer;
    }
    const int status = ::pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool waitForFile(const std::filesystem::path& file) {
    // 100 attempts of 50 ms make the 5 seconds.
    for (int attempt = 0; attempt < 100 && !std::filesystem::exists(file); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::filesystem::exists(file);
}

void killProcessFromPidFile(const std::filesystem::path& pidFile) {
    waitForFile(pidFile);
    const std::string text = readFile(pidFile);
    if (!text.empty()) {
        ::kill(static_cast<pid_t>(std::stol(text)), SIGKILL);
    }
}

}  // namespace tillsetup::testing
