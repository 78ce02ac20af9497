#pragma once

#include <string>

namespace tillsetup {

// FTP settings: a record copied by value.
struct FtpSettings {
    std::string host;
    std::string login;
    std::string password;
    bool passive = false;
};

}  // namespace tillsetup
