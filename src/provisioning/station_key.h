#pragma once

#include <string>

namespace tillsetup {

// The station key as the customer database stores it: blanks around it removed and a to z
// upper-cased, whatever the technician typed.
[[nodiscard]] std::string normalStationKey(const std::string& typed);

// A station key made once from what was typed, so that the lookup and the messages about it use
// the same text.
class StationKey {
public:
    explicit StationKey(const std::string& typed) : text_(normalStationKey(typed)) {}
    [[nodiscard]] const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace tillsetup
