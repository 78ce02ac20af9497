#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tillsetup {

// The bytes an archive unpacks to, from 7-Zip's technical listing (`7za l -slt`): the sum of
// its entries' "Size = N" lines (the archive's own lines, before the "----------" line, do not
// count). A sum too large to hold stays at the largest value. None when the listing has no
// entry part, as a listing that failed has none.
[[nodiscard]] std::optional<std::uint64_t> listedUnpackedSize(std::string_view listing);

}  // namespace tillsetup
