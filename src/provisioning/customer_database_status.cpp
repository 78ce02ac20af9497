/*
 * Reports a station's status with two writes, a log row and an update of the station, each
 * committed on its own. Neither failure is thrown: a refused log row leaves its text in the
 * report, a refused update leaves reached false. Only the reconnect before them can pass an
 * exception on.
 */
#include "provisioning/customer_database.h"

namespace tillsetup {

StatusReport CustomerDatabase::reportStatus(const std::string& stationPkey, const std::string& code,
                                            const std::string& info, bool onlyWhenReached) {
    StatusReport report;
    // Without a station key or a code nothing is sent, and the report stays unreached.
    if (stationPkey.empty() || code.empty()) {
        return report;
    }
    reconnect();

    const auto logRow = [&] {
        try {
            write(
                "insert into pos_log(pl_cp_pkey, pl_date, pl_ps_pkey, pl_info) values ( "
                ":pl_cp_pkey, :pl_date, :pl_ps_pkey, :pl_info )",
                {{"pl_cp_pkey", stationPkey},
                 {"pl_date", db::DateTime::now()},
                 {"pl_ps_pkey", code},
                 {"pl_info", info}});
            report.logRowWritten = true;
        } catch (const std::exception& e) {
            report.logRowRefusal = e.what();
            // Clears the failed transaction, so the station update can still follow.
            writeTransaction_.rollbackQuietly();
        }
    };
    const auto updateStation = [&] {
        try {
            write("update cust_post set cp_ps_code =:cp_ps_code where cp_pkey = :cp_pkey",
                  {{"cp_pkey", stationPkey}, {"cp_ps_code", code}});
            // Means that the statement ran and was committed; the number of rows it changed is not
            // looked at.
            return true;
        } catch (const std::exception&) {
            writeTransaction_.rollbackQuietly();
            return false;
        }
    };

    if (onlyWhenReached) {
        report.reached = updateStation();
        if (report.reached) {
            logRow();
        }
        return report;
    }
    // In this order the log row stays committed even if the station update then fails.
    logRow();
    report.reached = updateStation();
    return report;
}

}  // namespace tillsetup
