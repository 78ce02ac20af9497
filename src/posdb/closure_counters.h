#pragma once

#include "posconfig/config_file.h"
#include "posdb/pos_databases.h"

namespace tillsetup {

// A station installed again under a number the shop already used goes on with that number's
// closures: reads the station's last closure from the tickets on the server, makes sure the
// server has a centralisation row for it, and writes the next closure number into the POS
// configuration file (in every case). Opens the databases and always closes them. False when
// one of the server statements failed (each failure shows its text). Never throws.
bool continueClosureNumbering(PosDatabases& databases, PosConfigFile& config, int stationNumber);

}  // namespace tillsetup
