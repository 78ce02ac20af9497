/*
 * Looks up the computer name, the user name and the processor count in the station image on each
 * call, with a fallback for each.
 */
#include "platform/posix/image_system_info.h"

#include <charconv>
#include <thread>

#include "platform/posix/image_defaults.h"

namespace tillsetup::platform::posix {

unsigned ImageSystemInfo::processorCount() const {
    const std::string configured = image_.stationValue("Processors", "");
    unsigned value = 0;
    const auto* end = configured.data() + configured.size();
    // The whole text must be a number: "8" gives 8, while "8 cores", "0" and an overflowing
    // number, which leaves value at 0, go on to the host's count.
    if (!configured.empty() && std::from_chars(configured.data(), end, value).ptr == end &&
        value > 0) {
        return value;
    }
    const unsigned host = std::thread::hardware_concurrency();
    return host == 0 ? 1 : host;
}

std::string ImageSystemInfo::computerName() const {
    return image_.stationValue("ComputerName", kDefaultComputerName);
}

std::string ImageSystemInfo::userName() const {
    return image_.stationValue("UserName", kDefaultUserName);
}

}  // namespace tillsetup::platform::posix
