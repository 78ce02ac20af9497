/*
 * Supplies the ordinary Pause, which blocks the calling thread meanwhile.
 */
#include "firebird/pause.h"

#include <thread>

namespace tillsetup {

Pause sleepingPause() {
    return [](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); };
}

}  // namespace tillsetup
