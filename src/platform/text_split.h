#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tillsetup::platform {

// The non-empty pieces of `text` between any of the `separators`.
[[nodiscard]] std::vector<std::string> splitTokens(std::string_view text,
                                                   std::string_view separators);

// The non-empty lines of `text`, each without its "\n" or "\r\n".
[[nodiscard]] std::vector<std::string> splitLines(std::string_view text);

// The part of `text` before / after the first `delimiter` (found with regard to case), without
// blanks at either end. Without the delimiter both give the whole text, without its blanks.
[[nodiscard]] std::string beforeFirst(std::string_view text, std::string_view delimiter);
[[nodiscard]] std::string afterFirst(std::string_view text, std::string_view delimiter);

}  // namespace tillsetup::platform
