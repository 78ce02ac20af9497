#pragma once

#include <array>
#include <optional>
#include <vector>

namespace tillsetup {

class InstallSteps;
class StepOutcome;

// What a success does when its report did not reach the central database.
enum class Unreported {
    MoveOn,      // the code moves on all the same
    Repeat,      // the code stays, so the step runs again
    Fail,        // report the failure code, take it, fail the run
    MarkFailed,  // take the failure code without a report and fail the run
};

// How a failure is reported.
enum class Failing {
    None,              // the step cannot fail
    Report,            // report the failure code, take it, fail the run
    CodeThenReport,    // as Report, the code taken first (it is the report's information)
    ReportKeepCode,    // report the failure code and fail the run; the code stays (the step
                       // judges its parts one by one)
    ReportIfReported,  // report; only when that reached the central database take the code and
                       // fail the run, otherwise the step runs again
};

// One row of the installation's state machine: the codes that run it, the information text it
// shows, its work, and its success and failure columns.
struct StepRow {
    int stage;                   // the stage of the step, 1 to 12
    std::array<int, 2> entries;  // the status codes that run this step
    int textCode;                // whose information text the install page shows
    int successCode;             // reported on success
    int nextCode;                // taken after a reported success
    int failureCode;             // reported and taken on failure
    Unreported unreported;
    Failing failing;
    void (InstallSteps::*work)(StepOutcome&);
};

// The installation's steps in order.
[[nodiscard]] const std::vector<StepRow>& installSteps();
// The step that a status code runs; none for the codes no step accepts (every failure code).
[[nodiscard]] const StepRow* findStep(int code);

}  // namespace tillsetup
