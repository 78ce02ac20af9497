#include "provisioning/customer_database.h"

#include "platform/text_encoding.h"
#include "transfer/helpers.h"

namespace tillsetup {

namespace {

// The width of cust_post.CP_LICENSE: no longer key can be stored, so none can be found.
constexpr std::size_t kLicenseCharacters = 40;

}  // namespace

bool TDmtillsetup::OpenLicense(const std::string& License) {
    const std::string key = Trim(License);
    if (platform::utf8Characters(key) > kLicenseCharacters) {
        CloseSelect();
        return false;
    }
    return runList(
        {
            "select cp. * , ps. * , lng. * , psl. * , prt. * , por. * , pt. * , cu. * , pv. "
            "*,ppa.* from cust_post cp ",
            "left join pos_status ps on(ps.ps_code = cp.cp_ps_code)",
            "left join language lng on(lng.lng_code = cp.cp_lng_code)",
            "left join pos_stat_lang psl on(psl.psl_lng_code = cp.cp_lng_code and "
            "psl.psl_ps_code = cp.cp_ps_code)",
            "left join printers prt on(prt.prt_pkey = cp.cp_prt_pkey)",
            "left join pos_port por on(por.ppo_pkey = cp.cp_ppo_pkey)",
            "left join pos_templates pt on(pt.pt_pkey = cp.cp_pt_pkey)",
            "left join customers cu on(cu.cus_id = cp.cp_cus_id)",
            "left join pos_versions pv on(pv.pv_code = cp.cp_pv_code)",
            "left join POS_PARAMS ppa on(ppa.PPA_PKEY = cp.CP_PPA_PKEY)",
            "where cp.CP_LICENSE = :pk ",
        },
        {{"pk", key}});
}

bool TDmtillsetup::GetMessages(const std::string& Lang) {
    try {
        return runList(
            {"Select m.*, l.* from messages m", "join language l on ( m.msg_lng_code = l.lng_code)",
             "where m.msg_lng_code = :lang"},
            {{"lang", Lang}});
    } catch (const std::exception& e) {
        view_.showMessage(e.what());
        return false;
    }
}

bool TDmtillsetup::GetPosStatus(const std::string& Lng) {
    return runList({"select ps.*,psl.* from pos_status ps",
                    "left join pos_stat_lang psl on (psl.psl_ps_code = ps.ps_code and "
                    "psl.psl_lng_code = :psl_lng_code)",
                    "where ps.ps_code like '%0'", "order by ps.ps_code"},
                   {{"psl_lng_code", Trim(Lng)}});
}

bool TDmtillsetup::GetLanguage() {
    return runList({"Select * from Language"});
}

bool TDmtillsetup::GetPosVersions() {
    return runList({"Select * from POS_VERSIONS"});
}

bool TDmtillsetup::GetPrinters() {
    return runList({"Select * from printers"});
}

bool TDmtillsetup::GetTemplates() {
    return runList({"Select * from POS_TEMPLATES T",
                    "left join printers p on (t.pt_prt_pkey = p.prt_pkey )",
                    "left join language l on (l.lng_code = t.pt_lng_code)"});
}

std::vector<AccessRow> TDmtillsetup::GetFtpAccess() {
    ReconnectCustomer();  // a download may have closed it; it stays open afterwards
    std::vector<AccessRow> rows;
    if (runList({"select * from ACCESS where ACS_NAME like 'FTP_POS%' order by ACS_NAME"})) {
        for (const db::Row& row : selectRows_) {
            rows.push_back(AccessRow{row.text("ACS_NAME"), row.text("ACS_PATH_EXTERN"),
                                     row.text("ACS_LOGIN"), row.text("ACS_PASS"),
                                     row.text("ACS_PASSIVE")});
        }
        CloseSelect();
    }
    return rows;
}

}  // namespace tillsetup
