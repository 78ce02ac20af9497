/*
 * Converts with localtime_r, which fills our struct, not a shared one.
 */
#include "platform/local_time.h"

namespace tillsetup::platform {

std::tm localTime(std::time_t seconds) {
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return local;
}

}  // namespace tillsetup::platform
