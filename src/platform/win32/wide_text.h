#pragma once

#include <string>
#include <string_view>

namespace tillsetup::platform::win32 {

// The program's UTF-8 texts as the W functions take them, and back.
[[nodiscard]] std::wstring widen(std::string_view utf8);
[[nodiscard]] std::string narrow(std::wstring_view utf16);

// The system's message for a Win32 error code, in UTF-8, for error texts.
[[nodiscard]] std::string errorText(unsigned long code);

}  // namespace tillsetup::platform::win32
