/*
 * Starts a program with posix_spawn, feeds it text through a pipe, waits for it and times the
 * whole. The order matters: the write end is closed after the input is written, so that the child
 * sees end of file, and only then does the parent wait. A failed start or exit is thrown only
 * after the pipe is closed and the signal handler is back in place.
 */
#include "common/timed_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

#include "common/stopwatch.h"

extern char** environ;  // NOLINT: POSIX interface

namespace tillsetup::bench {
namespace {

// Spawn's file actions, released however the spawn ends.
struct FileActions {
    posix_spawn_file_actions_t actions{};
    FileActions() { ::posix_spawn_file_actions_init(&actions); }
    ~FileActions() { ::posix_spawn_file_actions_destroy(&actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
};

// Loops because one write to a pipe may take only part of the text.
void writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            return;  // the program closed its input; its exit code tells the rest
        }
        written += static_cast<std::size_t>(n);
    }
}

}  // namespace

double runTimed(const std::vector<std::string>& argv, const std::string& input) {
    // posix_spawn takes pointers to non-const characters, hence the copy; `args` must stay
    // unchanged while `pointers` refers to its strings.
    std::vector<std::string> args(argv);
    std::vector<char*> pointers;
    for (auto& arg : args) {
        pointers.push_back(arg.data());
    }
    pointers.push_back(nullptr);
    int pipeEnds[2];
    // Without close-on-exec the child would inherit the write end too and never see its own input
    // end. The duplicate made on standard input does not carry the flag.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe for " + argv.front());
    }
    FileActions files;
    ::posix_spawn_file_actions_adddup2(&files.actions, pipeEnds[0], STDIN_FILENO);
    ::posix_spawn_file_actions_addopen(&files.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // A program that stops reading its input must not end this one.
    const auto oldPipeHandler = std::signal(SIGPIPE, SIG_IGN);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, pointers.front(), &files.actions, nullptr, pointers.data(), environ);
    ::close(pipeEnds[0]);
    if (spawned == 0) {
        writeAll(pipeEnds[1], input);
    }
    ::close(pipeEnds[1]);
    int status = 0;
    if (spawned == 0) {
        ::waitpid(pid, &status, 0);
    }
    const double seconds = secondsSince(start);
    std::signal(SIGPIPE, oldPipeHandler);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + argv.front());
    }
    // The message shows the raw wait status, not the exit code: on Linux, exit code 2 appears as
    // 512.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(argv.front() + " failed (status " + std::to_string(status) + ")");
    }
    return seconds;
}

}  // namespace tillsetup::bench
