#include "install/status_reports.h"

namespace tillsetup {

bool StatusReports::report(int code, const std::string& info) {
    const cust_post& station = state_.station;
    return dm_.UpdateStatus(station.cp_pkey, std::to_string(code),
                            info.empty() ? station.cp_ps_code : info);
}

}  // namespace tillsetup
