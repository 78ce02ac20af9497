/*
 * Answers two Windows command lines on the station image. The adapters registered with the process
 * layer forward the arguments to runSc, which works through the service list, or to runRegsvr32,
 * which records a library in the registry. Results, including failures, come back as Windows-style
 * exit codes.
 */
#include "platform/posix/image_builtins.h"

#include "platform/errors.h"
#include "platform/text_case.h"

namespace tillsetup::platform::posix {
namespace {

// Exit codes of the Windows programs.
constexpr int kScUsage = 1639;          // ERROR_INVALID_COMMAND_LINE
constexpr int kRegsvr32Usage = 1;       // bad arguments
constexpr int kRegsvr32LoadFailed = 3;  // LoadLibrary failed

}  // namespace

int runSc(const std::vector<std::string>& arguments, ImageServices& services,
          PosixProcesses& processes, const KeepWaiting& keepWaiting) {
    if (arguments.size() != 2) {
        return kScUsage;
    }
    if (equalsNoCase(arguments[0], "start")) {
        try {
            return services.start(arguments[1], processes, keepWaiting);
        } catch (const std::runtime_error&) {
            // start() lets errors through, for instance when the services file cannot be written;
            // here they become 1053, the code a failed Start command also gives.
            return kErrorServiceRequestTimeout;
        }
    }
    if (equalsNoCase(arguments[0], "query")) {
        // The empty machine name means this station. Only the presence of a state counts, so a
        // stopped service answers 0 as well.
        return services.queryState({}, arguments[1]) ? 0 : kErrorServiceDoesNotExist;
    }
    return kScUsage;
}

int runRegsvr32(const std::vector<std::string>& arguments, Registry& registry,
                const StationImage& image) {
    bool unregister = false;
    std::string library;
    // Switches may stand anywhere and in either case: "x.dll /S /U" unregisters x.dll, while
    // "a.dll b.dll" is a usage error.
    for (const auto& argument : arguments) {
        if (equalsNoCase(argument, "/s")) {
            continue;
        }
        if (equalsNoCase(argument, "/u")) {
            unregister = true;
        } else if (library.empty()) {
            library = argument;
        } else {
            return kRegsvr32Usage;
        }
    }
    if (library.empty()) {
        return kRegsvr32Usage;
    }
    // A bare name is looked for in the system folder, as LoadLibrary does.
    if (library.find_first_of("\\/:") == std::string::npos) {
        library = "C:\\Windows\\System32\\" + library;
    }
    try {
        std::error_code ec;
        const auto host = image.toHost(library);
        if (!std::filesystem::is_regular_file(host, ec)) {
            return kRegsvr32LoadFailed;
        }
        // The value name is taken from the file that was found, not from the caller's spelling.
        library = image.toWindows(host);
    } catch (const PathError&) {
        return kRegsvr32LoadFailed;
    }
    // Unregistering keeps the value and sets its data to "0"; the library file must exist for that
    // too.
    return registry.writeString(RegistryRoot::LocalMachine, kRegisteredServersKey, library,
                                unregister ? "0" : "1")
               ? 0
               : kRegsvr32LoadFailed;
}

void registerImageBuiltins(PosixProcesses& processes, ImageServices& services, Registry& registry,
                           const StationImage& image) {
    // The adapters hold references, so the services, registry and image must live as long as these
    // programs can be run.
    processes.registerBuiltin(
        "sc", [&services, &processes](const auto& arguments, const KeepWaiting& keepWaiting) {
            return runSc(arguments, services, processes, keepWaiting);
        });
    processes.registerBuiltin("regsvr32",
                              [&registry, &image](const auto& arguments, const KeepWaiting&) {
                                  return runRegsvr32(arguments, registry, image);
                              });
}

}  // namespace tillsetup::platform::posix
