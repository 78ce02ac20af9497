#pragma once

#include <cstdint>
#include <string>

#include "platform/posix/posix_processes.h"
#include "platform/posix/station_image.h"
#include "platform/services.h"

namespace tillsetup::platform::posix {

// The services of the station image: services.ini, one section per service name with
// DisplayName, State and Start (the command run when the service starts).
class ImageServices final : public Services {
public:
    explicit ImageServices(const StationImage& image) : image_(image) {}

    [[nodiscard]] std::optional<std::uint32_t> queryState(
        const std::string& machine, const std::string& service) const override;
    [[nodiscard]] std::optional<std::vector<ServiceStatus>> enumerate(
        const std::string& machine, std::size_t bufferBytes) const override;

    // Registers (or replaces) a service. Throws std::runtime_error when the file cannot be
    // written.
    void add(const std::string& name, const std::string& displayName, std::uint32_t state,
             const std::string& startCommand);
    // False when there is no such service.
    bool remove(const std::string& name);

    // What "sc start NAME" does: starts the service's Start command and marks the service
    // running when the command succeeds or is still running after a short grace period (then it
    // is left running, detached). keepWaiting runs meanwhile. Returns sc's exit code (0, or the
    // Windows error number).
    int start(const std::string& name, PosixProcesses& processes, const KeepWaiting& keepWaiting);

private:
    [[nodiscard]] bool isThisMachine(const std::string& machine) const;

    const StationImage& image_;
};

// The byte count one service takes in the enumeration buffer of a 32-bit program: the fixed
// record and both names in UTF-16 with their terminating zero.
[[nodiscard]] std::size_t enumerationBytes(const ServiceStatus& service);

// Windows error numbers that sc reports.
inline constexpr int kErrorServiceDoesNotExist = 1060;
inline constexpr int kErrorServiceAlreadyRunning = 1056;
inline constexpr int kErrorServiceRequestTimeout = 1053;

}  // namespace tillsetup::platform::posix
