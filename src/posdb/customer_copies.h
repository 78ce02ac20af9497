#pragma once

#include "posdb/table_copier.h"

namespace tillsetup {

// The customers and then their cards; the cards only when the customers were copied.
// False when the count, the customers or the card copy failed (skipped cards do not count).
bool CopyClient(TableCopier& copier);
// The cards once more, when the server has the table CLIENT_CARD.
bool CopyClientCard(TableCopier& copier);

}  // namespace tillsetup
