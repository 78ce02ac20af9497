#pragma once

#include <vector>

#include "posconfig/config_file.h"
#include "provisioning/records.h"

namespace tillsetup {

// The settings that follow from the station record, in the order they are written.
[[nodiscard]] std::vector<ConfigEntry> StationConfigEntries(const StationRecord& station);

// Writes the station's settings; false when a write failed (the keys before it stay).
bool WriteStationConfig(const StationRecord& station, PosConfigFile& config);

}  // namespace tillsetup
