#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tillsetup::platform {

// The one conversion between the program's UTF-8 texts and file names: on POSIX the bytes as
// they are, on Windows decoded (a plain std::string there would be taken as the ANSI code page).
[[nodiscard]] std::filesystem::path pathFromUtf8(std::string_view utf8);
[[nodiscard]] std::string utf8Of(const std::filesystem::path& path);

}  // namespace tillsetup::platform
