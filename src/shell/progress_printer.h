#pragma once

#include <ostream>

#include "core/settings.h"
#include "install/install_events.h"
#include "provisioning/wizard_state.h"
#include "shell/unattended_install.h"

namespace tillsetup {

// The unattended mode's progress on a stream, one line per event: readable text, or one JSON
// object per line for deployment scripts. Secrets are masked as in the log.
class ProgressPrinter final : public InstallEvents {
public:
    enum class Format { Text, Json };

    ProgressPrinter(std::ostream& out, Format format, const Settings& settings,
                    const WizardState& state)
        : out_(out), format_(format), settings_(settings), state_(state) {}

    void runStarted(const std::string& code) override;
    void stepStarted(int code, const std::string& name) override;
    void stepEnded(int code, const std::string& name, StepResult result,
                   std::chrono::milliseconds duration, const std::string& why) override;
    void statusReported(int code, const std::string& info, bool logged, bool reached) override;
    void errorShown(const std::string& text) override;
    void noticeShown(const std::string& text) override;
    void warned(const std::string& text) override;
    void downloadEnded(long long bytes, std::chrono::milliseconds duration) override;
    void progressed(const std::string& what, long long position, long long maximum) override;
    // The last line: the outcome and the exit code.
    void finished(const UnattendedResult& result);

private:
    // One field of an event: its JSON text and its place in the text line.
    struct Field {
        std::string name;
        std::string json;
        std::string text;
    };
    [[nodiscard]] Field text(const std::string& name, const std::string& value) const;
    [[nodiscard]] static Field number(const std::string& name, long long value);
    [[nodiscard]] static Field flag(const std::string& name, bool value);
    [[nodiscard]] static Field seconds(std::chrono::milliseconds duration);
    void print(const std::string& event, const std::vector<Field>& fields);

    std::ostream& out_;
    Format format_;
    const Settings& settings_;
    const WizardState& state_;
};

}  // namespace tillsetup
