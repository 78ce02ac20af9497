#pragma once

#include <string>
#include <vector>

#include "posconfig/config_file.h"
#include "posdb/pos_databases.h"

namespace tillsetup {

// A station installed again under a number the shop already used goes on with that number's
// closures: reads the station's last closure from the tickets on the server, makes sure the
// server has a centralisation row for it, and writes the next closure number into the POS
// configuration file (in every case). Opens the databases (`pause` between the tries at the
// local one) and always closes them. Never throws but what `pause` throws.
struct ClosureOutcome {
    // The texts of the server statements that failed, in order; none when all went through.
    std::vector<std::string> failures;
    explicit operator bool() const { return failures.empty(); }
};
ClosureOutcome continueClosureNumbering(PosDatabases& databases, PosConfigFile& config,
                                        int stationNumber, const RetryPause& pause);

}  // namespace tillsetup
