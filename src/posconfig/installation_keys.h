#pragma once

#include <string>

#include "posconfig/config_file.h"
#include "provisioning/records.h"

namespace tillsetup {

// The keys written as the installation goes on, after the defaults and the station's values.

// A file name joined onto a folder of a database location ("host:folder" or a bare folder) with
// the folder's own separator: a slash when the folder is written with slashes alone, else a
// backslash; nothing when the folder already ends with either.
[[nodiscard]] std::string joinServerFolder(const std::string& folder, const std::string& name);

// The local database as the POS program opens it: PPA_POSPATH2 joined with PPA_POSDB.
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
