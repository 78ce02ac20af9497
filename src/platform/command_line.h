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

// The reverse of the split: `text` as the inside of a double-quoted argument that the split
// reads back unchanged (quotes escaped, backslashes before a quote or the closing quote doubled).
[[nodiscard]] std::string quotedArgumentBody(std::string_view text);

// `text` as one argument: unchanged when it has no blank, tab or quote, else quoted.
[[nodiscard]] std::string windowsArgument(std::string_view text);

}  // namespace tillsetup::platform
