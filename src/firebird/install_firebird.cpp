#include "firebird/install_firebird.h"

#include <filesystem>

#include "firebird/detection.h"
#include "firebird/firebird_names.h"
#include "platform/errors.h"
#include "transfer/helpers.h"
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

constexpr const char* kConsoleTargets[] = {
    "C:\\Program Files\\Firebird\\ibconsole.exe",
    "C:\\corvane\\ibconsole.exe",
};

std::filesystem::path hostPath(platform::Platform& os, const std::string& windowsPath) {
    try {
        return os.paths().toHost(windowsPath);
    } catch (const platform::PathError&) {
        return {};
    }
}

void runUninstaller(FirebirdRuntime& rt, const std::string& folder) {
    if (rt.os.paths().isFile(folder + kUninstaller)) {
        RunAndWait(rt.os, rt.view, folder + kUninstaller, "", "");
    }
}

// The console lands in Program Files, where it passes for part of the server: only a trusted
// one is copied there.
void copyConsole(FirebirdRuntime& rt, const std::string& packageFolder) {
    const auto source = hostPath(rt.os, packageFolder + "ibconsole.exe");
    std::error_code ec;
    if (source.empty() || !std::filesystem::is_regular_file(source, ec) ||
        !checkTrusted(rt.os.paths(), rt.settings, rt.view, packageFolder + "ibconsole.exe")) {
        return;
    }
    for (const char* target : kConsoleTargets) {
        const auto host = hostPath(rt.os, target);
        if (!host.empty() &&
            std::filesystem::copy_file(source, host,
                                       std::filesystem::copy_options::overwrite_existing, ec)) {
            return;
        }
    }
}

}  // namespace

bool InstallFirebird(FirebirdRuntime& rt, const std::string& packageFolder,
                     const std::string& oldRoot) {
    const std::string P = AddBackslash(packageFolder);
    bool result = true;
    if (!rt.os.paths().isFolder(P)) {
        result = false;
    } else {
        if (!oldRoot.empty()) {
            runUninstaller(rt, oldRoot);
            rt.pause(kSettleTime);
        }
        if (ServiceExists(rt.os, kGuardianDisplayName)) {
            for (const char* folder : kOlderInstallations) {
                if (rt.os.paths().isFolder(folder)) {
                    runUninstaller(rt, folder);
                    break;
                }
            }
            rt.pause(kSettleTime);
        }
        if (!ServiceExists(rt.os, kGuardianDisplayName) &&
            checkTrusted(rt.os.paths(), rt.settings, rt.view, P + "setup.exe")) {
            RunAndWait(rt.os, rt.view, P + "setup.exe",
                       GetProcessorCount(rt.os) == 1 ? kSuperServerSetupParameters
                                                     : kClassicSetupParameters,
                       "");
        }
        copyConsole(rt, P);
    }
    if (!FBGuardianRunning(rt.os)) {
        RunAndWait(rt.os, rt.view, "sc", std::string("start ") + kGuardianServiceName, "");
        rt.pause(kSettleTime);
    }
    return result;
}

}  // namespace tillsetup
