#pragma once

#include <string>

namespace tillsetup {

// The station key as the customer database stores it: blanks around it removed and a to z
// upper-cased, whatever the technician typed.
[[nodiscard]] std::string normalStationKey(const std::string& typed);

}  // namespace tillsetup
