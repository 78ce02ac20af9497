#include "provisioning/customer_database.h"

namespace tillsetup {

bool TDmtillsetup::UpdateStatus(const std::string& Cust, const std::string& Status,
                                const std::string& Info) {
    logRowWritten_ = false;
    if (Cust.empty() || Status.empty()) {
        return false;
    }
    ReconnectCustomer();

    try {
        runUpdate(
            "insert into pos_log(pl_cp_pkey, pl_date, pl_ps_pkey, pl_info) values ( :pl_cp_pkey, "
            ":pl_date, :pl_ps_pkey, :pl_info )",
            {{"pl_cp_pkey", Cust},
             {"pl_date", db::DateTime::now()},
             {"pl_ps_pkey", Status},
             {"pl_info", Info}});
        logRowWritten_ = true;
    } catch (const std::exception& e) {
        view_.showMessage(e.what());
        CustTrans_Update_.rollbackQuietly();
    }

    try {
        runUpdate("update cust_post set cp_ps_code =:cp_ps_code where cp_pkey = :cp_pkey",
                  {{"cp_pkey", Cust}, {"cp_ps_code", Status}});
        return true;
    } catch (const std::exception&) {
        CustTrans_Update_.rollbackQuietly();
        return false;
    }
}

}  // namespace tillsetup
