/*
 * Moves Settings between memory and an INI file. Loading starts from the defaults and overwrites a
 * value only when its entry is accepted; whatever is refused becomes a warning, so the caller
 * always gets a usable Settings object and decides what the warnings mean. Saving writes the same
 * keys back in a form that loading accepts. Plain text settings go through one table shared by
 * both directions, while StationImage, FillConnections and TrustedDigests have their own handling
 * in each.
 */
#include "core/settings.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "platform/ini_file.h"
#include "platform/text_case.h"
#include "platform/text_split.h"
#include "platform/text_trim.h"
#include "platform/user_files.h"
#include "platform/utf8_path.h"

namespace tillsetup {
namespace {

constexpr const char* kSection = "TillSetup";

// Commas, semicolons, spaces and tabs all separate digests. Folding the case here lets isSha256Hex
// and isTrusted work with lower case only.
std::vector<std::string> splitDigests(const std::string& text) {
    std::vector<std::string> digests = platform::splitTokens(text, ",; \t");
    for (auto& digest : digests) {
        digest = platform::foldCase(digest);
    }
    return digests;
}

// Upper-case hex is refused, so the text must be folded first, as splitDigests does.
bool isSha256Hex(const std::string& text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// The length limit comes before std::stoi, so the conversion cannot overflow. " 8 " and "08" both
// give 8; "0", "17", "-1" and "008" give nothing, the last because it has three digits.
std::optional<int> fillConnectionsOf(const std::string& text) {
    const std::string digits(platform::trimmed(text));
    if (digits.empty() || digits.size() > 2 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const int count = std::stoi(digits);
    if (count < 1 || count > kMostFillConnections) {
        return std::nullopt;
    }
    return count;
}

using TextField = std::string Settings::*;
// Pairs each key with a pointer to its member. A plain text setting added here is both loaded and
// saved; one left out would be reported as unknown on load.
const std::vector<std::pair<const char*, TextField>>& textFields() {
    static const std::vector<std::pair<const char*, TextField>> fields{
        {"CustomerMasterPath", &Settings::CustomerMasterPath},
        {"DbAdminPassword", &Settings::DbAdminPassword},
        {"DefaultFtpHost", &Settings::DefaultFtpHost},
        {"DefaultFtpLogin", &Settings::DefaultFtpLogin},
        {"DefaultFtpPassword", &Settings::DefaultFtpPassword},
        {"ArchivePassword", &Settings::ArchivePassword},
        {"SupportPageUrl", &Settings::SupportPageUrl},
    };
    return fields;
}

}  // namespace

// Only the argument is folded, so TrustedDigests must already be in lower case, which loadSettings
// ensures; code that fills the list itself has to do the same. An empty list matches nothing.
bool Settings::isTrusted(const std::string& sha256Hex) const {
    const std::string wanted = platform::foldCase(sha256Hex);
    return std::find(TrustedDigests.begin(), TrustedDigests.end(), wanted) != TrustedDigests.end();
}

std::filesystem::path defaultSettingsFile() {
    return platform::userConfigFolder() / "tillsetup" / "tillsetup.ini";
}

std::filesystem::path defaultStationImage() {
    return platform::userDataFolder() / "tillsetup" / "station";
}

// Goes by the name alone, in any letter case: DbAdminPassword matches, DefaultFtpLogin does not. A
// new secret setting therefore needs "password" in its name to be recognised.
bool isSecretSetting(const std::string& name) {
    return platform::foldCase(name).find("password") != std::string::npos;
}

SettingsLoad loadSettings(const std::filesystem::path& file) {
    SettingsLoad result;
    // Set before the file is read, so that the early return after a failed load still carries the
    // image folder and the file's path.
    result.settings.StationImage = defaultStationImage();
    result.settings.File = file;
    platform::IniFile ini;
    try {
        ini = platform::IniFile::load(file);
    } catch (const std::runtime_error& e) {
        result.warnings.push_back(e.what());
        return result;
    }
    const std::string fileName = platform::utf8Of(file);
    // This only warns; the values are still read and used.
    if (platform::readableByOthers(file)) {
        result.warnings.push_back(fileName +
                                  ": other users may read it, and it holds passwords; "
                                  "make it readable by its owner only (" +
                                  platform::ownerOnlyAdvice(file) + ")");
    }
    const std::string where = fileName + ", line ";
    for (const auto& problem : ini.problems()) {
        result.warnings.push_back(where + std::to_string(problem.line) + ": " + problem.message);
    }
    // Entries in a foreign section are reported one by one and not applied, even when their key is
    // a known one.
    for (const auto& section : ini.sections()) {
        if (!platform::equalsNoCase(section.name, kSection)) {
            for (const auto& entry : section.entries) {
                result.warnings.push_back(where + std::to_string(entry.line) + ": key '" +
                                          entry.key + "' is outside the [" + kSection +
                                          "] section");
            }
            continue;
        }
        for (const auto& entry : section.entries) {
            const std::string line = where + std::to_string(entry.line) + ": ";
            const auto& fields = textFields();
            const auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& known) {
                return platform::equalsNoCase(known.first, entry.key);
            });
            if (field != fields.end()) {
                // The value is taken as it stands, so an empty one replaces the default too. If
                // two entries name the same key, the later one wins.
                result.settings.*(field->second) = entry.value;
            } else if (platform::equalsNoCase(entry.key, "StationImage")) {
                const auto folder = platform::pathFromUtf8(entry.value);
                // A relative folder would depend on the directory the program was started from, so
                // it is refused and the default image folder stays.
                if (!folder.is_absolute()) {
                    result.warnings.push_back(line + "StationImage must be an absolute folder");
                } else {
                    result.settings.StationImage = folder;
                }
            } else if (platform::equalsNoCase(entry.key, "FillConnections")) {
                const auto count = fillConnectionsOf(entry.value);
                if (!count) {
                    result.warnings.push_back(line +
                                              "FillConnections must be a whole number from 1 to " +
                                              std::to_string(kMostFillConnections));
                } else {
                    result.settings.FillConnections = *count;
                }
            } else if (platform::equalsNoCase(entry.key, "TrustedDigests")) {
                // Digests are judged one by one: a bad one is reported and dropped while its
                // neighbours are kept. They are appended, so a second TrustedDigests entry adds to
                // the first.
                for (const auto& digest : splitDigests(entry.value)) {
                    if (isSha256Hex(digest)) {
                        result.settings.TrustedDigests.push_back(digest);
                    } else {
                        result.warnings.push_back(line + "'" + digest +
                                                  "' is not a SHA-256 digest");
                    }
                }
            } else {
                result.warnings.push_back(line + "unknown setting '" + entry.key + "'");
            }
        }
    }
    return result;
}

// Starts from an empty IniFile, not from the one loaded earlier, so only the keys set below are
// handed to save. The target is the file argument; settings.File is not consulted.
void saveSettings(const Settings& settings, const std::filesystem::path& file) {
    platform::IniFile ini;
    for (const auto& [name, field] : textFields()) {
        ini.set(kSection, name, settings.*field);
    }
    // Loading accepts this value again only if it is absolute, so a caller that changes
    // StationImage must keep it so.
    ini.set(kSection, "StationImage", platform::utf8Of(settings.StationImage));
    ini.set(kSection, "FillConnections", std::to_string(settings.FillConnections));
    std::string digests;
    for (const auto& digest : settings.TrustedDigests) {
        // The comma goes before each digest but the first, so two digests a and b become "a,b",
        // which splitDigests takes apart again.
        digests += (digests.empty() ? "" : ",") + digest;
    }
    ini.set(kSection, "TrustedDigests", digests);
    // On a first save the folder may not exist yet, and it has to be there before the file can be
    // written.
    std::filesystem::create_directories(file.parent_path());
    ini.save(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace tillsetup
