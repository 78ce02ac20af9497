#pragma once

#include <string>

namespace tillsetup {

// `text` as the inside of a double-quoted argument that the Windows rules (CommandLineToArgvW)
// read back unchanged: quotes escaped, backslashes before a quote or the closing quote doubled.
[[nodiscard]] std::string quotedArgumentBody(const std::string& text);

// `text` as one argument: unchanged when it has no blank, tab or quote, else quoted.
[[nodiscard]] std::string windowsArgument(const std::string& text);

}  // namespace tillsetup
