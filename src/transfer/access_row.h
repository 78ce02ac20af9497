#pragma once

#include <string>

namespace tillsetup {

// One FTP account row of the customer database's ACCESS table, every column read as text.
struct AccessRow {
    std::string ACS_NAME;
    std::string ACS_PATH_EXTERN;  // FTP host, "host" or "host:port"
    std::string ACS_LOGIN;
    std::string ACS_PASS;
    std::string ACS_PASSIVE;  // "1": passive mode; anything else: active
};

}  // namespace tillsetup
