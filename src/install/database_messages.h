#pragma once

#include "core/view.h"
#include "posdb/fill_driver.h"
#include "posdb/pos_databases.h"

namespace tillsetup {

// Between two tries at the local database: a message box that says why, the next try once the
// technician closed it.
[[nodiscard]] RetryPause retryAfterMessage(View& view);

// Each failure the fill goes on after, shown at once in a message box of its own text.
[[nodiscard]] FillFailures fillFailuresShown(View& view);

}  // namespace tillsetup
