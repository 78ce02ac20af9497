/*
 * Connects to a customer database the way the program does: first to the master, then to the
 * location that the master's CUST_MASTER row names. The tests change the settings, that row or the
 * client library, and check the failure class, the location and the text that are left behind. The
 * flag given to connect decides whether a failure is also shown in the view. A failed object can
 * be used again once the cause is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "fixtures/customer_db.h"
#include "fixtures/sql_text.h"
#include "provisioning/customer_database.h"
#include "support/firebird_server.h"
#include "support/recording_view.h"
#include "support/unreachable_host.h"

namespace tillsetup {
namespace {

using fixtures::CustomerWorld;
using testing::FirebirdServer;
using testing::RecordingView;

// The members build on each other in this order: the server gives the library, and the world needs
// the library.
class ConnectCustomerTest : public ::testing::Test {
protected:
    FirebirdServer server = FirebirdServer::fromEnvironment();
    db::ClientLibrary library = server.library();
    CustomerWorld world{library};
    RecordingView view;
};

TEST_F(ConnectCustomerTest, ReachesTheCustomerDatabaseThroughTheMaster) {
    CustomerDatabase dm(library, world.settings(), view);
    EXPECT_TRUE(dm.connect(true));
    EXPECT_EQ(dm.lastFailureClass, 0);
    EXPECT_EQ(dm.location, world.customer().location());
    EXPECT_TRUE(dm.connected());
    // The connection is on the customer database: it has the stations, the master has not.
    EXPECT_TRUE(dm.findStation("DEMO-0001"));
    EXPECT_TRUE(view.messages.empty());
}

// The class tells where the trouble lies: 2 for no answer at an address on this machine, 1 for no
// answer elsewhere, 4 when a server answers but refuses the file or the password.
TEST_F(ConnectCustomerTest, FailuresAreClassifiedAndNameTheLocationTried) {
    const std::string silent = "127.0.0.1/1:/nowhere/cust.fdb";
    const std::string elsewhere = std::string(testing::kUnreachableHost) + ":/central/cust.fdb";
    const std::string missingFile = server.host + ":" + (server.dataDir / "none.fdb").string();
    const struct {
        const char* what;
        std::string masterPath;
        std::string customerPath;  // CUST_MASTER's location; empty: the world's own
        std::string password;      // DbAdminPassword; empty: the right one
        int fbError;
        std::string pathCust;
        const char* reason;  // a part of failureText
    } cases[] = {
        {"master silent on this machine", silent, "", "", 2, silent, "Unable to complete"},
        {"master elsewhere unreachable", elsewhere, "", "", 1, elsewhere, "Unable to complete"},
        {"customer database unreachable", "", elsewhere, "", 1, elsewhere, "Unable to complete"},
        {"customer database missing", "", missingFile, "", 4, missingFile, "none.fdb"},
        {"wrong DbAdminPassword", "", "", "wrong", 4, world.settings().CustomerMasterPath,
         "password"},
        {"a location without a colon", "127.0.0.1/1", "", "", 2, "127.0.0.1/1",
         "Unable to complete"},
    };
    for (const auto& c : cases) {
        // Written anew in each round, because an earlier case may have pointed the row somewhere
        // else.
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
        RecordingView quiet;
        CustomerDatabase dm(library, settings, quiet);
        EXPECT_FALSE(dm.connect(false)) << c.what;
        EXPECT_EQ(dm.lastFailureClass, c.fbError) << c.what;
        EXPECT_EQ(dm.firebirdMissingHere(), c.fbError == 2) << c.what;
        // The location is that of the database being tried when it failed. A wrong password
        // already fails at the master, so the master's path is kept; a missing customer file names
        // the customer's location.
        EXPECT_EQ(dm.location, c.pathCust) << c.what;
        EXPECT_NE(dm.failureText.find(c.reason), std::string::npos)
            << c.what << ": " << dm.failureText;
        // The text may end up in front of a user, so the administrator password must not be in it.
        EXPECT_EQ(dm.failureText.find(world.settings().DbAdminPassword), std::string::npos)
            << c.what;
        EXPECT_FALSE(dm.connected()) << c.what;
        // With false the failure is only recorded in the object and nothing is shown.
        EXPECT_TRUE(quiet.messages.empty()) << c.what;
    }
}

TEST_F(ConnectCustomerTest, ASuccessForgetsTheLastFailure) {
    Settings settings = world.settings();
    settings.DbAdminPassword = "wrong";
    CustomerDatabase dm(library, settings, view);
    EXPECT_FALSE(dm.connect(false));
    EXPECT_NE(dm.failureText, "");

    // Changed after dm was built, and the next connect uses it: dm reads the caller's settings at
    // each attempt, so they have to outlive it.
    settings.DbAdminPassword = world.settings().DbAdminPassword;
    EXPECT_TRUE(dm.connect(false));
    EXPECT_EQ(dm.lastFailureClass, 0);
    EXPECT_EQ(dm.failureText, "");
}

TEST_F(ConnectCustomerTest, ShowsFirebirdsTextWhenAsked) {
    Settings settings = world.settings();
    settings.CustomerMasterPath = "127.0.0.1/1:/x.fdb";
    CustomerDatabase dm(library, settings, view);
    EXPECT_FALSE(dm.connect(true));
    ASSERT_EQ(view.messages.size(), 1u);
    const std::string& text = view.messages.front();
    // The fixed head comes first, then a blank line and Firebird's own text.
    const std::string head =
        "Error with Firebird, please restart your computer or install Firebird Manually\n\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find("Unable to complete network request"), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find(world.settings().DbAdminPassword), std::string::npos);
}

TEST_F(ConnectCustomerTest, AMasterWithoutCustMasterRowFails) {
    world.master().execute({"delete from ACCESS"});
    CustomerDatabase dm(library, world.settings(), view);
    EXPECT_FALSE(dm.connect(false));
    // The master itself was reached, but no location was ever found, so location stays empty and
    // only the fact of a failure is checked.
    EXPECT_NE(dm.lastFailureClass, 0);
    EXPECT_EQ(dm.location, "");
}

TEST_F(ConnectCustomerTest, MissingClientLibraryIsClassThreeUntilTheLibraryArrives) {
    testing::TempImage image;
    // This library is looked for under the temporary image's paths, where no client file lies yet.
    auto stationLibrary = db::ClientLibrary::forStation(image.os().paths());
    CustomerDatabase dm(stationLibrary, world.settings(), view);
    EXPECT_FALSE(dm.connect(true));
    EXPECT_EQ(dm.lastFailureClass, 3);
    EXPECT_TRUE(dm.firebirdMissingHere());
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages.front().find("fbclient.dll"), std::string::npos);

    testing::placeFbclient(image, server.clientLibrary);  // as the Firebird setup would
    // The same library object is used as before, so a failed load must not be remembered: the next
    // connect looks for the file again.
    EXPECT_TRUE(dm.connect(false));
    EXPECT_EQ(dm.lastFailureClass, 0);
}

}  // namespace
}  // namespace tillsetup
