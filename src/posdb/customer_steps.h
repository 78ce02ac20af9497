#pragma once

#include "db/value.h"
#include "posdb/copy_step.h"

namespace tillsetup {

// The copy steps of the shop's customers, as data for the table copier.

// The customers the till needs (card holders, and active customers that moved since
// `movedSince`), with their account data.
[[nodiscard]] CopyStep ClientStep(const db::DateTime& movedSince);
// The cards, right after the customers: a card the local table rejects is skipped.
[[nodiscard]] CopyStep ClientCardsAfterClientsStep();
// The cards once more, when the server has the table; rows the local table already holds (from
// the step above) are skipped.
[[nodiscard]] CopyStep ClientCardStep();

// Customers that moved on or after this moment (180 days before now) count as recent: they are
// copied to the station, and the client counter is read among them.
[[nodiscard]] db::DateTime recentlyMovedSince();

// The date and time `days` days before `moment`.
[[nodiscard]] db::DateTime daysBefore(const db::DateTime& moment, int days);

}  // namespace tillsetup
