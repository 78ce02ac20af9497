#pragma once

#include <string>

#include "posconfig/config_file.h"
#include "provisioning/records.h"

namespace tillsetup {

// The keys written as the installation goes on, after the defaults and the station's values.

// The local database as the POS program opens it: PPA_POSPATH2 with its backslash, PPA_POSDB.
[[nodiscard]] std::string localDatabaseText(const StationRecord& station);

// dbf of Orvalis\Caisse, each time the local database has been opened. Throws
// platform::ProfileError.
void writeLocalDatabase(PosConfigFile& config, const StationRecord& station);
// dbf of Orvalis: the shop server database, each time its connection has been opened. Throws
// platform::ProfileError.
void writeShopDatabase(PosConfigFile& config, const StationRecord& station);
// Poste of Orvalis: the station number, the last thing registerStation does. Throws
// platform::ProfileError.
void writeStationNumber(PosConfigFile& config, int stationNumber);
// NumCloture of Orvalis\Caisse, then of Tillora; false when either write failed.
bool writeClosureNumbers(PosConfigFile& config, int number);

}  // namespace tillsetup
