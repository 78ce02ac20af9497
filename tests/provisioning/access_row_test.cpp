/*
 * Checks how a row's passive flag is read, and that taking a row over replaces the account's host,
 * login, password and mode.
 */
#include "provisioning/access_row.h"

#include <gtest/gtest.h>

namespace tillsetup {
namespace {

// The flag is read as a number: " 1 " and "01" are passive, while 2, words and an empty text are
// not.
TEST(IsPassiveRowTest, OnlyOneMeansPassive) {
    const struct {
        const char* value;
        bool passive;
    } cases[] = {{"1", true},  {" 1 ", true},  {"0", false}, {"", false},
                 {"2", false}, {"yes", false}, {"01", true}};
    for (const auto& c : cases) {
        AccessRow row;
        row.ACS_PASSIVE = c.value;
        EXPECT_EQ(isPassiveRow(row), c.passive) << '"' << c.value << '"';
    }
}

TEST(TakeAccessRowTest, TakesTheRowsLogin) {
    FtpSettings account{"old", "old-user", "old-pass", false};
    takeAccessRow(account, {"FTP_POS", "ftp.example:2121", "user", "pass", "1"});
    EXPECT_EQ(account.host, "ftp.example:2121");
    EXPECT_EQ(account.login, "user");
    EXPECT_EQ(account.password, "pass");
    EXPECT_TRUE(account.passive);
}

}  // namespace
}  // namespace tillsetup
