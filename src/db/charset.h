#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tillsetup::db {

// The connection character set is WIN1252 while the program's texts are UTF-8: every text
// crossing the layer is converted here. A character WIN1252 cannot hold becomes "?"; an invalid
// UTF-8 byte is taken as the WIN1252 character of that byte.
[[nodiscard]] std::string utf8ToWin1252(std::string_view utf8);
// The same into `out`, written only when the result fits `capacity` bytes; returns the
// result's length either way.
std::size_t utf8ToWin1252(std::string_view utf8, char* out, std::size_t capacity);
[[nodiscard]] std::string win1252ToUtf8(std::string_view win1252);

}  // namespace tillsetup::db
