#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tillsetup::platform {

struct ProgramRequest {
    std::string file;        // program file (Windows path or a name found as Windows finds it)
    std::string parameters;  // one parameter text, split by the Windows rules
    std::string directory;   // working folder; empty for the caller's
    // What the program reads on its standard input, then end of file (runAndWait only; at most
    // kMaxProgramInput bytes). Unset: the program shares the caller's standard input. Text handed
    // over here is seen by no other process, unlike the parameters.
    std::optional<std::string> input{};
    // With `input`: a file (Windows path) made anew, never through a link, that takes what the
    // program writes on its standard output. Empty: the output goes where it goes without it.
    std::string outputFile{};
    // runAndWait only: once keepWaiting says stop, the program is ended (on POSIX with the
    // programs it started) instead of being left to run.
    bool endedWhenAbandoned = false;
};

// The longest input a program is given: enough for a password or an answer, and small enough to
// be written before the program starts, so that no write can wait on it.
inline constexpr std::size_t kMaxProgramInput = 4096;

struct RunOutcome {
    bool started = false;   // false: the program could not be started
    bool finished = false;  // false: the wait was given up while it still ran
    int exitCode = -1;      // valid when finished
};

// Asked between two polls; returns false when the caller gives up waiting
// (the application is terminating).
using KeepWaiting = std::function<bool()>;

struct ProcessEntry {
    std::uint32_t pid = 0;
    std::string exeFile;  // the executable as the snapshot names it: a file name or a full path
};

// A program built into the OS layer (as "sc" is part of Windows); gets the split arguments and
// the caller's keepWaiting, for a built-in that itself waits on something.
using BuiltinProgram =
    std::function<int(const std::vector<std::string>& arguments, const KeepWaiting& keepWaiting)>;

class Processes {
public:
    virtual ~Processes() = default;

    // Starts the program and waits until it ends or keepWaiting says stop (then it is left to
    // run, or ended when the request says so). An input longer than kMaxProgramInput is refused:
    // the program is not started.
    virtual RunOutcome runAndWait(const ProgramRequest& request,
                                  const KeepWaiting& keepWaiting) = 0;

    // The running processes (a toolhelp-style snapshot).
    [[nodiscard]] virtual std::vector<ProcessEntry> snapshot() const = 0;

    // Terminates the process with the exit code; false when it cannot be opened or terminated.
    virtual bool terminate(std::uint32_t pid, std::uint32_t exitCode) = 0;

    // Starts the program as the shell's "open" verb does, hidden, and does not wait for it.
    // False when it could not be started.
    virtual bool shellOpen(const ProgramRequest& request) = 0;

    // Makes `name` (matched without regard to case, with or without ".exe") a built-in program.
    virtual void registerBuiltin(const std::string& name, BuiltinProgram program) = 0;
};

}  // namespace tillsetup::platform
