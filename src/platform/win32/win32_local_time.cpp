/*
 * Converts a time stamp to local calendar time, using the machine's time zone.
 */
#include "platform/local_time.h"

namespace tillsetup::platform {

std::tm localTime(std::time_t seconds) {
    std::tm local{};
    localtime_s(&local, &seconds);
    return local;
}

}  // namespace tillsetup::platform
