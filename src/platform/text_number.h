#pragma once

#include <string_view>

namespace tillsetup::platform {

// The text, without blanks at either end, read as a 32-bit integer (an optional sign, decimal
// digits); `fallback` when empty or not a valid integer.
[[nodiscard]] int intOr(std::string_view text, int fallback);

}  // namespace tillsetup::platform
