#pragma once

#include <string>

namespace tillsetup {

// FTP settings: a record copied by value.
struct FtpSettings {
    std::string Host;
    std::string login;
    std::string password;
    std::string transferType;  // carried along; nothing sets or reads it
    bool passive = false;
};

}  // namespace tillsetup
