/*
 * Fills a StationRecord from the row found by findStation: text columns first, then switches, then
 * the station's FTP settings, and the fidelity card last. The fields are written straight into the
 * caller's record, so an exception part way leaves the earlier ones changed and the later ones as
 * they were. That makes the loading order part of the behaviour. Failures in the FTP settings are
 * swallowed; those in the other columns become UnreadableStationRecord.
 */
#include "provisioning/load_station_record.h"

#include "platform/file_names.h"
#include "platform/text_number.h"
#include "platform/text_trim.h"

namespace tillsetup {
namespace {

// Fields 1 to 38, in the order the record is loaded: 1 to 11, 13 to 35, then 12, then 36 to 38.
void loadTextFields(const db::Row& row, StationRecord& station) {
    const auto& columns = StationRecord::clearedTextColumns();
    const auto load = [&](std::size_t index) {
        const auto& column = columns[index];
        std::string value = row.text(column.column);
        // Compares member pointers, so the test holds wherever the column stands in the table.
        // This is the one text trimmed here.
        if (column.field == &StationRecord::cp_lng_code) {
            value = platform::trimBlanks(value);
        }
        station.*column.field = std::move(value);
    };
    // Indexes count from 0, so both constants depend on the order of clearedTextColumns and must
    // move with it.
    constexpr std::size_t kPpaKey = 11;   // field 12
    constexpr std::size_t kPosPath = 35;  // field 36
    // Covers indexes 0 to 34 without 11; the key at 11 follows, then 35 to the end.
    for (std::size_t i = 0; i < kPosPath; ++i) {
        if (i != kPpaKey) {
            load(i);
        }
    }
    load(kPpaKey);
    for (std::size_t i = kPosPath; i < columns.size(); ++i) {
        load(i);
    }
    // The POS folder is a path on the station, never one of the machine running the wizard.
    station.PPA_POSPATH = platform::driveRootedPath(std::move(station.PPA_POSPATH));
}

// Fields 39 to 49.
void loadSwitches(const db::Row& row, StationRecord& station) {
    station.CP_INST_FB = row.text("CP_INST_FB");
    station.CP_VERS_FB = row.text("CP_VERS_FB");
    station.CP_NEEDCONF = row.text("CP_NEEDCONF");
    station.CP_GENTEXT = row.text("CP_GENTEXT");
    // Falls back to 1 when the text gives no number, unlike the other switches, which fall back to
    // 0.
    station.CP_PRINT_ALW = platform::intOr(row.text("CP_PRINT_ALW"), 1);
    station.CP_LOG_TICKET = platform::intOr(row.text("CP_LOG_TICKET"), 0);
    station.CP_LOG_SIMPLE = platform::intOr(row.text("CP_LOG_SIMPLE"), 0);
    station.CP_NOM_SERVER_ALIAS = row.text("CP_NOM_SERVER_ALIAS");
    station.CP_BASE_CENTRALE = row.text("CP_BASE_CENTRALE");
    station.CP_FACT_CENTRALE = platform::intOr(row.text("CP_FACT_CENTRALE"), 0);
    station.CP_FACT_ACTIF = platform::intOr(row.text("CP_FACT_ACTIF"), 0);
}

// The station's own FTP settings; any failure keeps what was reached.
void loadStationFtp(const db::Row& row, StationRecord& station) {
    // The defaults are set before any column is read, so the early return and the catch both leave
    // usable values. If FTP_LOGIN cannot be read, for example, the host is kept, login and
    // password stay empty and passive stays true.
    station.CP_FTPHOST.clear();
    station.CP_FTPLOGIN.clear();
    station.CP_FTPMDP.clear();
    station.CP_FTPPASSIF = true;
    try {
        if (platform::trimBlanks(row.text("FTP_HOST")).empty()) {
            return;
        }
        station.CP_FTPHOST = row.text("FTP_HOST");
        station.CP_FTPLOGIN = row.text("FTP_LOGIN");
        station.CP_FTPMDP = row.text("FTP_PASSWORD");
        station.CP_FTPPASSIF = row.integer("FTP_PASSIVE") == 1;
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch): the defaults apply
    }
}

}  // namespace

bool loadStationRecord(CustomerDatabase& customers, StationRecord& station, const StationKey& key) {
    // Outside the try blocks, so a database error in the lookup is not mistaken for an unreadable
    // record.
    if (!customers.findStation(key)) {
        return false;
    }
    // A copy, so the row no longer depends on the rows held by customers.
    const db::Row row = customers.rows().front();
    try {
        loadTextFields(row, station);
        loadSwitches(row, station);
        (void)row.value("CP_FTPPASSIF");
    } catch (const std::exception& e) {
        throw UnreadableStationRecord(e.what());
    }
    loadStationFtp(row, station);
    try {
        station.CC_FIDELITYCARD = platform::intOr(row.text("CC_FIDELITYCARD"), 0);
    } catch (const std::exception& e) {
        throw UnreadableStationRecord(e.what());
    }
    return true;
}

}  // namespace tillsetup
