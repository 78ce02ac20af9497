/*
 * Keeps the image's service list in an ini file that is reloaded for each operation. Queries and
 * enumeration answer only for this station and turn file errors into an empty result, whereas add,
 * remove and start let them reach the caller. Starting a service runs its command through the
 * process layer and then records the new state.
 */
#include "platform/posix/image_services.h"

#include <charconv>
#include <chrono>
#include <stdexcept>
#include <utility>

#include "platform/ini_file.h"
#include "platform/text_case.h"

namespace tillsetup::platform::posix {
namespace {

// SERVICE_STATUS (seven 32-bit fields) and the two name pointers of a 32-bit program.
constexpr std::size_t kEnumRecordBytes = 7 * 4 + 2 * 4;

// A Start command still running after this is a service that started (a guardian that runs
// until stopped); one that ends within it has reported by its exit code.
constexpr auto kStartGrace = std::chrono::milliseconds(1500);

// Counts the UTF-16 units of UTF-8 text by its lead bytes. A four-byte sequence (lead byte 0xF0 or
// above) needs a surrogate pair and counts as 2; "é" (C3 A9) counts as 1.
std::size_t utf16Units(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0U) == 0x80U) {
            continue;  // continuation byte
        }
        units += byte >= 0xF0U ? 2 : 1;
    }
    return units;
}

std::uint32_t parseState(const std::string& text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    // The whole text must be digits: an empty State, "4x" or "-1" reads as stopped.
    if (text.empty() || std::from_chars(text.data(), end, value).ptr != end) {
        return kServiceStopped;
    }
    return value;
}

// "C:\a b\x.exe" -k → {C:\a b\x.exe, -k}: the program and the rest of the text.
std::pair<std::string, std::string> splitCommand(const std::string& command) {
    std::size_t start = command.find_first_not_of(" \t");
    if (start == std::string::npos) {
        return {};
    }
    std::size_t end = 0;
    std::string program;
    if (command[start] == '"') {
        // Without a closing quote the rest of the text is the program and no parameters remain.
        end = command.find('"', start + 1);
        program = command.substr(start + 1, end == std::string::npos ? end : end - start - 1);
        end = end == std::string::npos ? command.size() : end + 1;
    } else {
        // Unquoted, the first blank ends the program: C:\a b\x.exe gives "C:\a" and "b\x.exe".
        end = command.find_first_of(" \t", start);
        end = end == std::string::npos ? command.size() : end;
        program = command.substr(start, end - start);
    }
    const std::size_t rest = command.find_first_not_of(" \t", end);
    return {program, rest == std::string::npos ? std::string() : command.substr(rest)};
}

}  // namespace

std::size_t enumerationBytes(const ServiceStatus& service) {
    // For the names "Spooler" and "Print" this is 36 + 2 * 8 + 2 * 6 = 64 bytes.
    return kEnumRecordBytes + 2 * (utf16Units(service.name) + 1) +
           2 * (utf16Units(service.displayName) + 1);
}

bool ImageServices::isThisMachine(const std::string& machine) const {
    // If the station has no ComputerName, the fallback is empty and only an empty machine name
    // matches.
    return machine.empty() ||
           equalsNoCase(machine, image_.stationValue("ComputerName", std::string()));
}

std::optional<std::uint32_t> ImageServices::queryState(const std::string& machine,
                                                       const std::string& service) const {
    if (!isThisMachine(machine)) {
        return std::nullopt;
    }
    try {
        const IniFile ini = IniFile::load(image_.servicesFile());
        if (ini.findSection(service) == nullptr) {
            // No value stands for another machine, an unknown service and an unreadable file
            // alike; a service without a State is reported as stopped.
            return std::nullopt;
        }
        return parseState(ini.get(service, "State", std::string()));
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

std::optional<std::vector<ServiceStatus>> ImageServices::enumerate(const std::string& machine,
                                                                   std::size_t bufferBytes) const {
    // Listing needs Administrator to be exactly "1", and a missing setting counts as "0".
    // queryState has no such condition.
    if (!isThisMachine(machine) || image_.stationValue("Administrator", "0") != "1") {
        return std::nullopt;
    }
    try {
        const IniFile ini = IniFile::load(image_.servicesFile());
        std::vector<ServiceStatus> services;
        std::size_t used = 0;
        for (const auto& section : ini.sections()) {
            ServiceStatus status{section.name, ini.get(section.name, "DisplayName", section.name),
                                 parseState(ini.get(section.name, "State", std::string()))};
            used += enumerationBytes(status);
            // Stops at the first service that does not fit, even if a later one would. With 100
            // bytes and two services of 64 each, the total reaches 128 at the second, so one is
            // returned.
            if (used > bufferBytes) {
                break;
            }
            services.push_back(std::move(status));
        }
        return services;
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

void ImageServices::add(const std::string& name, const std::string& displayName,
                        std::uint32_t state, const std::string& startCommand) {
    IniFile ini = IniFile::load(image_.servicesFile());
    // The old section goes first, so no key of an earlier registration survives.
    ini.eraseSection(name);
    ini.set(name, "DisplayName", displayName);
    ini.set(name, "State", std::to_string(state));
    ini.set(name, "Start", startCommand);
    ini.save(image_.servicesFile());
}

bool ImageServices::remove(const std::string& name) {
    IniFile ini = IniFile::load(image_.servicesFile());
    if (std::as_const(ini).findSection(name) == nullptr) {
        return false;
    }
    ini.eraseSection(name);
    ini.save(image_.servicesFile());
    return true;
}

int ImageServices::start(const std::string& name, PosixProcesses& processes,
                         const KeepWaiting& keepWaiting) {
    IniFile ini = IniFile::load(image_.servicesFile());
    if (std::as_const(ini).findSection(name) == nullptr) {
        return kErrorServiceDoesNotExist;
    }
    // Any other state, not just stopped, lets the start go ahead.
    if (parseState(ini.get(name, "State", std::string())) == kServiceRunning) {
        return kErrorServiceAlreadyRunning;
    }
    const auto [program, parameters] = splitCommand(ini.get(name, "Start", std::string()));
    // A service without a Start command has nothing to run and is simply marked running.
    if (!program.empty()) {
        const RunOutcome outcome =
            processes.startDetached({program, parameters, {}}, kStartGrace, keepWaiting);
        // The exit code counts only if the command ended within the grace period. Ending with 0 or
        // still running after 1500 ms is success; ending with 2, or not starting at all, gives
        // 1053.
        if (!outcome.started || (outcome.finished && outcome.exitCode != 0)) {
            return kErrorServiceRequestTimeout;
        }
    }
    // The Start command may have changed the file (a service that registers others).
    ini = IniFile::load(image_.servicesFile());
    // Reached only on success, so a failed start leaves the recorded state alone.
    ini.set(name, "State", std::to_string(kServiceRunning));
    ini.save(image_.servicesFile());
    return 0;
}

}  // namespace tillsetup::platform::posix
