#pragma once

#include <vector>

#include "posconfig/config_file.h"
#include "provisioning/records.h"

namespace tillsetup {

// The settings that follow from the station record, in the order they are written.
[[nodiscard]] std::vector<ConfigEntry> stationConfigEntries(const StationRecord& station);

// Writes the station's settings; false when a write failed (the keys before it stay).
bool writeStationConfig(const StationRecord& station, PosConfigFile& config);

}  // namespace tillsetup
