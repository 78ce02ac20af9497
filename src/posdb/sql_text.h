#pragma once

#include <string>
#include <vector>

namespace tillsetup {

// A statement as the program writes it: line by line. The line breaks are part of the text
// that reaches the server.
using SqlLines = std::vector<std::string>;

// The lines joined with CR LF, as a string list gives its text.
[[nodiscard]] std::string joinLines(const SqlLines& lines);

// `text` between two `quote`s, each one inside doubled: a string literal with '\'', a name kept
// exactly as it is spelt with '"'.
[[nodiscard]] std::string sqlQuoted(const std::string& text, char quote);

}  // namespace tillsetup
