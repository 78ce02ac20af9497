/*
 * Checks the initial values of StationRecord and what clearTexts() empties. The fields to clear
 * are listed in clearedTextColumns(), which pairs a column name with a pointer to the member.
 */
#include <gtest/gtest.h>

#include "provisioning/records.h"

namespace tillsetup {
namespace {

TEST(StationRecordTest, StartsEmpty) {
    const StationRecord station;
    EXPECT_TRUE(station.cp_License.empty());
    EXPECT_EQ(station.CP_PRINT_ALW, 0);
    EXPECT_FALSE(station.CP_FTPPASSIF);
}

TEST(StationRecordTest, CleardataEmptiesFieldsOneTo38AndKeepsTheRest) {
    StationRecord station;
    for (const auto& column : StationRecord::clearedTextColumns()) {
        // Filled through the table's member pointers, so no listed field can be empty before the
        // clearing.
        station.*column.field = std::string("value of ") + column.column;
    }
    station.CP_INST_FB = "1";
    station.CP_GENTEXT = "Generic";
    station.CP_PRINT_ALW = 1;
    station.CP_BASE_CENTRALE = "srv:c:\\db.fdb";
    station.CP_FTPPASSIF = true;
    station.CP_FTPHOST = "ftp";
    station.CC_FIDELITYCARD = 7;

    station.clearTexts();

    // The loops walk the same table that is under test, so a field dropped from it would go
    // unnoticed without this count.
    ASSERT_EQ(StationRecord::clearedTextColumns().size(), 38U);
    for (const auto& column : StationRecord::clearedTextColumns()) {
        EXPECT_TRUE((station.*column.field).empty()) << column.column;
    }
    EXPECT_EQ(station.CP_INST_FB, "1");
    EXPECT_EQ(station.CP_GENTEXT, "Generic");
    EXPECT_EQ(station.CP_PRINT_ALW, 1);
    EXPECT_EQ(station.CP_BASE_CENTRALE, "srv:c:\\db.fdb");
    EXPECT_TRUE(station.CP_FTPPASSIF);
    EXPECT_EQ(station.CP_FTPHOST, "ftp");
    EXPECT_EQ(station.CC_FIDELITYCARD, 7);
}

TEST(StationRecordTest, ClearedColumnsRunFromTheKeyToTheDatabaseFile) {
    const auto& columns = StationRecord::clearedTextColumns();
    EXPECT_EQ(std::string(columns.front().column), "CP_PKEY");
    // The comparison is case-sensitive, so the spelling of the names in the table counts as well
    // as their order.
    EXPECT_EQ(std::string(columns[9].column), "cp_lng_code");
    EXPECT_EQ(std::string(columns.back().column), "PPA_POSDB");
}

}  // namespace
}  // namespace tillsetup
