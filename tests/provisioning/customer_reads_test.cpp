/*
 * Runs the reading queries of the customer database against seeded tables. Messages and stages
 * report by a bool whether there were rows and leave them in rows() until closeRows() or the next
 * read, while FTP accounts come back as a vector of their own. The reads also differ on a closed
 * connection: messages throw, FTP accounts reconnect.
 */
#include <gtest/gtest.h>

#include "install/install_texts.h"

#include <string>
#include <vector>

#include "db/error.h"
#include "fixtures/customer_db.h"
#include "provisioning/customer_database.h"
#include "support/firebird_server.h"
#include "transfer/ftp_account.h"

namespace tillsetup {
namespace {

using fixtures::CustomerWorld;
using fixtures::insertAccess;

class CustomerReadsTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on an open
    // connection.
    void SetUp() override { ASSERT_TRUE(customers.connect()); }

    testing::FirebirdServer server = testing::FirebirdServer::fromEnvironment();
    db::ClientLibrary library = server.library();
    CustomerWorld world{library};
    CustomerDatabase customers{library, world.settings()};
};

TEST_F(CustomerReadsTest, MessagesOfALanguage) {
    ASSERT_TRUE(customers.readMessages("EN"));
    const auto& rows = customers.rows();
    // The expected number grows with allInstallTexts(), but the other 26 are counted by hand and
    // change with the test data.
    EXPECT_EQ(rows.size(), 26u + allInstallTexts().size());
    EXPECT_EQ(rows.front().text("MSG_LNG_CODE"), "EN");
    EXPECT_EQ(rows.front().text("lng_name"), "English");  // joined
    customers.closeRows();
    EXPECT_TRUE(customers.rows().empty());

    // A language without messages gives false and an empty result, not an exception.
    EXPECT_FALSE(customers.readMessages("DE"));
    EXPECT_TRUE(customers.rows().empty());

    customers.close();
    // The error reaches the caller, which shows it (see the message texts' tests).
    EXPECT_THROW(customers.readMessages("EN"), db::Error);
}

TEST_F(CustomerReadsTest, StageNamesInCodeOrder) {
    ASSERT_TRUE(customers.readStages(" EN "));
    std::vector<std::string> codes, names;
    for (const auto& row : customers.rows()) {
        codes.push_back(row.text("ps_code"));
        names.push_back(row.text("psl_name"));
    }
    // The order is by number: sorted as text, "100" would come before "20". The names above were
    // found although the language was passed with blanks around it.
    EXPECT_EQ(codes, (std::vector<std::string>{"10", "20", "30", "40", "50", "60", "70", "80", "90",
                                               "100", "110", "120"}));
    EXPECT_EQ(names.front(), "Start");
    EXPECT_EQ(names.back(), "Installed");

    ASSERT_TRUE(customers.readStages("DE"));  // the stages, without names in that language
    EXPECT_EQ(customers.rows().size(), 12u);
    EXPECT_TRUE(customers.rows().front().isNull("psl_name"));
}

TEST_F(CustomerReadsTest, FtpAccountsByName) {
    // The rows go in unsorted, and three of the five qualify. XFTP_POS contains the wanted text
    // but does not start with it, so the name has to match from its beginning. FTP_POSX has no
    // passive flag at all, which must read as not passive.
    world.customer().execute({
        insertAccess("FTP_POS2", "ftp2.example:2121", "u2", "p2", "1"),
        insertAccess("FTP_POS1", "ftp1.example", "u1", "p'1", "0"),
        insertAccess("FTP_POSX", "ftpx.example", "ux", "px", std::nullopt),
        insertAccess("XFTP_POS", "nope", "n", "n", "1"),
        insertAccess("CUST_MASTER", "nope", "n", "n", "1"),
    });
    const auto rows = customers.readFtpAccounts();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].ACS_NAME, "FTP_POS1");
    // The quote in the password must come back unchanged.
    EXPECT_EQ(rows[0].ACS_PASS, "p'1");
    EXPECT_FALSE(isPassiveRow(rows[0]));
    EXPECT_EQ(rows[1].ACS_PATH_EXTERN, "ftp2.example:2121");
    EXPECT_EQ(rows[1].ACS_LOGIN, "u2");
    EXPECT_TRUE(isPassiveRow(rows[1]));
    EXPECT_EQ(rows[2].ACS_NAME, "FTP_POSX");
    EXPECT_FALSE(isPassiveRow(rows[2]));

    world.customer().execute({"delete from ACCESS"});
    EXPECT_TRUE(customers.readFtpAccounts().empty());
}

// The FTP accounts are read also after a download closed the customer database: the read opens
// it again and leaves it open.
TEST_F(CustomerReadsTest, FtpAccountsAreReadWithTheDatabaseClosedBefore) {
    world.customer().execute({insertAccess("FTP_POS1", "ftp1.example", "u1", "p1", "1")});
    customers.close();
    ASSERT_FALSE(customers.connected());
    const auto rows = customers.readFtpAccounts();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ACS_LOGIN, "u1");
    EXPECT_TRUE(customers.connected());
}

}  // namespace
}  // namespace tillsetup
