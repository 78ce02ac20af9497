#pragma once

#include <map>
#include <optional>

#include "platform/posix/station_image.h"
#include "platform/processes.h"

namespace tillsetup::platform::posix {

// Runs host programs that stand for the station's Windows programs (see README).
class PosixProcesses final : public Processes {
public:
    explicit PosixProcesses(const StationImage& image) : image_(image) {}

    RunOutcome runAndWait(const ProgramRequest& request, const KeepWaiting& keepWaiting) override;
    void registerBuiltin(const std::string& name, BuiltinProgram program) override;

private:
    [[nodiscard]] const BuiltinProgram* findBuiltin(const std::string& file) const;
    [[nodiscard]] std::optional<std::filesystem::path> resolveProgram(
        const std::string& file, const std::filesystem::path& workDir) const;
    [[nodiscard]] std::string mapArgument(const std::string& argument) const;

    const StationImage& image_;
    std::map<std::string, BuiltinProgram> builtins_;  // folded name without ".exe"
};

}  // namespace tillsetup::platform::posix
