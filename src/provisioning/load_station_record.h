#pragma once

#include <stdexcept>
#include <string>

#include "provisioning/customer_database.h"
#include "provisioning/records.h"
#include "provisioning/station_key.h"

namespace tillsetup {

// A column of the found station's row is missing or cannot be read; what() is the error's text.
class UnreadableStationRecord : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Loads the station record from the station lookup of `key`. False when no station has the key; a
// missing or unreadable column throws UnreadableStationRecord, with the fields set before it
// keeping their new values. Errors of the lookup itself are not caught.
bool loadStationRecord(CustomerDatabase& customers, StationRecord& station, const StationKey& key);

}  // namespace tillsetup
