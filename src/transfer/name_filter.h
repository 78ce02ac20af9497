#pragma once

#include <string>

namespace tillsetup {

// Windows wildcard match ('*' any run, '?' one character), without regard to case. A pattern
// ending in ".*" also matches names without an extension, as "*.*" matches every name.
[[nodiscard]] bool matchesFilter(const std::string& pattern, const std::string& name);

}  // namespace tillsetup
