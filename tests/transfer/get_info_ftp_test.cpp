/*
 * Runs GetInfoFtp against FTP servers set up for each test and checks which access row it settles
 * on, what it writes into the caller's TfTP and that the client ends up disconnected. The result
 * is the zero-based index of the winning row, or nullopt. A last test covers how the passive
 * column of a row is read.
 */
#include "transfer/get_info_ftp.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/ftp_server.h"
#include "support/temp_image.h"

namespace tillsetup {
namespace {

using testing::FtpServer;
using testing::FtpServerOptions;

class GetInfoFtpTest : public ::testing::Test {
protected:
    FtpServerOptions serverFor(const std::string& user) const {
        FtpServerOptions options;
        options.root = root.path();
        options.users = {user};
        return options;
    }
    // Counts the CONNECT entries in the server's command log. The log is held in a local so that
    // begin and end belong to the same container.
    static long connections(const FtpServer& server) {
        const auto commands = server.commands();
        return std::count(commands.begin(), commands.end(), "CONNECT");
    }

    testing::TempDir root;
    FtpClient client;
};

TEST_F(GetInfoFtpTest, EmptySelectionTriesNothing) {
    // Filled beforehand, so a write to Host or login would show even when no row is tried.
    TfTP aftp{"keep", "these", "values", "typ", true};
    EXPECT_EQ(GetInfoFtp(client, {}, aftp), std::nullopt);
    EXPECT_EQ(aftp.Host, "keep");
    EXPECT_EQ(aftp.login, "these");
    EXPECT_FALSE(client.connected());
}

TEST_F(GetInfoFtpTest, FirstWorkingRowWinsAndLaterRowsAreNeverTried) {
    const FtpServer first(serverFor("first:one"));
    const FtpServer second(serverFor("second:two"));
    const FtpServer third(serverFor("third:three"));
    // Rows 0 and 1 fail in different ways, row 2 logs in, so the index is 2. Row 3 would work as
    // well; its count of 0 connections shows that the search stops at the first success.
    const std::vector<AccessRow> rows{
        {"FTP_POS1", "127.0.0.1:1", "nobody", "x", "1"},             // no server listening
        {"FTP_POS2", first.host(), "first", "wrong password", "1"},  // login refused
        {"FTP_POS3", second.host(), "second", "two", "0"},
        {"FTP_POS4", third.host(), "third", "three", "1"},
    };
    TfTP aftp;
    aftp.typeFtp = "kept";
    EXPECT_EQ(GetInfoFtp(client, rows, aftp), std::optional<std::size_t>(2));
    EXPECT_EQ(aftp.Host, second.host());
    EXPECT_EQ(aftp.login, "second");
    EXPECT_EQ(aftp.passwd, "two");
    EXPECT_FALSE(aftp.passive);
    EXPECT_EQ(aftp.typeFtp, "kept");
    EXPECT_FALSE(client.connected());
    // The refused login still counts as one connection, which also shows that the row is not
    // retried.
    EXPECT_EQ(connections(first), 1);
    EXPECT_EQ(connections(second), 1);
    EXPECT_EQ(connections(third), 0);
}

TEST_F(GetInfoFtpTest, NoWorkingRowGivesNothing) {
    const FtpServer server(serverFor("pos:right"));
    // The second row has the right password, so only its host can make it fail.
    const std::vector<AccessRow> rows{{"FTP_POS", server.host(), "pos", "wrong", "1"},
                                      {"FTP_POS_B", "bad host/name", "pos", "right", "1"}};
    TfTP aftp;
    EXPECT_EQ(GetInfoFtp(client, rows, aftp), std::nullopt);
    EXPECT_TRUE(aftp.Host.empty());
}

TEST(IsPassiveRowTest, OnlyOneMeansPassive) {
    // The column is read as a number, not compared as text: " 1 " and "01" both mean passive,
    // while an empty or non-numeric value means active.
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

}  // namespace
}  // namespace tillsetup
