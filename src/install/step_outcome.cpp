/*
 * Turns a step's result into reports, the next in-memory code and the run's failed flag, as the
 * step's table row says. If the code does not change, the step is run again. A report that throws
 * leaves the code and flag changes after it undone.
 */
#include "install/step_outcome.h"

#include "install/install_texts.h"
#include "install/status_reports.h"

namespace tillsetup {

// The answer sticks once it is true. A run that has already failed does not count as being
// stopped, so its failures are still reported.
bool StepOutcome::stopping() {
    if (reports_.flags().cancelled && !reports_.flags().failed) {
        stopped_ = true;
    }
    return stopped_;
}

// The report comes before setCode(), so that without `info` it carries the code the step ran
// under: the program files step sends 58 with text "50".
void StepOutcome::fail(const std::string& info) {
    reports_.report(row_.failureCode, info);
    reports_.setCode(row_.failureCode);
    reports_.flags().failed = true;
}

void StepOutcome::succeeded() {
    if (reports_.report(row_.successCode)) {
        reports_.setCode(row_.nextCode);
        return;
    }
    unreported();
}

// The reason is set first for every case; only MoveOn clears it, since that step counts as done.
void StepOutcome::unreported() {
    why_ = say(window_, texts::kReportUnreached);
    switch (row_.unreported) {
        case Unreported::MoveOn:
            why_.clear();
            reports_.setCode(row_.nextCode);
            break;
        // The code is untouched, so the same row is found again in the next pass.
        case Unreported::Repeat:
            break;
        case Unreported::Fail:
            fail({});
            break;
        case Unreported::MarkFailed:
            // Reporting the failure would fail as the success did.
            reports_.setCode(row_.failureCode);
            reports_.flags().failed = true;
            break;
    }
}

void StepOutcome::failed(const std::string& info) {
    if (stopping()) {
        return;
    }
    switch (row_.failing) {
        case Failing::None:
            // Only an error that escaped the step's work gets here.
            reports_.flags().failed = true;
            break;
        case Failing::Report:
            fail(info);
            break;
        // Unlike Report, the failure code is in memory before the report reads it: the
        // configuration step sends 88 with text "88", not "80".
        case Failing::CodeThenReport:
            reports_.setCode(row_.failureCode);
            fail(info);
            break;
        case Failing::ReportKeepCode:
            reports_.report(row_.failureCode, info);
            reports_.flags().failed = true;
            break;
        case Failing::ReportIfReported:
            if (reports_.report(row_.failureCode, info)) {
                reports_.setCode(row_.failureCode);
                reports_.flags().failed = true;
            } else {
                alsoBecause(say(window_, texts::kFailureUnreported));
            }
            break;
    }
}

void StepOutcome::partSucceeded() {
    if (reports_.report(row_.successCode)) {
        lastReported_ = row_.successCode;
        return;
    }
    alsoBecause(say(window_, texts::kReportUnreached));
    partFailed();
}

void StepOutcome::partFailed() {
    partFailed_ = true;
    if (stopping()) {
        return;
    }
    reports_.report(row_.failureCode);
    lastReported_ = row_.failureCode;
    reports_.flags().failed = true;
}

// For the download row, a failed part followed by a good one has reported 38 and then 39, so 38 is
// reported once more to stand last.
void StepOutcome::endParts() {
    if (!partFailed_) {
        reports_.setCode(row_.nextCode);
        return;
    }
    if (!stopped_ && lastReported_ != row_.failureCode) {
        reports_.report(row_.failureCode);
    } else if (stopped_ && lastReported_ == row_.successCode) {
        // A part's success must not stand for the step: the step is to run again.
        reports_.report(row_.entries.back());
    }
}

}  // namespace tillsetup
