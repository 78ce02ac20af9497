/*
 * Holds the read queries of the customer database: the station with its related tables, messages,
 * stages and FTP accounts. Each goes through readList, which returns false and closes the query
 * when no row came. After a true result the rows stay in readRows_ for the caller to take from
 * rows(), except for the FTP accounts, which are copied out and closed here. Values given by the
 * caller are bound as parameters, not joined into the SQL.
 */
#include "provisioning/customer_database.h"

#include "platform/text_encoding.h"
#include "platform/text_trim.h"
#include "provisioning/station_key.h"

namespace tillsetup {

namespace {

// The width of the column StationRecord.CP_LICENSE: no longer key can be stored, so none can be
// found.
constexpr std::size_t kStationKeyCharacters = 40;

}  // namespace

bool CustomerDatabase::findStation(const StationKey& key) {
    const std::string& stationKey = key.text();
    // Counts characters, not bytes: 40 accented letters may fill 80 bytes of UTF-8 and still pass.
    if (platform::utf8Characters(stationKey) > kStationKeyCharacters) {
        // Drops the rows of an earlier read, so rows() is empty just as after a lookup that found
        // nothing.
        closeRows();
        return false;
    }
    // The left joins keep a station that has no printer, port, template or other related row;
    // those columns then come back null. An inner join would make such a station look unknown.
    return readList(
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
            "where cp.CP_LICENSE = :station_key ",
        },
        {{"station_key", stationKey}});
}

bool CustomerDatabase::readMessages(const std::string& language) {
    // The inner join gives no message for a code that has no row in language.
    return readList(
        {"Select m.*, l.* from messages m", "join language l on ( m.msg_lng_code = l.lng_code)",
         "where m.msg_lng_code = :lang"},
        {{"lang", language}});
}

bool CustomerDatabase::readStages(const std::string& language) {
    // The language test belongs in the join condition. In the where clause it would drop each
    // stage without a name in that language, which now appears with null psl columns.
    return readList({"select ps.*,psl.* from pos_status ps",
                     "left join pos_stat_lang psl on (psl.psl_ps_code = ps.ps_code and "
                     "psl.psl_lng_code = :psl_lng_code)",
                     "where ps.ps_code like '%0'", "order by ps.ps_code"},
                    {{"psl_lng_code", platform::trimBlanks(language)}});
}

std::vector<AccessRow> CustomerDatabase::readFtpAccounts() {
    reconnect();  // a download may have closed it; it stays open afterwards
    std::vector<AccessRow> rows;
    if (readList({"select * from ACCESS where ACS_NAME like 'FTP_POS%' order by ACS_NAME"})) {
        for (const db::Row& row : readRows_) {
            rows.push_back(AccessRow{row.text("ACS_NAME"), row.text("ACS_PATH_EXTERN"),
                                     row.text("ACS_LOGIN"), row.text("ACS_PASS"),
                                     row.text("ACS_PASSIVE")});
        }
        // The texts are copied by now. An empty result needs no such call, as readList has closed
        // it already.
        closeRows();
    }
    return rows;
}

}  // namespace tillsetup
