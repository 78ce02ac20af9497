#pragma once

#include <string>

namespace tillsetup {

// FTP settings: a record copied by value.
struct TfTP {
    std::string Host;
    std::string login;
    std::string passwd;
    std::string typeFtp;  // carried along; nothing sets or reads it
    bool passive = false;
};

}  // namespace tillsetup
