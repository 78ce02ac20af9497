/*
 * Ties each text column of the station lookup to the StationRecord member that receives it. The
 * same table serves loading, which reads the columns by index, and clearTexts, which empties the
 * members. A text field added here is therefore both loaded and cleared, without a change to
 * either loop.
 */
#include "provisioning/records.h"

namespace tillsetup {

const std::vector<StationRecord::TextColumn>& StationRecord::clearedTextColumns() {
    // The position of an entry matters: loadTextFields expects cp_ppa_pkey at index 11 and
    // PPA_POSPATH at index 35. An entry inserted before one of them shifts it and calls for new
    // constants there; one appended at the end is loaded last with no further change.
    static const std::vector<TextColumn> columns{
        {"CP_PKEY", &StationRecord::cp_pkey},
        {"cp_license", &StationRecord::cp_License},
        {"cp_pv_code", &StationRecord::cp_pv_code},
        {"cp_pos_nr", &StationRecord::cp_pos_nr},
        {"cp_post_nr", &StationRecord::cp_post_nr},
        {"cp_prt_pkey", &StationRecord::cp_prt_pkey},
        {"cp_pt_pkey", &StationRecord::cp_pt_pkey},
        {"cp_ppo_pkey", &StationRecord::cp_ppo_pkey},
        {"cp_ps_code", &StationRecord::cp_ps_code},
        {"cp_lng_code", &StationRecord::cp_lng_code},
        {"cp_cus_id", &StationRecord::cp_cus_id},
        {"cp_ppa_pkey", &StationRecord::cp_ppa_pkey},
        {"cp_conv_client", &StationRecord::cp_conv_client},
        {"cus_name", &StationRecord::cus_name},
        {"cus_base_ov", &StationRecord::cus_base_ov},
        {"cus_base_ti", &StationRecord::cus_base_ti},
        {"cus_base_pos", &StationRecord::cus_base_pos},
        {"ppo_port", &StationRecord::ppo_port},
        {"ps_name", &StationRecord::ps_name},
        {"psl_name", &StationRecord::psl_name},
        {"psl_info", &StationRecord::psl_info},
        {"lng_name", &StationRecord::lng_name},
        {"pt_lng_code", &StationRecord::pt_lng_code},
        {"pt_display", &StationRecord::pt_display},
        {"pt_path", &StationRecord::pt_path},
        {"pt_filename", &StationRecord::pt_filename},
        {"pt_info", &StationRecord::pt_info},
        {"pt_default", &StationRecord::pt_default},
        {"prt_name", &StationRecord::prt_name},
        {"pv_name", &StationRecord::pv_name},
        {"pv_info", &StationRecord::pv_info},
        {"pv_path", &StationRecord::pv_path},
        {"pv_filename", &StationRecord::pv_filename},
        {"pv_default", &StationRecord::pv_default},
        {"pv_test", &StationRecord::pv_test},
        {"PPA_POSPATH", &StationRecord::PPA_POSPATH},
        {"PPA_POSPATH2", &StationRecord::PPA_POSPATH2},
        {"PPA_POSDB", &StationRecord::PPA_POSDB},
    };
    // Built once, on the first call, and shared afterwards; the reference stays valid until the
    // program ends.
    return columns;
}

// Empties just the members in the table. Switches such as CP_PRINT_ALW and the CP_FTP fields keep
// their values until the next load. The result is true in every case and tells the caller nothing
// about what was cleared.
bool StationRecord::clearTexts() {
    for (const auto& column : clearedTextColumns()) {
        (this->*column.field).clear();
    }
    return true;
}

}  // namespace tillsetup
