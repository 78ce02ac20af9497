#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tillsetup::platform {

struct ProgramRequest {
    std::string file;        // program file (Windows path or a name found as Windows finds it)
    std::string parameters;  // one parameter text, split by the Windows rules
    std::string directory;   // working folder; empty for the caller's
};

struct RunOutcome {
    bool started = false;   // false: the program could not be started
    bool finished = false;  // false: the wait was given up while it still ran
    int exitCode = -1;      // valid when finished
};

// Asked between two polls; returns false when the caller gives up waiting
// (the application is terminating).
using KeepWaiting = std::function<bool()>;

// A program built into the OS layer (as "sc" is part of Windows); gets the split arguments.
using BuiltinProgram = std::function<int(const std::vector<std::string>& arguments)>;

class Processes {
public:
    virtual ~Processes() = default;

    // Starts the program and waits until it ends or keepWaiting says stop.
    virtual RunOutcome runAndWait(const ProgramRequest& request,
                                  const KeepWaiting& keepWaiting) = 0;

    // Makes `name` (matched without regard to case, with or without ".exe") a built-in program.
    virtual void registerBuiltin(const std::string& name, BuiltinProgram program) = 0;
};

}  // namespace tillsetup::platform
