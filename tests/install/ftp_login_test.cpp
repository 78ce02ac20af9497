/*
 * Tests the search for a working FTP account among access rows, and the logins built from a row or
 * from settings. The search tests put one-user test servers behind the rows, then check the
 * returned index and whether the account was filled in or left alone. The last test needs no
 * server, since it only compares field values.
 */
#include "install/ftp_login.h"

#include <gtest/gtest.h>

#include "support/ftp_server.h"
#include "support/temp_image.h"

namespace tillsetup {
namespace {

using testing::FtpServer;
using testing::FtpServerOptions;

class FindFtpAccountTest : public ::testing::Test {
protected:
    FtpServerOptions serverFor(const std::string& user) const {
        // The user is a name and its password joined by a colon, as in "second:two".
        return testing::oneUserServer(root.path(), user);
    }

    testing::TempDir root;
    FtpClient client;
    std::vector<FtpAccountFailure> failures;
};

TEST_F(FindFtpAccountTest, EmptySelectionKeepsTheAccount) {
    FtpSettings account{"keep", "these", "values", true};
    EXPECT_EQ(findFtpAccount(client, {}, account, failures), std::nullopt);
    EXPECT_EQ(account.host, "keep");
    EXPECT_EQ(account.login, "these");
    EXPECT_EQ(account.password, "values");
    EXPECT_TRUE(account.passive);
}

TEST_F(FindFtpAccountTest, TheWorkingRowGoesIntoTheAccount) {
    const FtpServer refusing(serverFor("first:one"));
    const FtpServer second(serverFor("second:two"));
    // Row one has a wrong password and fails. Rows two and three would both log in and differ only
    // in the passive flag, so index 1 (counted from zero) and a false flag show that row two was
    // taken.
    const std::vector<AccessRow> rows{
        {"FTP_POS1", refusing.host(), "first", "wrong password", "1"},
        {"FTP_POS2", second.host(), "second", "two", "0"},
        {"FTP_POS3", second.host(), "second", "two", "1"},
    };
    FtpSettings account;
    EXPECT_EQ(findFtpAccount(client, rows, account, failures), std::optional<std::size_t>(1));
    EXPECT_EQ(account.host, second.host());
    EXPECT_EQ(account.login, "second");
    EXPECT_EQ(account.password, "two");
    EXPECT_FALSE(account.passive);
    EXPECT_EQ(failures.size(), 1u);
}

TEST_F(FindFtpAccountTest, NoWorkingRowLeavesTheAccountAsItWas) {
    const FtpServer server(serverFor("pos:right"));
    // Each row fails for its own reason: a wrong password, then a malformed host beside the right
    // password.
    const std::vector<AccessRow> rows{{"FTP_POS", server.host(), "pos", "wrong", "1"},
                                      {"FTP_POS_B", "bad host/name", "pos", "right", "1"}};
    FtpSettings account;
    EXPECT_EQ(findFtpAccount(client, rows, account, failures), std::nullopt);
    EXPECT_TRUE(account.host.empty());
    EXPECT_TRUE(account.login.empty());
}

TEST(FtpLoginTest, RowsAndSettingsLogInAsTheyRead) {
    // Only "1" turns passive mode on, with spaces around it ignored; "yes" leaves it off. A port
    // stays part of the host.
    const struct {
        AccessRow row;
        FtpLogin login;
    } cases[] = {
        {{"FTP_POS", "ftp.example:2121", "u", "p", "1"}, {"ftp.example:2121", "u", "p", true}},
        {{"FTP_POS", "ftp.example", "u", "p", " 1 "}, {"ftp.example", "u", "p", true}},
        {{"FTP_POS", "ftp.example", "u", "p", "0"}, {"ftp.example", "u", "p", false}},
        {{"FTP_POS", "ftp.example", "u", "p", "yes"}, {"ftp.example", "u", "p", false}},
    };
    for (const auto& c : cases) {
        const FtpLogin login = ftpLogin(c.row);
        EXPECT_EQ(login.host, c.login.host);
        EXPECT_EQ(login.user, c.login.user);
        EXPECT_EQ(login.password, c.login.password);
        EXPECT_EQ(login.passive, c.login.passive) << '"' << c.row.ACS_PASSIVE << '"';

        // The same row taken into settings first must give the same login.
        FtpSettings settings;
        takeAccessRow(settings, c.row);
        const FtpLogin again = ftpLogin(settings);
        EXPECT_EQ(again.host, c.login.host);
        EXPECT_EQ(again.user, c.login.user);
        EXPECT_EQ(again.password, c.login.password);
        EXPECT_EQ(again.passive, c.login.passive);
    }
}

}  // namespace
}  // namespace tillsetup
