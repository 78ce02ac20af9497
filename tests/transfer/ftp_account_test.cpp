/*
 * Checks the search for the first FTP account that works in a list of access rows, and the reading
 * of a row's passive flag. Local FTP servers, each with one account, stand behind the rows, and
 * their command logs show which of them were contacted. The search returns the index of the row
 * and fills in the account; without a working row it returns nothing.
 */
#include "transfer/ftp_account.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/ftp_server.h"
#include "support/temp_image.h"

namespace tillsetup {
namespace {

using testing::FtpServer;
using testing::FtpServerOptions;

class FindFtpAccountTest : public ::testing::Test {
protected:
    FtpServerOptions serverFor(const std::string& user) const {
        FtpServerOptions options;
        options.root = root.path();
        options.users = {user};
        return options;
    }
    // The server logs a CONNECT entry for a connection, so this also counts connections whose
    // login was refused.
    static long connections(const FtpServer& server) {
        const auto commands = server.commands();
        return std::count(commands.begin(), commands.end(), "CONNECT");
    }

    testing::TempDir root;
    FtpClient client;
};

TEST_F(FindFtpAccountTest, EmptySelectionTriesNothing) {
    // Filled beforehand to show that an empty selection leaves the caller's values alone.
    FtpSettings account{"keep", "these", "values", true};
    EXPECT_EQ(findFtpAccount(client, {}, account), std::nullopt);
    EXPECT_EQ(account.host, "keep");
    EXPECT_EQ(account.login, "these");
    EXPECT_FALSE(client.connected());
}

TEST_F(FindFtpAccountTest, FirstWorkingRowWinsAndLaterRowsAreNeverTried) {
    const FtpServer first(serverFor("first:one"));
    const FtpServer second(serverFor("second:two"));
    const FtpServer third(serverFor("third:three"));
    const std::vector<AccessRow> rows{
        {"FTP_POS1", "127.0.0.1:1", "nobody", "x", "1"},             // no server listening
        {"FTP_POS2", first.host(), "first", "wrong password", "1"},  // login refused
        {"FTP_POS3", second.host(), "second", "two", "0"},
        {"FTP_POS4", third.host(), "third", "three", "1"},
    };
    FtpSettings account;
    // Rows are counted from 0, so 2 is FTP_POS3, the first one after the closed port and the
    // refused login.
    EXPECT_EQ(findFtpAccount(client, rows, account), std::optional<std::size_t>(2));
    EXPECT_EQ(account.host, second.host());
    EXPECT_EQ(account.login, "second");
    EXPECT_EQ(account.password, "two");
    // Follows from the "0" in the last column of that row.
    EXPECT_FALSE(account.passive);
    EXPECT_FALSE(client.connected());
    EXPECT_EQ(connections(first), 1);
    EXPECT_EQ(connections(second), 1);
    EXPECT_EQ(connections(third), 0);
}

TEST_F(FindFtpAccountTest, NoWorkingRowGivesNothing) {
    const FtpServer server(serverFor("pos:right"));
    // The second row has the right password but a host that cannot be an address, so each row
    // fails for its own reason.
    const std::vector<AccessRow> rows{{"FTP_POS", server.host(), "pos", "wrong", "1"},
                                      {"FTP_POS_B", "bad host/name", "pos", "right", "1"}};
    FtpSettings account;
    EXPECT_EQ(findFtpAccount(client, rows, account), std::nullopt);
    EXPECT_TRUE(account.host.empty());
}

TEST(IsPassiveRowTest, OnlyOneMeansPassive) {
    const struct {
        const char* value;
        bool passive;
    } cases[] = {{"1", true},  {" 1 ", true},  {"0", false}, {"", false},
                 {"2", false}, {"yes", false}, {"01", true}};
    // Blanks around the digit and a leading zero still give one, so the flag is not compared as
    // bare text; any other number or word means active mode.
    for (const auto& c : cases) {
        AccessRow row;
        row.ACS_PASSIVE = c.value;
        EXPECT_EQ(isPassiveRow(row), c.passive) << '"' << c.value << '"';
    }
}

}  // namespace
}  // namespace tillsetup
