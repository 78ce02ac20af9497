#include "db/database_host.h"

#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace tillsetup::db {

bool isHostOfThisMachine(const std::string& host) {
    std::string name(platform::trimmed(host));
    if (name.size() > 2 && name.front() == '[') {
        name = name.substr(1, name.find(']') - 1);  // "[::1]/3050"
    } else if (name.find(':') == std::string::npos) {
        name = name.substr(0, name.find('/'));  // an IPv6 address has no port of this form
    }
    name = platform::upperAscii(name);
    const bool loopbackV4 =
        name.rfind("127.", 0) == 0 && name.find_first_not_of("0123456789.") == std::string::npos;
    return name.empty() || name == "LOCALHOST" || name == "::1" || loopbackV4;
}

}  // namespace tillsetup::db
