#pragma once

#include <string_view>

namespace tillsetup::platform {

// Names and values that cannot change the structure of an initialization file. Each throws
// ProfileError for one that would: a line break or NUL anywhere, a "]" in a section name, a key
// that is blank, holds "=" or starts with "[" or ";".
void checkIniSection(std::string_view section);
void checkIniKey(std::string_view key);
void checkIniValue(std::string_view key, std::string_view value);

}  // namespace tillsetup::platform
