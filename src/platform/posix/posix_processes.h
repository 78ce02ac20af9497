#pragma once

#include <chrono>
#include <map>
#include <optional>

#include "platform/posix/host_process_list.h"
#include "platform/posix/host_spawn.h"
#include "platform/posix/station_image.h"
#include "platform/processes.h"

namespace tillsetup::platform::posix {

// Runs host programs that stand for the station's Windows programs (see README). The snapshot
// holds only the processes of this image: those with its TILLSETUP_IMAGE in their environment.
class PosixProcesses final : public Processes {
public:
    explicit PosixProcesses(const StationImage& image) : image_(image) {}

    RunOutcome runAndWait(const ProgramRequest& request, const KeepWaiting& keepWaiting) override;
    [[nodiscard]] std::vector<ProcessEntry> snapshot() const override;
    bool terminate(std::uint32_t pid, std::uint32_t exitCode) override;
    bool shellOpen(const ProgramRequest& request) override;
    void registerBuiltin(const std::string& name, BuiltinProgram program) override;

    // Starts the program detached, as the service manager or the shell starts one (it is not our
    // child and outlives us), and watches it for up to `grace`: finished with its exit code when
    // it ended by then, else started and still running. keepWaiting runs meanwhile.
    RunOutcome startDetached(const ProgramRequest& request, std::chrono::milliseconds grace,
                             const KeepWaiting& keepWaiting);

private:
    [[nodiscard]] const BuiltinProgram* findBuiltin(const std::string& file) const;
    [[nodiscard]] std::optional<RunOutcome> runBuiltin(const ProgramRequest& request,
                                                       const KeepWaiting& keepWaiting) const;
    [[nodiscard]] std::optional<std::filesystem::path> resolveProgram(
        const std::string& file, const std::filesystem::path& workDir) const;
    [[nodiscard]] std::string mapArgument(const std::string& argument) const;
    [[nodiscard]] std::optional<SpawnPlan> prepare(const ProgramRequest& request) const;
    [[nodiscard]] std::string imageVariable() const;
    [[nodiscard]] bool isInImage(const std::filesystem::path& hostPath) const;
    [[nodiscard]] std::filesystem::path programFile(const HostProcess& process) const;

    const StationImage& image_;
    std::map<std::string, BuiltinProgram> builtins_;  // folded name without ".exe"
};

}  // namespace tillsetup::platform::posix
