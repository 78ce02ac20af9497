#pragma once

#include <stdexcept>
#include <string>

namespace tillsetup::platform {

// A Windows path the OS layer cannot place (UNC, relative, escaping its drive).
class PathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tillsetup::platform
