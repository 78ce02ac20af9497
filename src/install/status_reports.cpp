/*
 * Sends a status code to the central customer database and keeps the stored code in step with what
 * arrived there. The in-memory code is left alone; callers move it with setCode(), before or after
 * the report as they need.
 */
#include "install/status_reports.h"

#include <stdexcept>

namespace tillsetup {
namespace {

constexpr int kInstalledCode = 120;

}  // namespace

bool StatusReports::report(int code, const std::string& info) {
    const StationRecord& station = state_.station;
    // With code 50 in memory, report(59) sends "50" as its text; a caller that sets the code first
    // sends the new one.
    const std::string text = info.empty() ? station.cp_ps_code : info;
    StatusReport reached;
    try {
        // "Installed" is logged only once the station's record holds it.
        reached = customers_.reportStatus(station.cp_pkey, std::to_string(code), text,
                                          code == kInstalledCode);
    } catch (const std::exception& e) {
        // Followers hear of the failed attempt before the exception leaves, as nothing after the
        // throw runs.
        if (events_ != nullptr) {
            events_->statusReported(code, text, false, false);
        }
        // The database's own text alone does not say which database went away.
        throw ReportError("status " + std::to_string(code) +
                          " could not be reported: the central customer database (" +
                          customers_.location + ") cannot be reached: " + e.what() +
                          "; the installation goes on from this step once it can be reached again");
    }
    if (!reached.logRowRefusal.empty()) {
        view_.showMessage(reached.logRowRefusal);
    }
    if (reached) {
        state_.storedCode = std::to_string(code);
    }
    if (events_ != nullptr) {
        events_->statusReported(code, text, reached.logRowWritten, reached.reached);
    }
    return reached.reached;
}

}  // namespace tillsetup
