#include "provisioning/firebird_failure.h"

#include <ibase.h>

#include "db/error.h"
#include "platform/text_case.h"
#include "transfer/helpers.h"

namespace tillsetup {

bool isHostOfThisMachine(const std::string& host) {
    std::string name = Trim(host);
    if (name.size() > 2 && name.front() == '[') {
        name = name.substr(1, name.find(']') - 1);  // "[::1]/3050"
    } else if (name.find(':') == std::string::npos) {
        name = name.substr(0, name.find('/'));
    }
    name = platform::upperAscii(name);
    return name.empty() || name == "LOCALHOST" || name == "::1" || name.rfind("127.", 0) == 0;
}

FirebirdFailure classifyFirebirdFailure(const std::exception& failure,
                                        const db::ClientLibrary& library, const std::string& host) {
    if (!library.loaded()) {
        return FirebirdFailure::ClientMissing;
    }
    const auto* error = dynamic_cast<const db::Error*>(&failure);
    const bool unreachable = error != nullptr && (error->gdsCode() == isc_network_error ||
                                                  error->gdsCode() == isc_unavailable);
    if (!unreachable) {
        return FirebirdFailure::Refused;
    }
    return isHostOfThisMachine(host) ? FirebirdFailure::LocalServerSilent
                                     : FirebirdFailure::ServerUnreachable;
}

}  // namespace tillsetup
