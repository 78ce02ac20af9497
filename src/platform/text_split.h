#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tillsetup::platform {

// The non-empty pieces of `text` between any of the `separators`.
[[nodiscard]] std::vector<std::string> splitTokens(std::string_view text,
                                                   std::string_view separators);

}  // namespace tillsetup::platform
