/*
 * Parses a whole trimmed text as an integer with std::from_chars, which ignores the locale, and
 * turns every failure into the caller's fallback.
 */
#include "platform/text_number.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "platform/text_trim.h"

namespace tillsetup::platform {

int intOr(std::string_view text, int fallback) {
    const std::string trimmed = trimBlanks(text);
    if (trimmed.empty()) {
        return fallback;
    }
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    // from_chars takes no plus sign, so it is skipped here; "+-5" must be refused by hand, as the
    // rest would parse as -5.
    if (*begin == '+') {
        ++begin;
        if (begin == end || *begin == '-') {
            return fallback;
        }
    }
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Out-of-range values such as "2147483648" set `ec`; trailing text as in "12x" leaves `ptr`
    // before the end.
    if (ec != std::errc() || ptr != end) {
        return fallback;
    }
    return value;
}

}  // namespace tillsetup::platform
