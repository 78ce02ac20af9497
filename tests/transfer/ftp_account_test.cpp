#include "transfer/ftp_account.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/ftp_server.h"
#include "support/temp_image.h"

namespace tillsetup {
namespace {

using testing::FtpServer;
using testing::FtpServerOptions;

class FirstWorkingLoginTest : public ::testing::Test {
protected:
    FtpServerOptions serverFor(const std::string& user) const {
        return testing::oneUserServer(root.path(), user);
    }
    static long connections(const FtpServer& server) {
        const auto commands = server.commands();
        return std::count(commands.begin(), commands.end(), "CONNECT");
    }

    testing::TempDir root;
    FtpClient client;
    std::vector<FtpAccountFailure> failures;
};

TEST_F(FirstWorkingLoginTest, NoLoginTriesNothing) {
    EXPECT_EQ(firstWorkingLogin(client, {}, failures), std::nullopt);
    EXPECT_TRUE(failures.empty());
    EXPECT_FALSE(client.connected());
}

TEST_F(FirstWorkingLoginTest, FirstWorkingLoginWinsAndLaterLoginsAreNeverTried) {
    const FtpServer first(serverFor("first:one"));
    const FtpServer second(serverFor("second:two"));
    const FtpServer third(serverFor("third:three"));
    const std::vector<FtpLogin> logins{
        {"127.0.0.1:1", "nobody", "x", true},             // no server listening
        {first.host(), "first", "wrong password", true},  // login refused
        {second.host(), "second", "two", false},
        {third.host(), "third", "three", true},
    };
    EXPECT_EQ(firstWorkingLogin(client, logins, failures), std::optional<std::size_t>(2));
    EXPECT_FALSE(client.connected());
    EXPECT_EQ(connections(first), 1);
    EXPECT_EQ(connections(second), 1);
    EXPECT_EQ(connections(third), 0);
    // The silent server is named by where it is; the refused login by the server's answer only.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].where, "127.0.0.1:1");
    EXPECT_FALSE(failures[0].why.empty());
    EXPECT_EQ(failures[1].where, "");
    EXPECT_FALSE(failures[1].why.empty());
    EXPECT_EQ(failures[1].why.find("wrong password"), std::string::npos) << failures[1].why;
}

TEST_F(FirstWorkingLoginTest, NoWorkingLoginGivesNothing) {
    const FtpServer server(serverFor("pos:right"));
    const std::vector<FtpLogin> logins{{server.host(), "pos", "wrong", true},
                                       {"bad host/name", "pos", "right", true}};
    EXPECT_EQ(firstWorkingLogin(client, logins, failures), std::nullopt);
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_FALSE(client.connected());
}

}  // namespace
}  // namespace tillsetup
