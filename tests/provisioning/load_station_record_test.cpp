/*
 * Loads a station by its key and checks what arrives in StationRecord: joined texts, converted
 * switches, FTP settings and the POS folder. Most tests insert a row into the customer database,
 * call loadStationRecord() through connected() and compare the fields. A key that is not found
 * gives false, a reference that leads nowhere gives empty texts, and a column the query needs but
 * cannot find throws. The record is filled in place, so what it held before the call matters in
 * several tests.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fixtures/customer_db.h"
#include "provisioning/customer_database.h"
#include "provisioning/load_station_record.h"
#include "support/firebird_server.h"

namespace tillsetup {
namespace {

using fixtures::CustomerWorld;
using fixtures::insertStation;
using fixtures::StationRow;

class LoadStationRecordTest : public ::testing::Test {
protected:
    // The options must reach the world here, since its tables are created in its constructor. The
    // members are still built in the order they are declared, so library is ready by then.
    explicit LoadStationRecordTest(CustomerWorld::Options options = {}) : world(library, options) {}

    // Calls connect() each time, also in loops where the connection is still open from the pass
    // before. A failure is recorded by EXPECT and the test goes on with the unconnected object.
    CustomerDatabase& connected() {
        EXPECT_TRUE(customers.connect());
        return customers;
    }

    testing::FirebirdServer server = testing::FirebirdServer::fromEnvironment();
    db::ClientLibrary library = server.library();
    CustomerWorld world;
    CustomerDatabase customers{library, world.settings()};
    StationRecord station;
};

TEST_F(LoadStationRecordTest, LoadsTheStationAndItsJoinedRowsByTheKeyAsTyped) {
    // The key is typed with blanks and in small letters, while the stored one is DEMO-0001, so the
    // search has to use the normalised form.
    ASSERT_TRUE(loadStationRecord(connected(), station, StationKey("  demo-0001 ")));
    EXPECT_EQ(station.cp_pkey, "1");
    EXPECT_EQ(station.cp_License, "DEMO-0001");
    EXPECT_EQ(station.cp_pv_code, "64");
    EXPECT_EQ(station.cp_pos_nr, "2");
    EXPECT_EQ(station.cp_post_nr, "12");
    EXPECT_EQ(station.cp_ps_code, "10");
    // Firebird pads a CHAR(5) with blanks, so the code must be trimmed on the way into the record.
    EXPECT_EQ(station.cp_lng_code, "FR");  // stored as CHAR(5)
    EXPECT_EQ(station.cp_cus_id, "100");
    EXPECT_EQ(station.cp_ppa_pkey, "1");
    EXPECT_EQ(station.cp_conv_client, "0");
    EXPECT_EQ(station.cus_name, "Boulangerie D\xC3\xA9mo");
    EXPECT_EQ(station.cus_base_pos, "shopserver:C:\\Tillora\\Data\\SHOP.FDB");
    EXPECT_EQ(station.ppo_port, "COM1");
    EXPECT_EQ(station.ps_name, "START");
    // The literal is split because a hex escape takes every hex digit that follows: without the
    // break, the "b" of "but" would be read as part of \xA9. The "a" of "ais" below needs the
    // same, while "mo" in the customer's name does not, as "m" is no hex digit.
    EXPECT_EQ(station.psl_name,
              "D\xC3\xA9"
              "but");
    EXPECT_EQ(station.lng_name,
              "Fran\xC3\xA7"
              "ais");
    EXPECT_EQ(station.pt_path, "templates");
    EXPECT_EQ(station.pt_filename, "bakery.7z");
    EXPECT_EQ(station.prt_name, "EPSON TM-T88");
    EXPECT_EQ(station.pv_path, "tillora64");
    EXPECT_EQ(station.pv_filename, "tillora64.7z");
    EXPECT_EQ(station.PPA_POSPATH, "C:\\Tillora");
    EXPECT_EQ(station.PPA_POSPATH2, "C:\\Tillora\\Data");
    EXPECT_EQ(station.PPA_POSDB, "TILLORA.FDB");
    EXPECT_EQ(station.CP_GENTEXT, "Generic Ticket");
    EXPECT_EQ(station.CP_PRINT_ALW, 0);
    EXPECT_EQ(station.CP_LOG_TICKET, 1);
    EXPECT_EQ(station.CP_NOM_SERVER_ALIAS, "SHOPSRV");
    EXPECT_EQ(station.CP_BASE_CENTRALE, "central:/data/central.fdb");
    EXPECT_EQ(station.CP_FACT_CENTRALE, 1);
    EXPECT_EQ(station.CC_FIDELITYCARD, 1);
}

// A POS folder from the central database that starts with "/" or "\" names drive C:'s root, as
// on Windows: it never reaches the files of the machine running the wizard.
TEST_F(LoadStationRecordTest, APosFolderFromTheRootOfNoDriveLiesOnDriveC) {
    for (const auto& [stored, loaded] :
         {std::pair{"/etc/tillora/", "C:\\etc\\tillora\\"}, {"\\Tillora", "C:\\Tillora"}}) {
        world.customer().execute(
            {std::string("update POS_PARAMS set PPA_POSPATH = '") + stored + "'"});
        ASSERT_TRUE(loadStationRecord(connected(), station, StationKey("DEMO-0001")));
        // Slashes become backslashes and "C:" goes in front, but a separator at the end stays:
        // "/etc/tillora/" gives "C:\etc\tillora\".
        EXPECT_EQ(station.PPA_POSPATH, loaded);
        customers.close();
    }
}

// The key column holds 40 characters: a longer key is not found (no SQL error), a key of 40
// characters that takes more bytes is.
TEST_F(LoadStationRecordTest, AKeyLongerThanTheColumnIsSimplyNotFound) {
    // Each letter takes two bytes in UTF-8, so the key has 40 characters in 80 bytes. A length
    // check that counted bytes would turn it away.
    std::string accented;
    for (int i = 0; i < 40; ++i) {
        accented += "\xC3\x89";
    }
    StationRow row;
    row.cp_pkey = "3";
    row.cp_license = accented;
    world.customer().execute({insertStation(row)});
    EXPECT_FALSE(loadStationRecord(connected(), station, StationKey(std::string(41, 'A'))));
    EXPECT_FALSE(loadStationRecord(connected(), station, StationKey(accented + "X")));
    // With the blanks it has 42 characters, so they must go before the length is judged.
    ASSERT_TRUE(loadStationRecord(connected(), station, StationKey(" " + accented + " ")));
    EXPECT_EQ(station.cp_pkey, "3");
}

// The references lead to no row, so the joins must be outer joins: an inner join would drop the
// station itself. The fields from the absent rows come back empty.
TEST_F(LoadStationRecordTest, AStationWithMissingReferencesIsStillFound) {
    StationRow row;
    row.cp_pkey = "2";
    row.cp_license = "BARE";
    row.cp_pv_code = "999";
    row.cp_pt_pkey = "999";
    row.cp_prt_pkey = "999";
    row.cp_ppa_pkey = "999";
    row.cp_ps_code = "55";
    world.customer().execute({insertStation(row)});
    ASSERT_TRUE(loadStationRecord(connected(), station, StationKey("bare")));
    EXPECT_EQ(station.cp_pkey, "2");
    EXPECT_EQ(station.pv_path, "");
    EXPECT_EQ(station.PPA_POSPATH, "");
    EXPECT_EQ(station.ps_name, "");
}

TEST_F(LoadStationRecordTest, SwitchesConvertWithTheirDefaults) {
    // The switches are stored as text. NULL, an empty text, trailing letters as in "12a" and a
    // number too large for an int all give the default, while a leading blank or a minus sign is
    // accepted. Only CP_PRINT_ALW defaults to 1.
    const struct {
        std::optional<std::string> stored;
        int printAlways;  // default 1
        int logTicket;    // default 0
    } cases[] = {
        {std::nullopt, 1, 0}, {"", 1, 0},     {"3", 3, 3},           {"12a", 1, 0},
        {" 4", 4, 4},         {"-2", -2, -2}, {"99999999999", 1, 0},
    };
    // Each case inserts a station of its own into the same database. Counting from 11 keeps clear
    // of the seeded station's key 1.
    int key = 10;
    for (const auto& c : cases) {
        StationRow row;
        row.cp_pkey = std::to_string(++key);
        row.cp_license = "K" + row.cp_pkey;
        row.CP_PRINT_ALW = c.stored;
        row.CP_LOG_TICKET = c.stored;
        row.CP_LOG_SIMPLE = c.stored;
        row.CP_FACT_CENTRALE = c.stored;
        row.CP_FACT_ACTIF = c.stored;
        world.customer().execute({insertStation(row)});
        // A new record for each case, so a value left by the case before cannot pass for a loaded
        // one.
        StationRecord loaded;
        ASSERT_TRUE(loadStationRecord(connected(), loaded, StationKey(row.cp_license)));
        const auto label = c.stored.value_or("NULL");
        EXPECT_EQ(loaded.CP_PRINT_ALW, c.printAlways) << label;
        EXPECT_EQ(loaded.CP_LOG_TICKET, c.logTicket) << label;
        EXPECT_EQ(loaded.CP_LOG_SIMPLE, c.logTicket) << label;
        EXPECT_EQ(loaded.CP_FACT_CENTRALE, c.logTicket) << label;
        EXPECT_EQ(loaded.CP_FACT_ACTIF, c.logTicket) << label;
    }
}

TEST_F(LoadStationRecordTest, StationFtpSettingsApplyOnlyWithAHost) {
    // The host decides for the whole block: if it is NULL or blank, login and password stay empty
    // and passive mode is on, whatever the columns hold. A host with blanks around it is kept as
    // stored. With a host, a NULL flag means not passive, but "yes" leaves passive mode on,
    // because the conversion fails before the flag is set.
    const struct {
        std::optional<std::string> host, login, password, passive;
        std::string wantHost, wantLogin, wantPassword;
        bool wantPassive;
    } cases[] = {
        {std::nullopt, "u", "p", "0", "", "", "", true},
        {"   ", "u", "p", "0", "", "", "", true},
        {" ftp.shop ", "u", "p", "0", " ftp.shop ", "u", "p", false},
        {"ftp.shop", "u", "p", "1", "ftp.shop", "u", "p", true},
        {"ftp.shop", "u", "p", std::nullopt, "ftp.shop", "u", "p", false},
        // Not a number: the error ends the block; what was reached stays.
        {"ftp.shop", "u", "p", "yes", "ftp.shop", "u", "p", true},
    };
    int key = 20;
    for (const auto& c : cases) {
        StationRow row;
        row.cp_pkey = std::to_string(++key);
        row.cp_license = "F" + row.cp_pkey;
        row.FTP_HOST = c.host;
        row.FTP_LOGIN = c.login;
        row.FTP_PASSWORD = c.password;
        row.FTP_PASSIVE = c.passive;
        world.customer().execute({insertStation(row)});
        StationRecord loaded;
        // An old host must not survive: the first two cases expect it to be emptied.
        loaded.CP_FTPHOST = "old";
        ASSERT_TRUE(loadStationRecord(connected(), loaded, StationKey(row.cp_license)))
            << row.cp_license;
        EXPECT_EQ(loaded.CP_FTPHOST, c.wantHost) << row.cp_license;
        EXPECT_EQ(loaded.CP_FTPLOGIN, c.wantLogin) << row.cp_license;
        EXPECT_EQ(loaded.CP_FTPMDP, c.wantPassword) << row.cp_license;
        EXPECT_EQ(loaded.CP_FTPPASSIF, c.wantPassive) << row.cp_license;
    }
}

TEST_F(LoadStationRecordTest, AnUnknownKeyLeavesTheRecordAndAClearedRecordKeepsItsSwitches) {
    ASSERT_TRUE(loadStationRecord(connected(), station, StationKey("DEMO-0001")));
    station.clearTexts();
    // The failed search must not touch the record, so the texts are still empty from clearTexts()
    // and the switches still hold what the first load gave them.
    EXPECT_FALSE(loadStationRecord(customers, station, StationKey("NO-SUCH-KEY")));
    EXPECT_EQ(station.cp_License, "");
    EXPECT_EQ(station.PPA_POSDB, "");
    EXPECT_EQ(station.CP_GENTEXT, "Generic Ticket");
    EXPECT_EQ(station.CP_LOG_TICKET, 1);
    EXPECT_EQ(station.CC_FIDELITYCARD, 1);
}

// The key page shows the error (see its tests).
TEST_F(LoadStationRecordTest, AMissingColumnThrowsItsError) {
    // Dropped before connected() is called, so the load meets the table already without the
    // column.
    world.customer().execute({"alter table customers drop CC_FIDELITYCARD"});
    std::string error;
    try {
        (void)loadStationRecord(connected(), station, StationKey("DEMO-0001"));
    } catch (const UnreadableStationRecord& unreadable) {
        error = unreadable.what();
    }
    EXPECT_NE(error.find("CC_FIDELITYCARD"), std::string::npos) << error;
    EXPECT_EQ(station.cp_License, "DEMO-0001");  // set before the failure
    // An exception does not mean an untouched record: the fields filled before the failing column
    // keep their new values.
    EXPECT_EQ(station.CP_GENTEXT, "Generic Ticket");
}

// Builds the customer database without the station's own FTP columns. They are optional, so their
// absence must not throw as that of CC_FIDELITYCARD does.
class LoadStationRecordWithoutStationFtp : public LoadStationRecordTest {
protected:
    LoadStationRecordWithoutStationFtp() : LoadStationRecordTest({.stationFtpColumns = false}) {}
};

TEST_F(LoadStationRecordWithoutStationFtp, LoadsWithEmptyFtpSettingsAndPassiveMode) {
    // Both fields start with the opposite of what is expected, so the test passes only if the load
    // really writes them.
    station.CP_FTPHOST = "old";
    station.CP_FTPPASSIF = false;
    ASSERT_TRUE(loadStationRecord(connected(), station, StationKey("DEMO-0001")));
    EXPECT_EQ(station.CP_FTPHOST, "");
    EXPECT_TRUE(station.CP_FTPPASSIF);
}

}  // namespace
}  // namespace tillsetup
