/*
 * Starts the real program as a child through env, with its standard output on a pipe and its
 * standard error in a temporary file. The constructor spawns it, readLine blocks on the pipe for
 * one line at a time, and wait drains the pipe, reaps the child and loads the error file. The exit
 * code that wait stores also tells the destructor there is no child left to kill.
 */
#include "unattended_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace tillsetup::testing {

UnattendedProcess::UnattendedProcess(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"/usr/bin/env",    "-u", "DISPLAY",         "-u",
                                  "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", TILLSETUP_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of argv, so they are taken once argv is complete; a
    // later insertion could move the strings.
    std::vector<char*> raw;
    for (auto& argument : argv) {
        raw.push_back(argument.data());
    }
    raw.push_back(nullptr);

    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    char errorFile[] = "/tmp/tillsetup-stderr-XXXXXX";
    const int errorFd = ::mkstemp(errorFile);
    errorFile_ = errorFile;
    posix_spawn_file_actions_adddup2(&actions, errorFd, 2);
    posix_spawn_file_actions_addclose(&actions, errorFd);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const int failed = posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    ::close(errorFd);
    if (failed != 0) {
        ::close(pipeFds[0]);
        throw std::runtime_error("the program could not be started");
    }
    out_ = ::fdopen(pipeFds[0], "r");
}

UnattendedProcess::~UnattendedProcess() {
    if (!code_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (out_ != nullptr) {
        std::fclose(out_);
    }
    std::filesystem::remove(errorFile_);
}

std::optional<std::string> UnattendedProcess::readLine() {
    std::string line;
    // EOF comes once no process holds the write end any more, which is why the constructor closes
    // the parent's own copy.
    for (int c = std::fgetc(out_); c != EOF; c = std::fgetc(out_)) {
        if (c == '\n') {
            lines_.push_back(line);
            return line;
        }
        line += static_cast<char>(c);
    }
    // Output that ends without a newline still counts as a line; the next call then returns
    // nullopt.
    if (!line.empty()) {
        lines_.push_back(line);
        return line;
    }
    return std::nullopt;
}

void UnattendedProcess::signal(int number) const {
    ::kill(pid_, number);
}

int UnattendedProcess::wait() {
    // Drained before waitpid: a child blocked on a full pipe would never exit.
    while (readLine()) {
    }
    if (!code_) {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errorFile_);
        std::stringstream text;
        text << in.rdbuf();
        errors_ = text.str();
    }
    return *code_;
}

std::string UnattendedProcess::output() const {
    std::string text;
    for (const auto& line : lines_) {
        text += line + "\n";
    }
    return text;
}

}  // namespace tillsetup::testing
