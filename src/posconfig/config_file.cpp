/*
 * Turns settings into their stored text and writes them through a platform Profile to one file,
 * whose name is fixed at construction. writeEntries goes entry by entry through writeValue, while
 * applyEdits hands over its whole list in one call.
 */
#include "posconfig/config_file.h"

#include <array>
#include <charconv>

namespace tillsetup {

std::string boolText(bool value) {
    return value ? "1" : "0";
}

std::string intText(int value) {
    return std::to_string(value);
}

std::string realText(double value) {
    std::array<char, 32> buffer{};
    // to_chars writes no terminating zero, so the text ends at result.ptr; 32 characters hold the
    // shortest form of any double.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

PosConfigFile::PosConfigFile(platform::Profile& profile, const std::string& configFolder)
    : profile_(profile), configFolder_(configFolder), fileName_(configFolder + kConfigFileName) {}

void PosConfigFile::writeValue(const std::string& section, const std::string& key,
                               const std::string& value) {
    profile_.writeString(fileName_, section, key, value);
}

void PosConfigFile::eraseSection(const std::string& section) {
    profile_.eraseSection(fileName_, section);
}

void PosConfigFile::applyEdits(const std::vector<platform::ProfileEdit>& edits) {
    profile_.apply(fileName_, edits);
}

bool PosConfigFile::writeEntries(const std::vector<ConfigEntry>& entries) {
    // Cleared first, so a success leaves no older reason behind.
    lastError_.clear();
    try {
        for (const auto& entry : entries) {
            writeValue(entry.section, entry.key, entry.value);
        }
    } catch (const platform::ProfileError& e) {
        lastError_ = e.what();
        return false;
    }
    return true;
}

}  // namespace tillsetup
