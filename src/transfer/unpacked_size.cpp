/*
 * Walks the listing line by line, skips everything up to the line of dashes and adds the entry
 * sizes after it. For "Size = 9", the dashes, "Size = 5", "Size = " and "Size = 7" the result is
 * 12.
 */
#include "transfer/unpacked_size.h"

#include <charconv>
#include <limits>

namespace tillsetup {

std::optional<std::uint64_t> listedUnpackedSize(std::string_view listing) {
    constexpr std::string_view kEntries = "----------";
    constexpr std::string_view kSize = "Size = ";
    bool inEntries = false;
    std::uint64_t total = 0;
    while (!listing.empty()) {
        const std::size_t end = listing.find('\n');
        std::string_view line = listing.substr(0, end);
        listing = end == std::string_view::npos ? std::string_view() : listing.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!inEntries) {
            inEntries = line == kEntries;
            continue;
        }
        // The start of the line is compared, so "Packed Size = 5" is not added.
        if (line.substr(0, kSize.size()) != kSize) {
            continue;
        }
        std::uint64_t size = 0;
        const std::string_view digits = line.substr(kSize.size());
        const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
        if (ec == std::errc::result_out_of_range) {
            // from_chars leaves size at 0 on overflow, which would hide a huge entry; the largest
            // value makes the total stay at its maximum.
            size = std::numeric_limits<std::uint64_t>::max();
        } else if (ec != std::errc() || ptr != digits.data() + digits.size()) {
            continue;  // a folder lists an empty size
        }
        // Compared before adding, as an unsigned sum would wrap round to a small number.
        total = size > std::numeric_limits<std::uint64_t>::max() - total
                    ? std::numeric_limits<std::uint64_t>::max()
                    : total + size;
    }
    if (!inEntries) {
        return std::nullopt;
    }
    // An entry part without sizes gives 0, which is not the same as none.
    return total;
}

}  // namespace tillsetup
