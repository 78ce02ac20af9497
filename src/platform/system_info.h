/*
 * Interface through which the program asks for the computer's processor count and name and the
 * user's name.
 */
#pragma once

#include <string>

namespace tillsetup::platform {

class SystemInfo {
public:
    virtual ~SystemInfo() = default;

    [[nodiscard]] virtual unsigned processorCount() const = 0;
    [[nodiscard]] virtual std::string computerName() const = 0;
    [[nodiscard]] virtual std::string userName() const = 0;
};

}  // namespace tillsetup::platform
