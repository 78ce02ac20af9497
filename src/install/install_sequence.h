#pragma once

#include <string>
#include <vector>

#include "install/install_events.h"
#include "install/install_parts.h"
#include "install/install_steps.h"
#include "install/status_reports.h"
#include "install/step_table.h"

namespace tillsetup {

// The installation of the loaded station: a resumable sequence of steps keyed by its status
// code, each reported centrally, run until a step fails, the user cancels or the last step ran.
class InstallSequence {
public:
    explicit InstallSequence(InstallParts parts);
    // The steps keep a reference to the parts held here.
    InstallSequence(const InstallSequence&) = delete;
    InstallSequence& operator=(const InstallSequence&) = delete;

    // Next on the installation page.
    void run();
    // Who follows the run: its steps, reports and end. Kept by the caller.
    void setEvents(InstallEvents& events);

    // Runs of one step in a row before the run gives up on it (a step whose report cannot
    // reach the central database, or whose copy keeps failing, would repeat for ever).
    static constexpr int kMaxRunsOfOneStep = 3;

    // The code at which a run that is not a new installation starts its steps for the stored
    // `code`: a failed step (x8) runs again, 120 starts anew at 10; 0 when no step continues.
    [[nodiscard]] static int continuesAt(const std::string& code);

private:
    // Ends the POS programs, clears the flags and applies the start rules of the stored code.
    void startRun();
    // One pass: the step of the current code, then the progress tick.
    void pass();
    // The stage of the code read at the start of the pass is ticked, the next one named.
    void tick(int code);
    void endRun();
    // Runs the step's work; an error that escapes it is the step's failure. False when a stop
    // cut the work short.
    bool runStep(const StepRow& row, int current);
    // The step's pass as it ended: done, failed, stopped, or to run again.
    [[nodiscard]] StepResult judge(const StepRow& row, const StepOutcome& outcome) const;
    // The name of a stage, or its number when the station's texts have none.
    [[nodiscard]] std::string stageName(int stage) const;
    // The caption of the button that goes on, as it reads.
    [[nodiscard]] std::string nextCaption() const;
    // What Next on the installation page does after this run.
    [[nodiscard]] std::string whatNextDoes() const;
    // The text that says which step stopped, at which stored status, and why.
    [[nodiscard]] std::vector<std::string> failureDetails(int stage, const std::string& why) const;

    InstallParts parts_;
    InstallEvents silent_;
    InstallEvents* events_ = &silent_;
    StatusReports reports_;
    InstallSteps steps_;
    const StepRow* lastRow_ = nullptr;
    int runsOfRow_ = 0;
    std::string lastWhy_;
    std::vector<std::string> details_;
    std::vector<std::string> warnings_;  // what the station misses though the run went on
};

}  // namespace tillsetup
