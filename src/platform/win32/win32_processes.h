#pragma once

#include <filesystem>
#include <map>
#include <optional>

#include "platform/processes.h"

namespace tillsetup::platform::win32 {

// CreateProcessW, the toolhelp snapshot, TerminateProcess and ShellExecuteExW.
class Win32Processes final : public Processes {
public:
    RunOutcome runAndWait(const ProgramRequest& request, const KeepWaiting& keepWaiting) override;
    [[nodiscard]] std::vector<ProcessEntry> snapshot() const override;
    bool terminate(std::uint32_t pid, std::uint32_t exitCode) override;
    bool shellOpen(const ProgramRequest& request) override;
    void registerBuiltin(const std::string& name, BuiltinProgram program) override;

private:
    [[nodiscard]] const BuiltinProgram* findBuiltin(const std::string& file) const;

    std::map<std::wstring, BuiltinProgram> builtins_;  // lower-case name without ".exe"
};

// Where Windows would find `file`: a path as it is; a bare name in `directory`, then the
// system folder, then the Windows folder (".exe" added when it has no extension).
[[nodiscard]] std::optional<std::wstring> findProgram(const std::string& file,
                                                      const std::string& directory);

}  // namespace tillsetup::platform::win32
