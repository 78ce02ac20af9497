#pragma once

#include "db/value.h"

namespace tillsetup {

// Customers that moved on or after this moment (180 days before now) count as recent: they are
// copied to the station, and the client counter is read among them.
[[nodiscard]] db::DateTime recentlyMovedSince();

// The date and time `days` days before `moment`.
[[nodiscard]] db::DateTime daysBefore(const db::DateTime& moment, int days);

}  // namespace tillsetup
