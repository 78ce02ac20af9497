/*
 * Holds the station's data as plain public fields and checks nothing that is put in them. KeyPage
 * empties the texts before each lookup, has the record filled from the customer database and then
 * keeps working on the same object: the status code is copied out, the language code selects the
 * texts and the database hosts are rewritten in place. The static column table pairs column names
 * with members, so that code can walk the text fields without naming each one.
 */
#pragma once

#include <string>
#include <vector>

#include "provisioning/ftp_settings.h"

namespace tillsetup {

// The station record: everything the central database prescribes for the station.
// Field order is the order of the station lookup's columns.
class StationRecord {
public:
    std::string cp_pkey;              // 1
    std::string cp_License;           // 2
    std::string cp_pv_code;           // 3
    std::string cp_pos_nr;            // 4
    std::string cp_post_nr;           // 5
    std::string cp_prt_pkey;          // 6
    std::string cp_pt_pkey;           // 7
    std::string cp_ppo_pkey;          // 8
    // Copied to WizardState::storedCode after a successful load; it also decides whether the undo
    // is offered without an FTP server.
    std::string cp_ps_code;           // 9
    std::string cp_lng_code;          // 10
    std::string cp_cus_id;            // 11
    std::string cp_ppa_pkey;          // 12
    std::string cp_conv_client;       // 13
    std::string cus_name;             // 14
    std::string cus_base_ov;          // 15
    std::string cus_base_ti;          // 16
    // Rewritten by the host mapping, so after a load it can differ from the database column.
    std::string cus_base_pos;         // 17
    std::string ppo_port;             // 18
    std::string ps_name;              // 19
    std::string psl_name;             // 20
    std::string psl_info;             // 21
    std::string lng_name;             // 22
    std::string pt_lng_code;          // 23
    std::string pt_display;           // 24
    std::string pt_path;              // 25
    std::string pt_filename;          // 26
    std::string pt_info;              // 27
    std::string pt_default;           // 28
    std::string prt_name;             // 29
    std::string pv_name;              // 30
    std::string pv_info;              // 31
    std::string pv_path;              // 32
    std::string pv_filename;          // 33
    std::string pv_default;           // 34
    std::string pv_test;              // 35
    std::string PPA_POSPATH;          // 36
    std::string PPA_POSPATH2;         // 37
    std::string PPA_POSDB;            // 38
    std::string CP_INST_FB;           // 39
    std::string CP_VERS_FB;           // 40
    std::string CP_NEEDCONF;          // 41
    std::string CP_GENTEXT;           // 42
    // A plain int has no default of its own; the initializer keeps a fresh record from holding an
    // indeterminate value.
    int CP_PRINT_ALW = 0;             // 43
    int CP_LOG_TICKET = 0;            // 44
    int CP_LOG_SIMPLE = 0;            // 45
    std::string CP_NOM_SERVER_ALIAS;  // 46
    // May be empty, and the host mapping then skips it.
    std::string CP_BASE_CENTRALE;     // 47
    int CP_FACT_CENTRALE = 0;         // 48
    int CP_FACT_ACTIF = 0;            // 49
    bool CP_FTPPASSIF = false;        // 50
    std::string CP_FTPHOST;           // 51
    std::string CP_FTPLOGIN;          // 52
    std::string CP_FTPMDP;            // 53
    int CC_FIDELITYCARD = 0;          // 54

    // Empties the texts of fields 1 to 38; fields 39 to 54 keep their values.
    // The result carries no meaning.
    bool clearTexts();

    // Fields 1 to 38 with their column names, in order: the plain text columns of the lookup.
    struct TextColumn {
        const char* column;
        // A pointer to member, applied as record.*field; its type admits std::string fields only,
        // so the int and bool columns cannot be listed.
        std::string StationRecord::*field;
    };
    static const std::vector<TextColumn>& clearedTextColumns();
};

}  // namespace tillsetup
