/*
 * Replaces a station's Firebird server with the one from a package folder. Uninstallers run first,
 * then the setup program if the guardian service is gone, then the console is copied and the
 * guardian started if needed. The steps share a FirebirdRuntime, and their order matters: whether
 * the service is still registered after the uninstallers decides if setup runs.
 */
#include "firebird/install_firebird.h"

#include <filesystem>

#include "core/run_waiting.h"
#include "firebird/detection.h"
#include "firebird/firebird_names.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "transfer/trusted_program.h"

namespace tillsetup {
namespace {

using namespace std::chrono_literals;

constexpr auto kSettleTime = 500ms;
constexpr const char* kUninstaller = "unins000.exe";

// Older installations whose uninstaller runs while the guardian service is registered: the
// first existing folder is the one.
constexpr const char* kOlderInstallations[] = {
    "C:\\Program Files\\Firebird\\",
    "C:\\Program Files (x86)\\Firebird\\",
    "C:\\Program Files\\Firebird_1_5\\",
    "C:\\Program Files (x86)\\Firebird_1_5\\",
    "C:\\Program Files\\Firebird\\Firebird_1_5\\",
    "C:\\Program Files (x86)\\Firebird\\Firebird_1_5\\",
    "C:\\Program Files\\Firebird\\Firebird_2_1\\",
    "C:\\Program Files (x86)\\Firebird\\Firebird_2_1\\",
};

// Tried in this order; the first copy that succeeds ends the search.
constexpr const char* kConsoleTargets[] = {
    "C:\\Program Files\\Firebird\\ibconsole.exe",
    "C:\\corvane\\ibconsole.exe",
};

// A path that cannot be mapped becomes an empty one, which the callers test for, so it does not
// break off the installation.
std::filesystem::path hostPath(platform::Platform& os, const std::string& windowsPath) {
    try {
        return os.paths().toHost(windowsPath);
    } catch (const platform::PathError&) {
        return {};
    }
}

// The folder must end with a backslash, as the file name is appended directly. Without an
// uninstaller in it nothing happens.
void runUninstaller(FirebirdRuntime& runtime, const std::string& folder) {
    if (runtime.os.paths().isFile(folder + kUninstaller)) {
        runWaiting(runtime.os.processes(), runtime.view, folder + kUninstaller, "", "");
    }
}

// The console lands in Program Files, where it passes for part of the server: only a trusted
// one is copied there.
void copyConsole(FirebirdRuntime& runtime, const std::string& packageFolder) {
    const auto source = hostPath(runtime.os, packageFolder + "ibconsole.exe");
    std::error_code ec;
    // The trust check stands last because it shows a message on refusal: a package without a
    // console is passed over silently.
    if (source.empty() || !std::filesystem::is_regular_file(source, ec) ||
        !runtime.trusted(packageFolder + "ibconsole.exe")) {
        return;
    }
    for (const char* target : kConsoleTargets) {
        const auto host = hostPath(runtime.os, target);
        // With the error code given, a failed copy returns false instead of throwing a filesystem
        // error, and the next target is tried.
        if (!host.empty() &&
            std::filesystem::copy_file(source, host,
                                       std::filesystem::copy_options::overwrite_existing, ec)) {
            return;
        }
    }
}

}  // namespace

bool FirebirdRuntime::trusted(const std::string& windowsPath) const {
    const TrustCheck check = checkTrusted(os.paths(), settings, windowsPath);
    tell(check.refusal);
    return check.usable;
}

bool installFirebird(FirebirdRuntime& runtime, const std::string& packageFolder,
                     const std::string& oldRoot) {
    const std::string packageRoot = platform::withFinalBackslash(packageFolder);
    bool result = true;
    // A missing package folder skips the removal as well, so the old server is not uninstalled
    // with nothing to replace it. The guardian check at the end still runs.
    if (!runtime.os.paths().isFolder(packageRoot)) {
        result = false;
    } else {
        if (!oldRoot.empty()) {
            runUninstaller(runtime, oldRoot);
            runtime.pause(kSettleTime);
        }
        if (serviceRegistered(runtime.os, kGuardianDisplayName)) {
            for (const char* folder : kOlderInstallations) {
                if (runtime.os.paths().isFolder(folder)) {
                    runUninstaller(runtime, folder);
                    // The search ends at the first existing folder, even when that one holds no
                    // uninstaller.
                    break;
                }
            }
            runtime.pause(kSettleTime);
        }
        // Asked anew, since the uninstallers may have removed the service meanwhile. If it is
        // still registered, setup is skipped and the result stays true.
        if (!serviceRegistered(runtime.os, kGuardianDisplayName) &&
            runtime.trusted(packageRoot + "setup.exe")) {
            // One processor gets the SuperServer parameters, two or more the Classic ones; an
            // unknown count is reported as 1 and so leads to SuperServer.
            runWaiting(runtime.os.processes(), runtime.view, packageRoot + "setup.exe",
                       processorCount(runtime.os) == 1 ? kSuperServerSetupParameters
                                                       : kClassicSetupParameters,
                       "");
        }
        copyConsole(runtime, packageRoot);
    }
    // Also reached when setup was skipped or refused, so a stopped guardian of an existing
    // installation is started too.
    if (!guardianRunning(runtime.os)) {
        runWaiting(runtime.os.processes(), runtime.view, "sc",
                   std::string("start ") + kGuardianServiceName, "");
        runtime.pause(kSettleTime);
    }
    return result;
}

}  // namespace tillsetup
