#pragma once

#include <string>
#include <vector>

#include "posconfig/config_file.h"

namespace tillsetup {

// The POS program's default settings, in the order they are written.
[[nodiscard]] std::vector<ConfigEntry> defaultConfigEntries(const std::string& configFolder);

// Erases the sections Orvalis\Caisse and Orvalis, then writes the defaults, all as one
// replacement of the file. A file that cannot be written reaches the caller as
// platform::ProfileError naming the file and the reason, and stays as it was; a name or value
// the file cannot hold gives false before the file is touched.
bool writeDefaultConfig(PosConfigFile& config);

}  // namespace tillsetup
