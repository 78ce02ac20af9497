#include "platform/posix/posix_processes.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/command_line.h"
#include "platform/errors.h"
#include "platform/text_case.h"
#include "platform/text_split.h"

extern char** environ;  // NOLINT: POSIX interface

namespace tillsetup::platform::posix {
namespace {

// Between two polls of a running program; short enough to keep the window responsive.
constexpr auto kPollInterval = std::chrono::milliseconds(15);

std::string baseName(const std::string& file) {
    const auto slash = file.find_last_of("\\/");
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

std::string withoutExe(const std::string& name) {
    if (name.size() > 4 && equalsNoCase(name.substr(name.size() - 4), ".exe")) {
        return name.substr(0, name.size() - 4);
    }
    return name;
}

bool isRegularFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// "#!/bin/sh -e" → {"/bin/sh", "-e"}; empty when the file is no script.
std::vector<std::string> shebang(const std::filesystem::path& program) {
    std::ifstream in(program, std::ios::binary);
    std::string first;
    std::getline(in, first);
    if (first.rfind("#!", 0) != 0) {
        return {};
    }
    return splitTokens(std::string_view(first).substr(2), " \t\r");
}

}  // namespace

void PosixProcesses::registerBuiltin(const std::string& name, BuiltinProgram program) {
    builtins_[foldCase(withoutExe(name))] = std::move(program);
}

const BuiltinProgram* PosixProcesses::findBuiltin(const std::string& file) const {
    const auto it = builtins_.find(foldCase(withoutExe(baseName(file))));
    if (it == builtins_.end()) {
        return nullptr;
    }
    // A real file of that name in the image wins over the built-in one.
    if (file.find_first_of("\\/:") != std::string::npos) {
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

RunOutcome PosixProcesses::runAndWait(const ProgramRequest& request,
                                      const KeepWaiting& keepWaiting) {
    const auto arguments = splitWindowsCommandLine(request.parameters);
    if (const BuiltinProgram* builtin = findBuiltin(request.file)) {
        const int code = (*builtin)(arguments);
        return {true, true, code};
    }

    std::filesystem::path workDir;
    if (!request.directory.empty()) {
        try {
            workDir = image_.toHost(request.directory);
        } catch (const PathError&) {
            return {};
        }
        std::error_code ec;
        if (!std::filesystem::is_directory(workDir, ec)) {
            return {};
        }
    }
    const auto program = resolveProgram(request.file, workDir);
    if (!program) {
        return {};
    }

    std::vector<std::string> argv;
    if (::access(program->c_str(), X_OK) != 0) {
        // Windows needs no run bit: a script runs through its interpreter, a binary gets the bit.
        auto interpreter = shebang(*program);
        if (!interpreter.empty()) {
            argv = std::move(interpreter);
        } else {
            std::error_code ec;
            std::filesystem::permissions(*program, std::filesystem::perms::owner_exec,
                                         std::filesystem::perm_options::add, ec);
        }
    }
    argv.push_back(program->string());
    for (const auto& argument : arguments) {
        argv.push_back(mapArgument(argument));
    }

    std::vector<std::string> env;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        if (std::string_view(*e).rfind("TILLSETUP_IMAGE=", 0) != 0) {
            env.emplace_back(*e);
        }
    }
    env.push_back("TILLSETUP_IMAGE=" + image_.root().string());

    std::vector<char*> argvPtr;
    for (auto& a : argv) {
        argvPtr.push_back(a.data());
    }
    argvPtr.push_back(nullptr);
    std::vector<char*> envPtr;
    for (auto& e : env) {
        envPtr.push_back(e.data());
    }
    envPtr.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!workDir.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    }
    pid_t pid = 0;
    const int rc =
        ::posix_spawn(&pid, argvPtr[0], &actions, nullptr, argvPtr.data(), envPtr.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        return {};
    }

    for (;;) {
        const bool keep = !keepWaiting || keepWaiting();
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return {true, true, code};
        }
        if (done < 0 && errno != EINTR) {
            return {true, true, -1};
        }
        if (!keep) {
            return {true, false, -1};
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

}  // namespace tillsetup::platform::posix
