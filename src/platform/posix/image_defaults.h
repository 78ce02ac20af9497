#pragma once

namespace tillsetup::platform::posix {

// What a new station image holds unless told otherwise.
inline constexpr const char* kDefaultUserName = "Kassa";
inline constexpr const char* kDefaultComputerName = "TILL01";

}  // namespace tillsetup::platform::posix
