#include <gtest/gtest.h>

#include <string>

#include "fixtures/customer_db.h"
#include "fixtures/sql_literal.h"
#include "provisioning/customer_database.h"
#include "support/firebird_server.h"
#include "support/recording_view.h"
#include "support/unreachable_host.h"

namespace tillsetup {
namespace {

using fixtures::CustomerWorld;
using testing::FirebirdServer;
using testing::RecordingView;

class ConnectCustomerTest : public ::testing::Test {
protected:
    FirebirdServer server = FirebirdServer::fromEnvironment();
    db::ClientLibrary library = server.library();
    CustomerWorld world{library};
    RecordingView view;
};

TEST_F(ConnectCustomerTest, ReachesTheCustomerDatabaseThroughTheMaster) {
    TDmtillsetup dm(library, world.settings(), view);
    EXPECT_TRUE(dm.ConnectCustomer(true));
    EXPECT_EQ(dm.FBError, 0);
    EXPECT_EQ(dm.PathCust, world.customer().location());
    EXPECT_TRUE(dm.CustomerConnected());
    // The connection is on the customer database: it has the stations, the master has not.
    EXPECT_TRUE(dm.OpenLicense("DEMO-0001"));
    EXPECT_TRUE(view.messages.empty());
}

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
        const char* reason;  // a part of FBErrorText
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
        TDmtillsetup dm(library, settings, quiet);
        EXPECT_FALSE(dm.ConnectCustomer(false)) << c.what;
        EXPECT_EQ(dm.FBError, c.fbError) << c.what;
        EXPECT_EQ(dm.FirebirdMissingHere(), c.fbError == 2) << c.what;
        EXPECT_EQ(dm.PathCust, c.pathCust) << c.what;
        EXPECT_NE(dm.FBErrorText.find(c.reason), std::string::npos)
            << c.what << ": " << dm.FBErrorText;
        EXPECT_EQ(dm.FBErrorText.find(world.settings().DbAdminPassword), std::string::npos)
            << c.what;
        EXPECT_FALSE(dm.CustomerConnected()) << c.what;
        EXPECT_TRUE(quiet.messages.empty()) << c.what;
    }
}

TEST_F(ConnectCustomerTest, ASuccessForgetsTheLastFailure) {
    Settings settings = world.settings();
    settings.DbAdminPassword = "wrong";
    TDmtillsetup dm(library, settings, view);
    EXPECT_FALSE(dm.ConnectCustomer(false));
    EXPECT_NE(dm.FBErrorText, "");

    settings.DbAdminPassword = world.settings().DbAdminPassword;
    EXPECT_TRUE(dm.ConnectCustomer(false));
    EXPECT_EQ(dm.FBError, 0);
    EXPECT_EQ(dm.FBErrorText, "");
}

TEST_F(ConnectCustomerTest, ShowsFirebirdsTextWhenAsked) {
    Settings settings = world.settings();
    settings.CustomerMasterPath = "127.0.0.1/1:/x.fdb";
    TDmtillsetup dm(library, settings, view);
    EXPECT_FALSE(dm.ConnectCustomer(true));
    ASSERT_EQ(view.messages.size(), 1u);
    const std::string& text = view.messages.front();
    const std::string head =
        "Error with Firebird, please restart your computer or install Firebird Manually\n\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find("Unable to complete network request"), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find(world.settings().DbAdminPassword), std::string::npos);
}

TEST_F(ConnectCustomerTest, AMasterWithoutCustMasterRowFails) {
    world.master().execute({"delete from ACCESS"});
    TDmtillsetup dm(library, world.settings(), view);
    EXPECT_FALSE(dm.ConnectCustomer(false));
    EXPECT_NE(dm.FBError, 0);
    EXPECT_EQ(dm.PathCust, "");
}

TEST_F(ConnectCustomerTest, MissingClientLibraryIsClassThreeUntilTheLibraryArrives) {
    testing::TempImage image;
    auto stationLibrary = db::ClientLibrary::forStation(image.os().paths());
    TDmtillsetup dm(stationLibrary, world.settings(), view);
    EXPECT_FALSE(dm.ConnectCustomer(true));
    EXPECT_EQ(dm.FBError, 3);
    EXPECT_TRUE(dm.FirebirdMissingHere());
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_NE(view.messages.front().find("fbclient.dll"), std::string::npos);

    testing::placeFbclient(image, server.clientLibrary);  // as the Firebird setup would
    EXPECT_TRUE(dm.ConnectCustomer(false));
    EXPECT_EQ(dm.FBError, 0);
}

}  // namespace
}  // namespace tillsetup
