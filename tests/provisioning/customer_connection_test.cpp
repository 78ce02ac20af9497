/*
 * Checks how connect() gets from the configured master database to the customer database and what
 * it leaves behind when a step fails. The master's ACCESS row CUST_MASTER supplies the customer
 * database's location, so a test can break the first step through Settings and the second by
 * rewriting that row. The outcome is then read back from lastFailure(), failureText and location,
 * which describe the latest attempt. The tests run against a real Firebird server taken from the
 * environment, with databases built anew for each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "fixtures/customer_db.h"
#include "fixtures/sql_literal.h"
#include "provisioning/customer_database.h"
#include "support/firebird_server.h"
#include "support/unreachable_host.h"

namespace tillsetup {
namespace {

using fixtures::CustomerWorld;
using testing::FirebirdServer;

// Members are built in the order they are declared, and that order matters: the library comes from
// the server, and the world's databases are made through the library.
class CustomerConnectTest : public ::testing::Test {
protected:
    FirebirdServer server = FirebirdServer::fromEnvironment();
    db::ClientLibrary library = server.library();
    CustomerWorld world{library};
};

TEST_F(CustomerConnectTest, ReachesTheCustomerDatabaseThroughTheMaster) {
    CustomerDatabase customers(library, world.settings());
    EXPECT_TRUE(customers.connect());
    EXPECT_EQ(customers.lastFailure(), std::nullopt);
    EXPECT_EQ(customers.location, world.customer().location());
    EXPECT_TRUE(customers.connected());
    // The connection is on the customer database: it has the stations, the master has not.
    EXPECT_TRUE(customers.findStation(StationKey("DEMO-0001")));
}

// Each case breaks one step, and the expected location tells which: the master's path when the
// master fails, the customer's path once the master has been read.
TEST_F(CustomerConnectTest, FailuresAreClassifiedAndNameTheLocationTried) {
    const std::string silent = "127.0.0.1/1:/nowhere/cust.fdb";
    const std::string elsewhere = std::string(testing::kUnreachableHost) + ":/central/cust.fdb";
    // The host is the running server and only the file is absent, so the server itself answers
    // with an error. That is why this case expects Refused, not one of the two network failures.
    const std::string missingFile = server.host + ":" + (server.dataDir / "none.fdb").string();
    const struct {
        const char* what;
        std::string masterPath;
        std::string customerPath;  // CUST_MASTER's location; empty: the world's own
        std::string password;      // DbAdminPassword; empty: the right one
        FirebirdFailure failure;
        std::string location;
        const char* reason;  // a part of failureText
    } cases[] = {
        {"master silent on this machine", silent, "", "", FirebirdFailure::LocalServerSilent,
         silent, "Unable to complete"},
        {"master elsewhere unreachable", elsewhere, "", "", FirebirdFailure::ServerUnreachable,
         elsewhere, "Unable to complete"},
        {"customer database unreachable", "", elsewhere, "", FirebirdFailure::ServerUnreachable,
         elsewhere, "Unable to complete"},
        {"customer database missing", "", missingFile, "", FirebirdFailure::Refused, missingFile,
         "none.fdb"},
        {"wrong DbAdminPassword", "", "", "wrong", FirebirdFailure::Refused,
         world.settings().CustomerMasterPath, "password"},
        {"a location without a colon", "127.0.0.1/1", "", "", FirebirdFailure::LocalServerSilent,
         "127.0.0.1/1", "Unable to complete"},
    };
    for (const auto& c : cases) {
        // All cases share one world, so the row is written in every pass, also when the case
        // leaves customerPath empty. Otherwise the wrong password case would inherit none.fdb from
        // the case before it.
        world.master().execute(
            {"update ACCESS set ACS_PATH_EXTERN = " +
             fixtures::sqlText(c.customerPath.empty() ? world.customer().location()
                                                      : c.customerPath) +
             " where ACS_NAME = 'CUST_MASTER'"});
        Settings settings = world.settings();
        if (!c.masterPath.empty()) {
            settings.CustomerMasterPath = c.masterPath;
        }
        if (!c.password.empty()) {
            settings.DbAdminPassword = c.password;
        }
        CustomerDatabase customers(library, settings);
        EXPECT_FALSE(customers.connect()) << c.what;
        EXPECT_EQ(customers.lastFailure(), c.failure) << c.what;
        // Of the failures in this table only a silent server on this machine counts as Firebird
        // missing here. An unreachable remote server or a refusal must not ask for an
        // installation.
        EXPECT_EQ(customers.firebirdMissingHere(), c.failure == FirebirdFailure::LocalServerSilent)
            << c.what;
        EXPECT_EQ(customers.location, c.location) << c.what;
        EXPECT_NE(customers.failureText.find(c.reason), std::string::npos)
            << c.what << ": " << customers.failureText;
        // Searches for the right password, even in the case that logs in with "wrong": no failure
        // text may carry it, because the text is meant to be shown.
        EXPECT_EQ(customers.failureText.find(world.settings().DbAdminPassword), std::string::npos)
            << c.what;
        EXPECT_FALSE(customers.connected()) << c.what;
    }
}

TEST_F(CustomerConnectTest, ASuccessForgetsTheLastFailure) {
    Settings settings = world.settings();
    settings.DbAdminPassword = "wrong";
    CustomerDatabase customers(library, settings);
    EXPECT_FALSE(customers.connect());
    EXPECT_NE(customers.failureText, "");

    // The same object has to succeed after this change, so connect() must read the caller's
    // Settings at each attempt and not a copy made in the constructor.
    settings.DbAdminPassword = world.settings().DbAdminPassword;
    EXPECT_TRUE(customers.connect());
    EXPECT_EQ(customers.lastFailure(), std::nullopt);
    EXPECT_EQ(customers.failureText, "");
}

// The key page shows this text in its message (see the key page's tests).
TEST_F(CustomerConnectTest, KeepsFirebirdsTextOfTheFailure) {
    Settings settings = world.settings();
    settings.CustomerMasterPath = "127.0.0.1/1:/x.fdb";
    CustomerDatabase customers(library, settings);
    EXPECT_FALSE(customers.connect());
    const std::string& text = customers.failureText;
    EXPECT_NE(text.find("Unable to complete network request"), std::string::npos) << text;
    EXPECT_EQ(text.find(world.settings().DbAdminPassword), std::string::npos);
}

TEST_F(CustomerConnectTest, AMasterWithoutCustMasterRowFails) {
    // The master still opens, but it has no location to give. The location must then stay empty
    // and not fall back to the master's path, and which kind of failure is reported is left open.
    world.master().execute({"delete from ACCESS"});
    CustomerDatabase customers(library, world.settings());
    EXPECT_FALSE(customers.connect());
    EXPECT_NE(customers.lastFailure(), std::nullopt);
    EXPECT_EQ(customers.location, "");
}

TEST_F(CustomerConnectTest, AMissingClientLibraryIsMendedWhenTheLibraryArrives) {
    testing::TempImage image;
    // Looks for the client under the temporary image's paths, where no fbclient.dll lies yet, so a
    // client installed on the test machine does not count.
    auto stationLibrary = db::ClientLibrary::forStation(image.os().paths());
    CustomerDatabase customers(stationLibrary, world.settings());
    EXPECT_FALSE(customers.connect());
    EXPECT_EQ(customers.lastFailure(), FirebirdFailure::ClientMissing);
    EXPECT_TRUE(customers.firebirdMissingHere());
    EXPECT_NE(customers.failureText.find("fbclient.dll"), std::string::npos)
        << customers.failureText;

    testing::placeFbclient(image, server.clientLibrary);  // as the Firebird setup would
    // The object that has just failed must now connect, so a client once found missing may not be
    // remembered as missing: the library has to be looked for again.
    EXPECT_TRUE(customers.connect());
    EXPECT_EQ(customers.lastFailure(), std::nullopt);
}

}  // namespace
}  // namespace tillsetup
