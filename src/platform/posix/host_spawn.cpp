#include "platform/posix/host_spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <thread>

#include "platform/posix/descriptor_io.h"

namespace tillsetup::platform::posix {
namespace {

// Between two polls of a running program; short enough to keep the window responsive.
constexpr auto kPollInterval = std::chrono::milliseconds(15);
constexpr int kPollMilliseconds = static_cast<int>(kPollInterval.count());

// What the go-between reports about the program it started.
enum class Fate : int { NotStarted, Exited, Running };
struct Verdict {
    Fate fate = Fate::NotStarted;
    int exitCode = -1;
};

// Pointers into the plan's strings, as exec wants them (exec does not write through them).
std::vector<char*> pointerArray(const std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (const auto& text : texts) {
        pointers.push_back(const_cast<char*>(text.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

int exitCodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The helpers below run between fork and exec: async-signal-safe calls only, no allocation.

void reap(pid_t pid, int* status) {
    while (::waitpid(pid, status, 0) < 0 && errno == EINTR) {
    }
}

void pause(std::chrono::milliseconds interval) {
    const timespec delay{
        0,
        static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(interval).count())};
    ::nanosleep(&delay, nullptr);
}

// The program itself: detached from our session and streams. An exec failure is reported
// through `errorFd`, which exec closes on success.
[[noreturn]] void execProgram(char* const* argv, char* const* env, const char* workDir, int devNull,
                              int errorFd) {
    ::setsid();
    ::dup2(devNull, STDIN_FILENO);
    ::dup2(devNull, STDOUT_FILENO);
    ::dup2(devNull, STDERR_FILENO);
    // None of the wizard's files, sockets or pipes reach the program (exec closes them).
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // The wizard ignores SIGXFSZ for itself; the program gets the default back.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    ::sigaction(SIGXFSZ, &standard, nullptr);
    if (workDir == nullptr || ::chdir(workDir) == 0) {
        ::execve(argv[0], argv, env);
    }
    const int error = errno;
    writeAll(errorFd, &error, sizeof error);
    ::_exit(127);
}

Verdict watch(pid_t program, std::chrono::milliseconds grace) {
    for (auto waited = std::chrono::milliseconds(0);; waited += kPollInterval) {
        int status = 0;
        const pid_t done = ::waitpid(program, &status, WNOHANG);
        if (done == program) {
            return {Fate::Exited, exitCodeOf(status)};
        }
        if ((done < 0 && errno != EINTR) || waited >= grace) {
            return {Fate::Running, -1};
        }
        pause(kPollInterval);
    }
}

// Starts the program, watches it for `grace`, reports to `verdictFd` and ends, so that the
// program is left to init.
[[noreturn]] void runGoBetween(char* const* argv, char* const* env, const char* workDir,
                               int devNull, int verdictFd, std::chrono::milliseconds grace) {
    Verdict verdict;
    int execPipe[2];
    if (::pipe2(execPipe, O_CLOEXEC) == 0) {
        const pid_t program = ::fork();
        if (program == 0) {
            execProgram(argv, env, workDir, devNull, execPipe[1]);
        }
        ::close(execPipe[1]);
        int error = 0;
        if (program > 0) {
            if (readAll(execPipe[0], &error, sizeof error)) {
                reap(program, nullptr);
            } else {
                verdict = watch(program, grace);
            }
        }
    }
    writeAll(verdictFd, &verdict, sizeof verdict);
    ::_exit(0);
}

// Waits for the go-between's report, running keepWaiting between two polls.
Verdict awaitVerdict(int fd, const KeepWaiting& keepWaiting) {
    bool asking = static_cast<bool>(keepWaiting);
    for (;;) {
        pollfd entry{fd, POLLIN, 0};
        const int ready = ::poll(&entry, 1, kPollMilliseconds);
        if (ready > 0) {
            Verdict verdict;
            return readAll(fd, &verdict, sizeof verdict) ? verdict : Verdict{};
        }
        if (ready < 0 && errno != EINTR) {
            return {};
        }
        if (asking) {
            asking = keepWaiting();
        }
    }
}

// A pipe that already holds the whole input and has no writer left, so the child reads the
// input and then end of file, and no write of ours can block or raise SIGPIPE.
class InputPipe {
public:
    InputPipe() = default;
    InputPipe(const InputPipe&) = delete;
    InputPipe& operator=(const InputPipe&) = delete;
    ~InputPipe() {
        if (readEnd_ >= 0) {
            ::close(readEnd_);
        }
    }

    // False when the text is too long or the pipe cannot be made.
    bool fill(const std::string& text) {
        int ends[2];
        if (text.size() > kMaxProgramInput || ::pipe2(ends, O_CLOEXEC) != 0) {
            return false;
        }
        readEnd_ = ends[0];
        // A pipe holds at least 4096 bytes, so this write never waits.
        const bool written = writeAll(ends[1], text.data(), text.size());
        ::close(ends[1]);
        return written;
    }
    // -1 while not filled.
    [[nodiscard]] int readEnd() const { return readEnd_; }

private:
    int readEnd_ = -1;
};

}  // namespace

std::optional<pid_t> spawnChild(const SpawnPlan& plan) {
    InputPipe input;
    if (plan.input && !input.fill(*plan.input)) {
        return std::nullopt;
    }
    const int output = plan.outputFile.empty()
                           ? -1
                           : ::open(plan.outputFile.c_str(),
                                    O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (!plan.outputFile.empty() && output < 0) {
        return std::nullopt;
    }
    const auto argv = pointerArray(plan.argv);
    const auto env = pointerArray(plan.environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!plan.workDir.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, plan.workDir.c_str());
    }
    if (input.readEnd() >= 0) {
        posix_spawn_file_actions_adddup2(&actions, input.readEnd(), STDIN_FILENO);
    }
    if (output >= 0) {
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    }
    // The child gets its standard streams and nothing else of ours.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (plan.endedWhenAbandoned) {
        // Its own group, so that ending it ends what it started too; a Ctrl+C at the terminal
        // then reaches the wizard alone, which ends the program itself.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), env.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (output >= 0) {
        ::close(output);
    }
    if (rc != 0) {
        return std::nullopt;
    }
    return pid;
}

RunOutcome waitForChild(pid_t pid, const KeepWaiting& keepWaiting, bool endGroup) {
    for (;;) {
        const bool keep = !keepWaiting || keepWaiting();
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            return {true, true, exitCodeOf(status)};
        }
        if (done < 0 && errno != EINTR) {
            return {true, true, -1};
        }
        if (!keep && endGroup) {
            // A killed program goes at once: reaped here, its files are free when this returns.
            ::kill(-pid, SIGKILL);
            reap(pid, nullptr);
            return {true, false, -1};
        }
        if (!keep) {
            // No longer waited for, but still reaped when it ends: it must not stay a zombie.
            std::thread([pid] { reap(pid, nullptr); }).detach();
            return {true, false, -1};
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

RunOutcome spawnDetached(const SpawnPlan& plan, std::chrono::milliseconds grace,
                         const KeepWaiting& keepWaiting) {
    if (plan.argv.empty()) {
        return {};
    }
    // Everything the go-between needs is made before the fork: it must not allocate.
    const auto argv = pointerArray(plan.argv);
    const auto env = pointerArray(plan.environment);
    const char* workDir = plan.workDir.empty() ? nullptr : plan.workDir.c_str();
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0) {
        return {};
    }
    int verdictPipe[2];
    if (::pipe2(verdictPipe, O_CLOEXEC) != 0) {
        ::close(devNull);
        return {};
    }
    const pid_t goBetween = ::fork();
    if (goBetween == 0) {
        ::close(verdictPipe[0]);
        runGoBetween(argv.data(), env.data(), workDir, devNull, verdictPipe[1], grace);
    }
    ::close(verdictPipe[1]);
    ::close(devNull);
    Verdict verdict;
    if (goBetween > 0) {
        verdict = awaitVerdict(verdictPipe[0], keepWaiting);
        reap(goBetween, nullptr);
    }
    ::close(verdictPipe[0]);
    switch (verdict.fate) {
        case Fate::Exited:
            return {true, true, verdict.exitCode};
        case Fate::Running:
            return {true, false, -1};
        case Fate::NotStarted:
            break;
    }
    return {};
}

}  // namespace tillsetup::platform::posix
