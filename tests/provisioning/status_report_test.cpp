/*
 * Checks reportStatus(), which writes a log row for a station and then sets the station's status
 * code. The two writes succeed or fail separately: StatusReport as a bool speaks for the status,
 * logRowWritten and logRowRefusal for the log. The tests read the results back through the world's
 * own connection, so they see only what was committed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/error.h"
#include "db/statement.h"
#include "fixtures/customer_db.h"
#include "provisioning/customer_database.h"
#include "support/firebird_server.h"

namespace tillsetup {
namespace {

using fixtures::CustomerWorld;
using fixtures::readLog;

class StatusReportTest : public ::testing::Test {
protected:
    std::string storedStatus(const std::string& station) {
        auto& connection = world.customer().connection();
        // A new transaction for each read, so it sees what the other connection has committed by
        // then.
        db::Transaction transaction(connection);
        transaction.start();
        db::Statement select(transaction, "select cp_ps_code from cust_post where cp_pkey = :k");
        select.set("k", station);
        const auto rows = select.fetchAll();
        // "(none)" tells a station that does not exist from one whose code is empty.
        return rows.empty() ? "(none)" : rows.front().text("cp_ps_code");
    }
    std::vector<std::string> log(const std::string& station) {
        return readLog(world.customer().connection(), station);
    }

    testing::FirebirdServer server = testing::FirebirdServer::fromEnvironment();
    db::ClientLibrary library = server.library();
    CustomerWorld world{library};
    CustomerDatabase customers{library, world.settings()};
};

TEST_F(StatusReportTest, LogsTheReportAndSetsTheStationsCode) {
    ASSERT_TRUE(customers.connect());
    for (const char* info : {"10", "29"}) {
        const StatusReport report = customers.reportStatus("1", "29", info);
        EXPECT_TRUE(report);
        EXPECT_TRUE(report.logRowWritten);
        EXPECT_TRUE(report.logRowRefusal.empty()) << report.logRowRefusal;
    }
    EXPECT_EQ(storedStatus("1"), "29");
    // The log keeps a row for each report as code|info, while the station holds only the latest
    // code.
    EXPECT_EQ(log("1"), (std::vector<std::string>{"29|10", "29|29"}));
}

TEST_F(StatusReportTest, NothingIsWrittenWithoutStationOrCode) {
    ASSERT_TRUE(customers.connect());
    EXPECT_FALSE(customers.reportStatus("", "29", "x"));
    EXPECT_FALSE(customers.reportStatus("1", "", "x"));
    // The empty station is checked too, since a log row could have been written under it.
    EXPECT_TRUE(log("").empty());
    EXPECT_TRUE(log("1").empty());
    EXPECT_EQ(storedStatus("1"), "10");
}

TEST_F(StatusReportTest, AnUnknownStationStillGetsItsLogRow) {
    ASSERT_TRUE(customers.connect());
    // An update that finds no station is no failure, so the report still counts as true.
    EXPECT_TRUE(customers.reportStatus("999", "39", "x"));
    EXPECT_EQ(log("999"), (std::vector<std::string>{"39|x"}));
}

TEST_F(StatusReportTest, ReconnectsAfterTheConnectionWasClosed) {
    ASSERT_TRUE(customers.connect());
    customers.close();
    EXPECT_FALSE(customers.connected());
    EXPECT_TRUE(customers.reportStatus("1", "49", "40"));
    EXPECT_TRUE(customers.connected());
    EXPECT_EQ(storedStatus("1"), "49");
}

TEST_F(StatusReportTest, ALogFailureIsToldAndTheStatusIsStillSet) {
    ASSERT_TRUE(customers.connect());
    const StatusReport report =
        customers.reportStatus("1", "59", std::string(300, 'i'));  // pl_info holds 200
    // True although the log row was refused: a caller who cares about the log has to look at
    // logRowWritten.
    EXPECT_TRUE(report);
    EXPECT_FALSE(report.logRowWritten);
    EXPECT_NE(report.logRowRefusal.find("truncation"), std::string::npos) << report.logRowRefusal;
    EXPECT_EQ(storedStatus("1"), "59");
    EXPECT_TRUE(log("1").empty());
}

TEST_F(StatusReportTest, AStatusUpdateFailureIsSilentAndFalse) {
    ASSERT_TRUE(customers.connect());
    const StatusReport report =
        customers.reportStatus("1", "error_connect", "x");  // cp_ps_code is a number
    // The opposite case: the log accepts the code as text, the numeric status column does not. The
    // log row must outlast the failed update, so the two cannot share one rollback.
    EXPECT_FALSE(report);
    EXPECT_TRUE(report.logRowWritten);
    EXPECT_TRUE(report.logRowRefusal.empty()) << report.logRowRefusal;
    EXPECT_EQ(storedStatus("1"), "10");
    EXPECT_EQ(log("1"), (std::vector<std::string>{"error_connect|x"}));
}

TEST_F(StatusReportTest, AFailedReconnectReachesTheCaller) {
    // Failing to open the connection is thrown, unlike a refused log row or update, which come
    // back in the StatusReport.
    EXPECT_THROW(customers.reportStatus("1", "29", "x"), db::Error);  // never connected
}

}  // namespace
}  // namespace tillsetup
