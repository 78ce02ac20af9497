#pragma once

#include <string>
#include <vector>

#include "posconfig/config_file.h"

namespace tillsetup {

// The POS program's default settings, in the order they are written.
[[nodiscard]] std::vector<ConfigEntry> DefaultConfigEntries(const std::string& configFolder);

// Erases the sections Orvalis\Caisse and Orvalis, then writes the defaults. An error while
// erasing reaches the caller (platform::ProfileError); an error during the key writes gives
// false, and the keys written so far stay.
bool WriteDefaultConfig(PosConfigFile& config);

}  // namespace tillsetup
