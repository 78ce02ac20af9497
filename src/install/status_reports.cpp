#include "install/status_reports.h"

namespace tillsetup {

bool StatusReports::report(int code, const std::string& info) {
    const cust_post& station = state_.station;
    const std::string text = info.empty() ? station.cp_ps_code : info;
    bool reached = false;
    try {
        reached = dm_.UpdateStatus(station.cp_pkey, std::to_string(code), text);
    } catch (...) {
        if (events_ != nullptr) {
            events_->statusReported(code, text, false);
        }
        throw;
    }
    if (events_ != nullptr) {
        events_->statusReported(code, text, reached);
    }
    return reached;
}

}  // namespace tillsetup
