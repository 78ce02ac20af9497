#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/settings.h"
#include "install/install_events.h"
#include "provisioning/wizard_state.h"

namespace tillsetup {

// The local installation log: what each run did, readable on the station even when the central
// database was out of reach. One file per station key, appended; past its bound the file
// becomes "<name>.1" (replacing an older one) and a new file starts. Every secret the settings
// and the FTP account hold is masked before a line is written.
class InstallLog final : public InstallEvents {
public:
    // `file`: the log to use for every key; empty: "<key>.log" in `folder`.
    InstallLog(std::filesystem::path folder, std::filesystem::path file, const Settings& settings,
               const WizardState& state);

    // The user's data folder for the logs: beside the default station image.
    [[nodiscard]] static std::filesystem::path defaultFolder();
    static constexpr std::uintmax_t kMaxBytes = 1024 * 1024;
    // A longer line is cut, with the count of what was cut: a line never outgrows the bound.
    static constexpr std::size_t kMaxLineBytes = 16 * 1024;

    // Where the log of the loaded station is written.
    [[nodiscard]] std::filesystem::path path() const;
    // The log's path for the technician, with why it could not be written when a line was lost.
    [[nodiscard]] std::string place() const;
    // Why a log cannot be appended to `file` (a link, which is never written through, a folder,
    // or a file the system refuses to open); empty when it can. Creates the file, empty, and its
    // folders when missing.
    [[nodiscard]] static std::string unwritable(const std::filesystem::path& file);
    // Why the log of the loaded station cannot be written, for the technician ("the installation
    // log FILE cannot take the log: why"); empty when it can.
    [[nodiscard]] std::string refusal() const;

    void runStarted(const std::string& code) override;
    void stepStarted(int code, const std::string& name) override;
    void stepEnded(int code, const std::string& name, StepResult result,
                   std::chrono::milliseconds duration, const std::string& why) override;
    void statusReported(int code, const std::string& info, bool logged, bool reached) override;
    void errorShown(const std::string& text) override;
    void noticeShown(const std::string& text) override;
    void warned(const std::string& text) override;
    void noted(const std::string& text) override;
    void downloadEnded(long long bytes, std::chrono::milliseconds duration) override;
    void runEnded(const std::string& outcome, const std::string& code) override;

private:
    // Writes one time-stamped line; a log that cannot be written never stops the installation.
    void write(const std::string& text);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    const Settings& settings_;
    const WizardState& state_;
    std::string failure_;  // why the latest line could not be written; empty when it was
};

}  // namespace tillsetup
