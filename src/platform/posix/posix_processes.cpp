/*
 * Runs the programs of a station image on the host. A request is first offered to the built-in
 * programs; if none applies, prepare turns it into a spawn plan with host paths, mapped arguments
 * and an environment, and the spawn helpers start that. The plan's environment carries the image
 * root in TILLSETUP_IMAGE, and snapshot and terminate pick processes by the same entry, so both
 * sides must take it from imageVariable. A request that cannot be prepared gives a default
 * RunOutcome.
 */
#include "platform/posix/posix_processes.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include "platform/command_line.h"
#include "platform/errors.h"
#include "platform/posix/image_folders.h"
#include "platform/text_case.h"
#include "platform/text_split.h"

extern char** environ;  // NOLINT: POSIX interface

namespace tillsetup::platform::posix {
namespace {

// How long terminate waits for the killed process to be gone: 2 s at most.
constexpr auto kTerminateWaitInterval = std::chrono::milliseconds(10);
constexpr int kTerminateWaitPolls = 200;

std::string baseName(const std::string& file) {
    // Both separators count, as the name may be a Windows path: "C:\Till\pos.exe" gives "pos.exe".
    const auto slash = file.find_last_of("\\/");
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

std::string withoutExe(const std::string& name) {
    // The size test keeps a name that is just ".exe" from becoming empty.
    if (name.size() > 4 && equalsNoCase(name.substr(name.size() - 4), ".exe")) {
        return name.substr(0, name.size() - 4);
    }
    return name;
}

bool isRegularFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// "#!/bin/sh -e" → {"/bin/sh", "-e"}; empty when the file is no script.
// Only the head of the file is read, as the kernel reads it (a binary may have no line end).
std::vector<std::string> shebang(const std::filesystem::path& program) {
    constexpr std::size_t kHeadBytes = 256;
    std::ifstream in(program, std::ios::binary);
    std::string head(kHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    if (head.rfind("#!", 0) != 0) {
        return {};
    }
    // Without a line end, find gives npos; less 2 that is still a huge count, which substr cuts to
    // the rest of the head.
    const std::string_view line = std::string_view(head).substr(2, head.find('\n') - 2);
    return splitTokens(line, " \t\r");
}

}  // namespace

void PosixProcesses::registerBuiltin(const std::string& name, BuiltinProgram program) {
    // Uses the same folding as findBuiltin, so "Tool.EXE" and "tool" are one entry; a later
    // registration replaces an earlier one.
    builtins_[foldCase(withoutExe(name))] = std::move(program);
}

const BuiltinProgram* PosixProcesses::findBuiltin(const std::string& file) const {
    const auto it = builtins_.find(foldCase(withoutExe(baseName(file))));
    if (it == builtins_.end()) {
        return nullptr;
    }
    // A real file of that name in the image wins over the built-in one.
    if (file.find_first_of("\\/:") != std::string::npos) {
        // Only a name with a separator or a colon is checked against the image; a bare name gets
        // the built-in at once. A path that cannot be mapped gets no built-in either.
        try {
            if (isRegularFile(image_.toHost(file))) {
                return nullptr;
            }
        } catch (const PathError&) {
            return nullptr;
        }
    }
    return &it->second;
}

std::optional<std::filesystem::path> PosixProcesses::resolveProgram(
    const std::string& file, const std::filesystem::path& workDir) const {
    if (file.empty()) {
        return std::nullopt;
    }
    // A name with a path is tried at that one place, with no search and no added ".exe".
    if (file.find_first_of("\\/:") != std::string::npos) {
        try {
            auto host = image_.toHost(file);
            return isRegularFile(host) ? std::optional(host) : std::nullopt;
        } catch (const PathError&) {
            return std::nullopt;
        }
    }
    // A bare name is looked for where Windows looks: the working folder, then the system.
    std::vector<std::filesystem::path> folders;
    if (!workDir.empty()) {
        folders.push_back(workDir);
    }
    folders.push_back(image_.toHost("C:\\Windows\\System32"));
    folders.push_back(image_.toHost("C:\\Windows"));
    for (const auto& folder : folders) {
        // Both spellings are tried in one folder before the next: "tool" is looked for as tool and
        // tool.exe in the working folder, then as both in System32. The first regular file wins.
        for (const std::string& candidate : {file, file + ".exe"}) {
            const auto host = folder / matchComponent(folder, candidate);
            if (isRegularFile(host)) {
                return host;
            }
        }
    }
    return std::nullopt;
}

std::string PosixProcesses::mapArgument(const std::string& argument) const {
    const auto at = findDrivePath(argument);
    if (at == std::string::npos) {
        return argument;
    }
    try {
        // Only the text from the drive path on is mapped, so a switch before it survives: in
        // "/D=C:\Data\" with the path at 3, "/D=" is kept. The closing separator is put back as
        // "/" if the mapping dropped it.
        std::string mapped = image_.toHost(argument.substr(at)).string();
        const char last = argument.back();
        if ((last == '\\' || last == '/') && mapped.back() != '/') {
            mapped.push_back('/');
        }
        return argument.substr(0, at) + mapped;
    } catch (const PathError&) {
        return argument;
    }
}

std::string PosixProcesses::imageVariable() const {
    return "TILLSETUP_IMAGE=" + image_.root().string();
}

std::optional<SpawnPlan> PosixProcesses::prepare(const ProgramRequest& request) const {
    SpawnPlan plan;
    if (!request.directory.empty()) {
        try {
            plan.workDir = image_.toHost(request.directory);
        } catch (const PathError&) {
            return std::nullopt;
        }
        std::error_code ec;
        if (!std::filesystem::is_directory(plan.workDir, ec)) {
            return std::nullopt;
        }
    }
    // Comes after the working folder is settled, because a bare name is looked for there first.
    const auto program = resolveProgram(request.file, plan.workDir);
    if (!program) {
        return std::nullopt;
    }

    if (::access(program->c_str(), X_OK) != 0) {
        // Windows needs no run bit: a script runs through its interpreter, a binary gets the bit.
        auto interpreter = shebang(*program);
        if (!interpreter.empty()) {
            plan.argv = std::move(interpreter);
        } else {
            std::error_code ec;
            std::filesystem::permissions(*program, std::filesystem::perms::owner_exec,
                                         std::filesystem::perm_options::add, ec);
        }
    }
    // The program follows its interpreter's words, if there are any: for "#!/bin/sh -e" argv is
    // "/bin/sh", "-e", the script, then the mapped arguments.
    plan.argv.push_back(program->string());
    for (const auto& argument : splitWindowsCommandLine(request.parameters)) {
        plan.argv.push_back(mapArgument(argument));
    }

    // The station's own temporary folder, as Windows gives a program its user's.
    std::string temp = image_.root().string();
    // If the temporary folder cannot be mapped, temp keeps the image root.
    try {
        temp = image_.toHost(imageTempDir(image_)).string();
    } catch (const PathError&) {
    }
    // Inherited values of the three variables are left out here and set below, so each appears
    // once; with duplicates it would be open which one a program reads.
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        const std::string_view entry(*e);
        if (entry.rfind("TILLSETUP_IMAGE=", 0) != 0 && entry.rfind("TEMP=", 0) != 0 &&
            entry.rfind("TMP=", 0) != 0) {
            plan.environment.emplace_back(entry);
        }
    }
    plan.environment.push_back(imageVariable());
    plan.environment.push_back("TEMP=" + temp);
    plan.environment.push_back("TMP=" + temp);
    plan.input = request.input;
    plan.endedWhenAbandoned = request.endedWhenAbandoned;
    // The output file is taken over only when the request has input as well; a path that cannot be
    // mapped then fails the whole request.
    if (request.input && !request.outputFile.empty()) {
        try {
            plan.outputFile = image_.toHost(request.outputFile);
        } catch (const PathError&) {
            return std::nullopt;
        }
    }
    return plan;
}

std::optional<RunOutcome> PosixProcesses::runBuiltin(const ProgramRequest& request,
                                                     const KeepWaiting& keepWaiting) const {
    const BuiltinProgram* builtin = findBuiltin(request.file);
    if (builtin == nullptr) {
        return std::nullopt;
    }
    // A built-in runs inside this call and in our own process, so its outcome is already started
    // and finished, and startDetached has no use for grace.
    return RunOutcome{true, true,
                      (*builtin)(splitWindowsCommandLine(request.parameters), keepWaiting)};
}

RunOutcome PosixProcesses::runAndWait(const ProgramRequest& request,
                                      const KeepWaiting& keepWaiting) {
    if (auto outcome = runBuiltin(request, keepWaiting)) {
        return *outcome;
    }
    const auto plan = prepare(request);
    if (!plan) {
        return {};
    }
    const auto pid = spawnChild(*plan);
    return pid ? waitForChild(*pid, keepWaiting, plan->endedWhenAbandoned) : RunOutcome{};
}

RunOutcome PosixProcesses::startDetached(const ProgramRequest& request,
                                         std::chrono::milliseconds grace,
                                         const KeepWaiting& keepWaiting) {
    if (auto outcome = runBuiltin(request, keepWaiting)) {
        return *outcome;
    }
    const auto plan = prepare(request);
    return plan ? spawnDetached(*plan, grace, keepWaiting) : RunOutcome{};
}

bool PosixProcesses::shellOpen(const ProgramRequest& request) {
    // Without a grace time, only whether the program started is reported. A built-in still runs to
    // its end first.
    return startDetached(request, std::chrono::milliseconds(0), {}).started;
}

bool PosixProcesses::isInImage(const std::filesystem::path& hostPath) const {
    const std::string windowsPath = image_.toWindows(hostPath);
    // A colon in second place is taken as the mark of a drive path: "C:\Till" passes,
    // "/usr/bin/sh" does not.
    return windowsPath.size() >= 2 && windowsPath[1] == ':';
}

// The file the process was started from: its executable, or the image's script that an
// interpreter runs (the first argument in the image that is a script).
std::filesystem::path PosixProcesses::programFile(const HostProcess& process) const {
    // An executable inside the image is the answer itself; an empty one is passed on as it is.
    if (process.executable.empty() || isInImage(process.executable)) {
        return process.executable;
    }
    // Starts at 1, as entry 0 is the program's own name. The first absolute argument in the image
    // decides: if it is no script, the search ends and the interpreter is reported.
    for (std::size_t i = 1; i < process.commandLine.size(); ++i) {
        const std::filesystem::path argument = process.commandLine[i];
        if (argument.is_absolute() && isInImage(argument)) {
            return shebang(argument).empty() ? process.executable : argument;
        }
    }
    return process.executable;
}

std::vector<ProcessEntry> PosixProcesses::snapshot() const {
    std::vector<ProcessEntry> entries;
    for (const auto& process : hostProcessesWithEnvironment(imageVariable())) {
        entries.push_back(
            {static_cast<std::uint32_t>(process.pid), image_.toWindows(programFile(process))});
    }
    return entries;
}

bool PosixProcesses::terminate(std::uint32_t pid, std::uint32_t exitCode) {
    static_cast<void>(exitCode);  // a signal carries no exit code
    // Looking the pid up among this image's processes means that another host process with that
    // number is refused, not killed.
    const auto processes = hostProcessesWithEnvironment(imageVariable());
    const auto found = std::find_if(processes.begin(), processes.end(), [pid](const auto& p) {
        return static_cast<std::uint32_t>(p.pid) == pid;
    });
    if (found == processes.end() || ::kill(found->pid, SIGKILL) != 0) {
        return false;
    }
    // The kill lands when the process is next scheduled; wait for it, so that a snapshot taken
    // next no longer shows it and its files are free, as after waiting on a Windows handle.
    for (int poll = 0; poll < kTerminateWaitPolls && isHostProcessAlive(found->pid); ++poll) {
        std::this_thread::sleep_for(kTerminateWaitInterval);
    }
    return true;
}

}  // namespace tillsetup::platform::posix
