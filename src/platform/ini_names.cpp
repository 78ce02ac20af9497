/*
 * Checks text before it goes into an initialization file: each function returns quietly when the
 * text fits and throws ProfileError otherwise, keeping no state between calls.
 */
#include "platform/ini_names.h"

#include <string>

#include "platform/file_names.h"
#include "platform/profile.h"

namespace tillsetup::platform {
namespace {

using namespace std::string_view_literals;

bool breaksLines(std::string_view text) {
    // The sv suffix keeps the NUL in the set; as a plain C string the set would end before it.
    return text.find_first_of("\r\n\0"sv) != std::string_view::npos;
}

std::string_view leftTrimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

}  // namespace

void checkIniSection(std::string_view section) {
    if (breaksLines(section) || section.find(']') != std::string_view::npos) {
        throw ProfileError("Invalid section name for an initialization file: [" +
                           printableName(section) + "]");
    }
}

void checkIniKey(std::string_view key) {
    const std::string_view lead = leftTrimmed(key);
    // The blank test comes first because front() needs a non-empty view. Leading blanks are
    // skipped, so "  ;a" is refused just like ";a".
    if (lead.empty() || breaksLines(key) || key.find('=') != std::string_view::npos ||
        lead.front() == '[' || lead.front() == ';') {
        throw ProfileError("Invalid key name for an initialization file: " + printableName(key));
    }
}

void checkIniValue(std::string_view key, std::string_view value) {
    // An empty value passes.
    if (breaksLines(value)) {
        throw ProfileError("The value of " + printableName(key) +
                           " holds a line break, which an initialization file cannot store");
    }
}

}  // namespace tillsetup::platform
