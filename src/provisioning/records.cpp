#include "provisioning/records.h"

namespace tillsetup {

const std::vector<cust_post::TextColumn>& cust_post::clearedTextColumns() {
    static const std::vector<TextColumn> columns{
        {"CP_PKEY", &cust_post::cp_pkey},
        {"cp_license", &cust_post::cp_License},
        {"cp_pv_code", &cust_post::cp_pv_code},
        {"cp_pos_nr", &cust_post::cp_pos_nr},
        {"cp_post_nr", &cust_post::cp_post_nr},
        {"cp_prt_pkey", &cust_post::cp_prt_pkey},
        {"cp_pt_pkey", &cust_post::cp_pt_pkey},
        {"cp_ppo_pkey", &cust_post::cp_ppo_pkey},
        {"cp_ps_code", &cust_post::cp_ps_code},
        {"cp_lng_code", &cust_post::cp_lng_code},
        {"cp_cus_id", &cust_post::cp_cus_id},
        {"cp_ppa_pkey", &cust_post::cp_ppa_pkey},
        {"cp_conv_client", &cust_post::cp_conv_client},
        {"cus_name", &cust_post::cus_name},
        {"cus_base_ov", &cust_post::cus_base_ov},
        {"cus_base_ti", &cust_post::cus_base_ti},
        {"cus_base_pos", &cust_post::cus_base_pos},
        {"ppo_port", &cust_post::ppo_port},
        {"ps_name", &cust_post::ps_name},
        {"psl_name", &cust_post::psl_name},
        {"psl_info", &cust_post::psl_info},
        {"lng_name", &cust_post::lng_name},
        {"pt_lng_code", &cust_post::pt_lng_code},
        {"pt_display", &cust_post::pt_display},
        {"pt_path", &cust_post::pt_path},
        {"pt_filename", &cust_post::pt_filename},
        {"pt_info", &cust_post::pt_info},
        {"pt_default", &cust_post::pt_default},
        {"prt_name", &cust_post::prt_name},
        {"pv_name", &cust_post::pv_name},
        {"pv_info", &cust_post::pv_info},
        {"pv_path", &cust_post::pv_path},
        {"pv_filename", &cust_post::pv_filename},
        {"pv_default", &cust_post::pv_default},
        {"pv_test", &cust_post::pv_test},
        {"PPA_POSPATH", &cust_post::PPA_POSPATH},
        {"PPA_POSPATH2", &cust_post::PPA_POSPATH2},
        {"PPA_POSDB", &cust_post::PPA_POSDB},
    };
    return columns;
}

bool cust_post::cleardata() {
    for (const auto& column : clearedTextColumns()) {
        (this->*column.field).clear();
    }
    return true;
}

}  // namespace tillsetup
