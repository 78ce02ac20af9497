#include "db/database_host.h"

#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace tillsetup::db {
namespace {

// The host's name or address alone, upper-cased: without blanks, brackets or "/port".
std::string bareHost(const std::string& host) {
    std::string name(platform::trimmed(host));
    if (name.size() > 2 && name.front() == '[') {
        name = name.substr(1, name.find(']') - 1);  // "[::1]/3050"
    } else if (name.find(':') == std::string::npos) {
        name = name.substr(0, name.find('/'));  // an IPv6 address has no port of this form
    }
    return platform::upperAscii(name);
}

}  // namespace

bool isHostOfThisMachine(const std::string& host) {
    const std::string name = bareHost(host);
    const bool loopbackV4 =
        name.rfind("127.", 0) == 0 && name.find_first_not_of("0123456789.") == std::string::npos;
    return name.empty() || name == "LOCALHOST" || name == "::1" || loopbackV4;
}

bool isStationsOwnHost(const std::string& host, const std::string& computerName) {
    const std::string station = bareHost(computerName);
    return isHostOfThisMachine(host) || (!station.empty() && bareHost(host) == station);
}

}  // namespace tillsetup::db
