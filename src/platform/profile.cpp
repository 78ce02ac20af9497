#include "platform/profile.h"

#include <string_view>

namespace tillsetup::platform {
namespace {

using namespace std::string_view_literals;

bool breaksLines(std::string_view text) {
    return text.find_first_of("\r\n\0"sv) != std::string_view::npos;
}

std::string_view leftTrimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

void checkSection(const std::string& section) {
    if (breaksLines(section) || section.find(']') != std::string::npos) {
        throw ProfileError("Invalid section name for an initialization file: [" + section + "]");
    }
}

void checkKey(const std::string& key) {
    const std::string_view lead = leftTrimmed(key);
    if (lead.empty() || breaksLines(key) || key.find('=') != std::string::npos ||
        lead.front() == '[' || lead.front() == ';') {
        throw ProfileError("Invalid key name for an initialization file: " + key);
    }
}

void checkValue(const std::string& key, const std::string& value) {
    if (breaksLines(value)) {
        throw ProfileError("The value of " + key +
                           " holds a line break, which an initialization file cannot store");
    }
}

}  // namespace

void Profile::writeString(const std::string& file, const std::string& section,
                          const std::string& key, const std::string& value) {
    checkSection(section);
    checkKey(key);
    checkValue(key, value);
    doWriteString(file, section, key, value);
}

void Profile::eraseSection(const std::string& file, const std::string& section) {
    checkSection(section);
    doEraseSection(file, section);
}

}  // namespace tillsetup::platform
