#pragma once

#include <string>

#include "platform/platform.h"
#include "provisioning/records.h"

namespace tillsetup {

// The current user's application-data folder from the registry's shell folders; empty when
// the key or the value is absent.
[[nodiscard]] std::string appDataFolder(platform::Platform& os);

// The work folder that receives every download: the temporary folder + "tillsetup\".
[[nodiscard]] std::string workFolderPath(platform::Platform& os);

// Creates the work folder with its parents when it does not exist. False when it cannot be
// created, or would be reached through a link.
bool makeWorkFolder(const std::string& workFolder, platform::Platform& os);

// The folder of the POS configuration file: the station record's POS folder, as stored.
[[nodiscard]] std::string configFolderOf(const StationRecord& station);

}  // namespace tillsetup
