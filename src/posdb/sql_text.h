#pragma once

#include <string>
#include <vector>

namespace tillsetup {

// A statement as the program writes it: line by line. The line breaks are part of the text
// that reaches the server.
using SqlLines = std::vector<std::string>;

// The lines joined with CR LF, as a string list gives its text.
[[nodiscard]] std::string joinLines(const SqlLines& lines);

}  // namespace tillsetup
