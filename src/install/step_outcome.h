#pragma once

#include <string>
#include <vector>

#include "install/step_table.h"

namespace tillsetup {

class InstallWindow;
class StatusReports;

// Applies the success and failure columns of one step's row: what is reported, which code
// follows, whether the run fails. A step's work calls it once with its result; a step that
// judges several parts (the downloads) reports each part and ends with endParts(). A step that
// calls nothing runs again in the next pass.
class StepOutcome {
public:
    StepOutcome(const StepRow& row, StatusReports& reports, const InstallWindow& window)
        : row_(row), reports_(reports), window_(window) {}

    void succeeded();
    // `info` replaces the in-memory code as the report's information text when not empty. A
    // step that fails while the run is being cancelled or terminated reports nothing: the
    // failure is the stop's, and the step runs again when the installation goes on.
    void failed(const std::string& info = {});

    // One part of the step done, or failed. Its report waits for endParts(), so that a step
    // stopped half-way has reported nothing and its stored code runs it again.
    void partSucceeded() { parts_.push_back(true); }
    void partFailed() { parts_.push_back(false); }
    // After the last part: each part's success or failure reported in turn, then the next code
    // when every part succeeded; otherwise the step's failure stays the last report, so the
    // central record never says done for it.
    void endParts();
    // The step's work was cut short by a stop: nothing of it is reported.
    void cutShort() { stopped_ = true; }

    // Why the step will run again, for the error window when it keeps doing so.
    void repeats(const std::string& why) { why_ = why; }
    // Why the step failed, beyond its code.
    void because(const std::string& why) { why_ = why; }
    // A further reason, after those already given.
    void alsoBecause(const std::string& why) { why_ = why_.empty() ? why : why_ + "; " + why; }

    // Something the step went on without, which the station will miss.
    void warn(const std::string& warning) { warnings_.push_back(warning); }
    // How the work went, for the log.
    void note(const std::string& text) { notes_.push_back(text); }

    [[nodiscard]] const std::string& why() const { return why_; }
    [[nodiscard]] const std::vector<std::string>& warnings() const { return warnings_; }
    [[nodiscard]] const std::vector<std::string>& notes() const { return notes_; }
    // The step was cut short, or its failure not reported, because the run is being stopped.
    [[nodiscard]] bool stopped() const { return stopped_; }

private:
    // The success column when the success report did not reach the central database.
    void unreported();
    // The failure reported, taken and the run failed.
    void fail(const std::string& info);
    [[nodiscard]] bool stopping();

    const StepRow& row_;
    StatusReports& reports_;
    const InstallWindow& window_;
    std::string why_;
    std::vector<std::string> warnings_;
    std::vector<std::string> notes_;
    bool stopped_ = false;
    std::vector<bool> parts_;  // each part's success, in the order they ran
};

}  // namespace tillsetup
