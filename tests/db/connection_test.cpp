/*
 * Checks connections against a running Firebird server: the errors of failed attempts,
 * disconnecting and reconnecting, paths beyond ASCII and work refused while unconnected. The
 * fixture supplies the server's details and one client library, which the tests share between
 * their scratch databases and connections. Work follows a fixed order: connect, start a
 * Transaction on the connection, then run Statements in that transaction.
 */
#include <gtest/gtest.h>

#include <string>

#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/firebird_server.h"

namespace tillsetup::db {
namespace {

using testing::FirebirdServer;
using testing::ScratchDatabase;

constexpr std::intptr_t kNetworkError = 335544721;  // isc_network_error
constexpr std::intptr_t kLoginError = 335544472;    // isc_login
constexpr std::intptr_t kIoError = 335544344;       // isc_io_error

class ConnectionTest : public ::testing::Test {
protected:
    // The library is obtained from the server, and members are initialised in the order they are
    // declared, so server must stay first.
    FirebirdServer server = FirebirdServer::fromEnvironment();
    ClientLibrary library = server.library();
};

TEST_F(ConnectionTest, FailuresCarryFirebirdsTextAndCode) {
    ScratchDatabase database(library);
    const struct {
        const char* what;
        ConnectParams params;
        const char* text;
        std::intptr_t code;
    } cases[] = {
        {"no server on the port",
         {.server = "127.0.0.1/1", .database = "/x.fdb", .password = server.password},
         "Unable to complete network request to host",
         kNetworkError},
        {"wrong password",
         {.server = server.host, .database = database.file().string(), .password = "wrong"},
         "user name and password are not defined",
         kLoginError},
        {"no such file",
         {.server = server.host,
          .database = (server.dataDir / "missing.fdb").string(),
          .password = server.password},
         "I/O error",
         kIoError},
    };
    for (const auto& c : cases) {
        // A new connection for each case keeps one failed attempt from affecting the next.
        Connection connection(library);
        try {
            connection.connect(c.params);
            // ADD_FAILURE records the failure and goes on, where FAIL would leave the test and
            // skip the remaining cases.
            ADD_FAILURE() << c.what << ": connected";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos)
                << c.what << ": " << e.what();
            EXPECT_EQ(e.gdsCode(), c.code) << c.what;
            EXPECT_FALSE(e.sqlState().empty()) << c.what;
        }
        EXPECT_FALSE(connection.connected());
    }
}

TEST_F(ConnectionTest, DisconnectRollsBackWhatIsActiveAndReconnectUsesTheSameParameters) {
    ScratchDatabase database(library);
    database.execute({"create table t (a integer)"});

    Connection connection(library);
    connection.connect(database.params());
    Transaction transaction(connection);
    transaction.start();
    Statement insert(transaction, "insert into t (a) values (:a)");
    insert.set("a", std::int64_t{1});
    insert.execute();

    connection.disconnect();  // Firebird refuses a detach with an active transaction
    EXPECT_FALSE(connection.connected());
    EXPECT_FALSE(transaction.active());
    // The Statement object outlives the attachment it was prepared on, but running it while
    // disconnected must throw.
    EXPECT_THROW(insert.execute(), Error);

    // reconnect() takes no arguments and uses what connect() was given. The transaction object is
    // kept as well, but has to be started again.
    connection.reconnect();
    transaction.start();
    Statement count(transaction, "select count(*) as n from t");
    count.execute();
    EXPECT_EQ(count.integer("N"), 0);  // the insert was rolled back

    // The earlier statement prepares itself again on the new attachment.
    insert.set("a", std::int64_t{2});
    insert.execute();
    transaction.commit();
    // commit() ended the transaction, so a new one is needed before the count can run. The first
    // insert was lost and the second kept, which makes one row.
    transaction.start();
    count.execute();
    EXPECT_EQ(count.integer("n"), 1);
}

// A database path beyond ASCII ("é", "€") is created, opened and named back as it was given.
TEST_F(ConnectionTest, APathWithCharactersBeyondAsciiOpens) {
    ScratchDatabase database(library, "caf\xC3\xA9-\xE2\x82\xAC");
    Connection connection(library);
    connection.connect(database.params());
    Transaction transaction(connection);
    transaction.start();
    // mon$database has a single row describing the current attachment's database, so the path
    // compared here is the one the server reports, after conversion in both directions.
    Statement statement(transaction, "select mon$database_name as name from mon$database");
    const auto rows = statement.fetchAll();
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows.front().text("name"), database.file().string());
    transaction.rollbackQuietly();
}

TEST_F(ConnectionTest, CloseNeverThrowsAndAnUnconnectedConnectionRefusesWork) {
    Connection connection(library);
    // Closing a connection that was never opened must simply return; an exception here would fail
    // the test. Running SQL or starting a transaction on it must throw instead.
    connection.close();
    EXPECT_THROW(connection.executeImmediate("select 1 from rdb$database"), Error);
    Transaction transaction(connection);
    EXPECT_THROW(transaction.start(), Error);
}

}  // namespace
}  // namespace tillsetup::db
