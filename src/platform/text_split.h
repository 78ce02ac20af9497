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

}  // namespace tillsetup::platform
