#pragma once

#include <string>
#include <string_view>

namespace tillsetup {

// `text` as part of one line of a log or of the text progress: a line break, tab or other control
// character becomes "\n", "\r", "\t" or "\xHH", so that no value can start a line of its own.
[[nodiscard]] std::string oneLine(std::string_view text);

}  // namespace tillsetup
