/*
 * Converts paths through std::u8string, whose character type tells std::filesystem that the bytes
 * are UTF-8 whatever the system's narrow encoding is.
 */
#include <string>

#include "platform/utf8_path.h"

namespace tillsetup::platform {

std::filesystem::path pathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace tillsetup::platform
