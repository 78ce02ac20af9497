#pragma once

#include <string>
#include <string_view>

namespace tillsetup::platform::posix {

// The encodings Windows keeps in files, from and to the program's UTF-8 texts.

// To the ANSI code page of a Western European Windows (1252). A character the code page lacks,
// or a byte that is not valid UTF-8, becomes "?", as Windows' conversion does.
[[nodiscard]] std::string utf8ToWin1252(std::string_view utf8);
[[nodiscard]] std::string win1252ToUtf8(std::string_view ansi);

// To UTF-16 little-endian bytes (no terminator) and back; invalid input becomes U+FFFD.
[[nodiscard]] std::string utf8ToUtf16le(std::string_view utf8);
[[nodiscard]] std::string utf16leToUtf8(std::string_view utf16le);

}  // namespace tillsetup::platform::posix
