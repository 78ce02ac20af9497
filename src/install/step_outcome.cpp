#include "install/step_outcome.h"

#include "install/status_reports.h"

namespace tillsetup {
namespace {

constexpr const char* kUnreportedWhy =
    "its status report did not reach the central customer database";

}  // namespace

void StepOutcome::succeeded() {
    if (reports_.report(row_.successCode)) {
        reports_.setCode(row_.nextCode);
        return;
    }
    switch (row_.unreported) {
        case Unreported::MoveOn:
            reports_.setCode(row_.nextCode);
            break;
        case Unreported::Repeat:
            why_ = kUnreportedWhy;
            break;
        case Unreported::Fail:
            reports_.report(row_.failureCode);
            reports_.setCode(row_.failureCode);
            reports_.flags().InstallError = true;
            why_ = kUnreportedWhy;
            break;
        case Unreported::MarkFailed:
            reports_.setCode(row_.failureCode);
            why_ = kUnreportedWhy;
            break;
        case Unreported::ReportFailed:
            reports_.report(row_.failureCode);
            reports_.setCode(row_.failureCode);
            break;
    }
}

void StepOutcome::failed(const std::string& info) {
    switch (row_.failing) {
        case Failing::None:
            break;
        case Failing::Report:
            reports_.report(row_.failureCode, info);
            reports_.setCode(row_.failureCode);
            reports_.flags().InstallError = true;
            break;
        case Failing::CodeThenReport:
            reports_.setCode(row_.failureCode);
            reports_.report(row_.failureCode, info);
            reports_.flags().InstallError = true;
            break;
        case Failing::ReportKeepCode:
            reports_.report(row_.failureCode, info);
            reports_.flags().InstallError = true;
            break;
        case Failing::ReportIfReported:
            if (reports_.report(row_.failureCode, info)) {
                reports_.setCode(row_.failureCode);
                reports_.flags().InstallError = true;
            } else {
                why_ = "its failure report did not reach the central customer database";
            }
            break;
    }
}

}  // namespace tillsetup
