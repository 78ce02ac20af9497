#pragma once

#include <string>

#include "posconfig/config_file.h"
#include "posdb/pos_databases.h"

namespace tillsetup {

// Registers the station in the shop's `postes` (its row made anew, with the station's key when
// there is one), each statement in its own transaction, a failing one rolled back silently;
// then writes the station number into the POS configuration file. Returns true. A failing
// configuration write throws platform::ProfileError, as every configuration write does.
bool registerStation(PosDatabases& databases, PosConfigFile& config, int stationNumber,
                     const std::string& stationKey);

}  // namespace tillsetup
