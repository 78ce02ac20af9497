#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tillsetup::platform {

// Splits a parameter text into arguments by the rules of CommandLineToArgvW
// (blanks separate, quotes group, backslashes escape only before a quote).
[[nodiscard]] std::vector<std::string> splitWindowsCommandLine(std::string_view text);

// The offset in `argument` where a Windows drive path ("C:\...") starts: at the start, after a
// quote or "=", or after a switch such as "-o" or "/DIR=". npos when there is none.
[[nodiscard]] std::size_t findDrivePath(std::string_view argument);

}  // namespace tillsetup::platform
