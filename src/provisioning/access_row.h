#pragma once

#include <string>

#include "provisioning/ftp_settings.h"

namespace tillsetup {

// One FTP account row of the customer database's ACCESS table, every column read as text.
struct AccessRow {
    std::string ACS_NAME;
    std::string ACS_PATH_EXTERN;  // FTP host, "host" or "host:port"
    std::string ACS_LOGIN;
    std::string ACS_PASS;
    std::string ACS_PASSIVE;  // "1": passive mode; anything else: active
};

// ACS_PASSIVE read as an integer equals 1.
[[nodiscard]] bool isPassiveRow(const AccessRow& row);

// The row's host, login, password and passive flag taken into `account`.
void takeAccessRow(FtpSettings& account, const AccessRow& row);

}  // namespace tillsetup
