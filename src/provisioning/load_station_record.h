#pragma once

#include <string>

#include "core/view.h"
#include "provisioning/customer_database.h"
#include "provisioning/records.h"

namespace tillsetup {

// Loads the station record from the station lookup of the key as typed (see normalStationKey).
// False without a message when no station has the key; a missing or unreadable column shows
// its error and gives false, with the fields set before it keeping their new values.
// Errors of the lookup itself are not caught.
bool loadStationRecord(CustomerDatabase& customers, View& view, StationRecord& station,
                       const std::string& typedKey);

}  // namespace tillsetup
