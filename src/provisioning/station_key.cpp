#include "provisioning/station_key.h"

#include "platform/text_case.h"
#include "transfer/helpers.h"

namespace tillsetup {

std::string normalStationKey(const std::string& typed) {
    return platform::upperAscii(trimBlanks(typed));
}

}  // namespace tillsetup
