#pragma once

#include <string>
#include <string_view>

namespace tillsetup::platform {

// Case folding as Windows file and registry names need it: ASCII and the Latin-1 letters of
// UTF-8 text. Other characters compare as they are.
[[nodiscard]] std::string foldCase(std::string_view text);
// The same letters in capitals, as NTFS orders names.
[[nodiscard]] std::string upperCase(std::string_view text);
[[nodiscard]] bool equalsNoCase(std::string_view a, std::string_view b);
[[nodiscard]] bool startsWithNoCase(std::string_view text, std::string_view prefix);

// `text` with the ASCII letters in capitals; every other byte stays as it is.
[[nodiscard]] std::string upperAscii(std::string text);

}  // namespace tillsetup::platform
