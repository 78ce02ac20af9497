#pragma once

#include <string>
#include <string_view>

namespace tillsetup::platform {

// `text` without the `blanks` at either end; empty when it holds nothing else.
[[nodiscard]] std::string_view trimmed(std::string_view text, std::string_view blanks = " \t\r\n");

// `text` without blanks and control characters at either end.
[[nodiscard]] std::string trimBlanks(std::string_view text);

}  // namespace tillsetup::platform
