#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tillsetup::platform {

// Service states as the service control manager reports them.
inline constexpr std::uint32_t kServiceStopped = 1;
inline constexpr std::uint32_t kServiceRunning = 4;

struct ServiceStatus {
    std::string name;
    std::string displayName;
    std::uint32_t state = 0;
};

// The service control manager of a machine.
class Services {
public:
    virtual ~Services() = default;

    // The current state of `service` on `machine` (empty: this computer), opened with connect
    // and status-query access only; nullopt when the manager or the service cannot be opened or
    // queried.
    [[nodiscard]] virtual std::optional<std::uint32_t> queryState(
        const std::string& machine, const std::string& service) const = 0;

    // The services of every type and state on `machine`, as far as they fit into one buffer of
    // `bufferBytes` (later ones are not returned). The manager is opened with full access, so
    // this gives nullopt without administrator rights, or when the machine cannot be reached.
    [[nodiscard]] virtual std::optional<std::vector<ServiceStatus>> enumerate(
        const std::string& machine, std::size_t bufferBytes) const = 0;
};

}  // namespace tillsetup::platform
