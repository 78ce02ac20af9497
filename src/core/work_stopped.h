#pragma once

#include "core/work_progress.h"

namespace tillsetup {

// The running work was stopped: a confirmed Cancel, the close box, SIGTERM or SIGINT. A stop is
// no failure, so this derives from no std::exception: the handlers that turn an error into a
// step's failure let it pass, up to the installation's loop or the wizard's action, which end
// quietly on it.
class WorkStopped {};

// Lets the window process its pending messages; throws WorkStopped once the work is to stop.
inline void processMessagesOrStop(WorkProgress& work) {
    if (!work.processMessages()) {
        throw WorkStopped{};
    }
}

}  // namespace tillsetup
