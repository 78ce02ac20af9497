/*
 * Trims the typed key, then upper-cases what remains: " ab12 " becomes "AB12".
 */
#include "provisioning/station_key.h"

#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace tillsetup {

std::string normalStationKey(const std::string& typed) {
    return platform::upperAscii(platform::trimBlanks(typed));
}

}  // namespace tillsetup
