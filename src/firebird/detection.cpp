/*
 * Answers what the installation needs to know about the station: where the Firebird server lies,
 * whether its services are registered or running, and how many processors there are. Everything is
 * read through the platform object and nothing is changed. Failed queries turn into an empty,
 * zero, false or default result, so callers cannot tell them from a plain "no".
 */
#include "firebird/detection.h"

#include <filesystem>
#include <limits>

#include "firebird/firebird_names.h"
#include "platform/errors.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace tillsetup {
namespace {

// The folders a Firebird server is installed into when the registry does not tell; the last
// one is where the wizard installs it.
constexpr const char* kFallbackRoots[] = {
    "C:\\Program Files\\Firebird\\Firebird_2_5\\",
    "C:\\Program Files (x86)\\Firebird\\Firebird_2_5\\",
    "C:\\Program Files\\Firebird\\Firebird_3_0\\",
    "C:\\Program Files\\Firebird\\Firebird_1_5\\",
    "C:\\Program Files\\Firebird\\Firebird\\",
    "C:\\Program Files\\Firebird\\",
};

// The size of the one enumeration buffer: services beyond it are not seen.
constexpr std::size_t kEnumerationBufferBytes = 147492;

std::string registeredRoot(platform::Platform& os, const char* key) {
    const auto value =
        os.registry().readString(platform::RegistryRoot::LocalMachine, key, kFirebirdInstanceValue);
    const std::string root = value ? platform::trimBlanks(*value) : std::string();
    // The two parts are joined as they are: "C:\FB\" leads to "C:\FB\bin\fbclient.dll", but
    // "C:\FB" to "C:\FBbin\fbclient.dll", and the entry is passed over.
    if (!root.empty() && os.paths().isFile(root + kFirebirdClientLibrary)) {
        return root;
    }
    return {};
}

}  // namespace

std::string firebirdRootFolder(platform::Platform& os) {
    // The plain key wins over the WOW6432Node one, where 32-bit programs register on 64-bit
    // Windows.
    for (const char* key : {kFirebirdInstancesKey, kFirebirdInstancesKeyWow64}) {
        if (std::string root = registeredRoot(os, key); !root.empty()) {
            return root;
        }
    }
    for (const char* root : kFallbackRoots) {
        if (os.paths().isFolder(std::string(root) + "bin")) {
            return root;
        }
    }
    return {};
}

std::uint32_t serviceState(platform::Platform& os, const std::string& machine,
                           const std::string& service) {
    return os.services().queryState(machine, service).value_or(0);
}

// A guardian that is still starting, or whose state cannot be read, counts as not running.
bool guardianRunning(platform::Platform& os) {
    return serviceState(os, {}, kGuardianServiceName) == platform::kServiceRunning;
}

bool serviceRegistered(platform::Platform& os, const std::string& displayName) {
    std::string computer = os.systemInfo().computerName();
    constexpr std::size_t kMaxComputerName = 256;
    // An overlong name is replaced by an empty one, and the enumeration is asked with that.
    if (computer.size() > kMaxComputerName) {
        computer.clear();
    }
    const auto services = os.services().enumerate(computer, kEnumerationBufferBytes);
    if (!services) {
        return false;
    }
    for (const auto& service : *services) {
        // The comparison is with the display name shown to users, not the service name that
        // serviceState() takes.
        if (platform::equalsNoCase(service.displayName, displayName)) {
            return true;
        }
    }
    return false;
}

std::int32_t processorCount(platform::Platform& os) {
    const unsigned count = os.systemInfo().processorCount();
    // A count beyond the signed range would turn negative in the cast, so it is treated like an
    // unknown one.
    if (count == 0 || count > static_cast<unsigned>(std::numeric_limits<std::int32_t>::max())) {
        return 1;
    }
    return static_cast<std::int32_t>(count);
}

}  // namespace tillsetup
