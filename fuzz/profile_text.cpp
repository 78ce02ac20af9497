// A write into any initialization file (whatever TILLORA.pos holds) with names and values that
// pass the checks adds at most its own section: nothing it is given starts another section.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_names.h"
#include "platform/posix/profile_text.h"
#include "platform/profile.h"

namespace {

// Lines that a reader takes for a section header.
std::size_t headers(const std::string& bytes) {
    std::size_t count = 0;
    std::size_t start = 0;
    while (start <= bytes.size()) {
        const auto end = std::min(bytes.find('\n', start), bytes.size());
        const auto first = bytes.find_first_not_of(" \t", start);
        if (first < end && bytes[first] == '[') {
            ++count;
        }
        start = end + 1;
    }
    return count;
}

}  // namespace

// The input is the file's bytes, the section, the key and the value, separated by NUL bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (parts.size() < 3) {
        const auto nul = input.find('\0', start);
        if (nul == std::string_view::npos) {
            return 0;
        }
        parts.emplace_back(input.substr(start, nul - start));
        start = nul + 1;
    }
    const std::string value(input.substr(start));
    try {
        tillsetup::platform::checkIniSection(parts[1]);
        tillsetup::platform::checkIniKey(parts[2]);
        tillsetup::platform::checkIniValue(parts[2], value);
    } catch (const tillsetup::platform::ProfileError&) {
        return 0;
    }
    tillsetup::platform::posix::ProfileText text(parts[0]);
    const std::size_t before = headers(text.bytes());
    text.setValue(parts[1], parts[2], value);
    if (headers(text.bytes()) > before + 1) {
        std::abort();
    }
    return 0;
}
