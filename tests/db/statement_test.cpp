/*
 * Checks Statement against a running Firebird server: binding by name and by position, reading
 * rows back, stored procedures, errors and what one transaction sees of another. The fixture
 * creates tables and procedures in a scratch database, then connects and starts a transaction, so
 * each test begins ready to run SQL. A test typically prepares a statement, sets its parameters,
 * executes it and reads the result through a second statement in the same transaction, which sees
 * the uncommitted rows.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "db/connection.h"
#include "db/error.h"
#include "db/statement.h"
#include "support/firebird_server.h"

namespace tillsetup::db {
namespace {

using testing::FirebirdServer;
using testing::ScratchDatabase;

class StatementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The schema is created before the fixture's own connection and transaction begin, so the
        // tests find the tables in place. GoogleTest builds a new fixture for each test, so t
        // starts empty and ids can begin at 1 every time.
        database.execute({
            "create table t (id integer not null primary key, name varchar(40), code char(6),"
            " small smallint, big bigint, price numeric(15,2), ratio double precision,"
            " born date, seen timestamp, at_time time, note blob sub_type text,"
            " flag boolean)",
            "create procedure SelectDate returns (d timestamp) as begin"
            " d = cast('2031-05-06 07:08:09' as timestamp); suspend; end",
            "create procedure twice (x integer) returns (y integer) as begin y = 2 * x; end",
        });
        connection.connect(database.params());
        transaction.start();
    }

    // The order of these members matters: each is built from one above it, and destruction runs
    // the other way, ending the transaction before its connection and the connection before the
    // database.
    FirebirdServer server = FirebirdServer::fromEnvironment();
    ClientLibrary library = server.library();
    ScratchDatabase database{library};
    Connection connection{library};
    Transaction transaction{connection};
};

TEST_F(StatementTest, ValuesRoundTripThroughEveryColumnType) {
    // Firebird writes a blob in segments of at most 65535 bytes, so 70000 characters need more
    // than one.
    const std::string longNote(70000, 'n');
    // Written and read values differ where the column converts: "AB" comes back from CHAR(6) with
    // four blanks added, the text "12" as an integer, and 5 in a NUMERIC column as 5.0. 16
    // November 1858 is the day before Firebird's day zero, so it tests a negative day number
    // together with a time. A TIME column has no date and is read with 1899-12-30.
    const struct {
        const char* column;
        Value written;
        Value read;
    } cases[] = {
        {"name", std::string("caf\xC3\xA9 \xE2\x82\xAC"), std::string("caf\xC3\xA9 \xE2\x82\xAC")},
        {"name", std::int64_t{42}, std::string("42")},
        {"name", Value{}, Value{}},
        {"code", std::string("AB"), std::string("AB    ")},
        {"small", std::int64_t{-7}, std::int64_t{-7}},
        {"small", std::string("12"), std::int64_t{12}},
        {"big", std::int64_t{9000000000LL}, std::int64_t{9000000000LL}},
        {"price", 12.34, 12.34},
        {"price", std::int64_t{5}, 5.0},
        {"price", std::string("7.5"), 7.5},
        {"ratio", 0.125, 0.125},
        {"born", DateTime{1999, 12, 31}, DateTime{1999, 12, 31}},
        {"seen", DateTime{2024, 2, 29, 23, 59, 58, 1234}, DateTime{2024, 2, 29, 23, 59, 58, 1234}},
        {"seen", DateTime{1858, 11, 16, 1, 2, 3}, DateTime{1858, 11, 16, 1, 2, 3}},
        {"at_time", DateTime{1899, 12, 30, 6, 30, 0}, DateTime{1899, 12, 30, 6, 30, 0}},
        {"note", std::string("line 1\nl\xC3\xAFne 2"), std::string("line 1\nl\xC3\xAFne 2")},
        {"note", longNote, longNote},
        {"flag", std::int64_t{1}, std::int64_t{1}},
    };
    int id = 0;
    for (const auto& c : cases) {
        ++id;
        // A column name cannot be a parameter, so it is joined into the SQL; the value itself is
        // still bound.
        Statement insert(transaction,
                         std::string("insert into t (id, ") + c.column + ") values (:id, :v)");
        insert.set("ID", std::int64_t{id});
        insert.set("v", c.written);
        insert.execute();
        EXPECT_EQ(insert.affectedRows(), 1u);

        Statement select(transaction, std::string("select ") + c.column + " from t where id = :id");
        select.set("id", std::int64_t{id});
        select.open();
        ASSERT_TRUE(select.fetch()) << c.column;
        // got may refer to the statement's current row, so the checks on it come before the next
        // fetch().
        const Value& got = select.value(c.column);
        // Doubles are compared with a tolerance because values such as 12.34 have no exact binary
        // form. The type is asserted first, as std::get would throw on any other alternative.
        if (const auto* number = std::get_if<double>(&c.read)) {
            ASSERT_TRUE(std::holds_alternative<double>(got)) << c.column;
            EXPECT_NEAR(std::get<double>(got), *number, 1e-9) << c.column;
        } else {
            EXPECT_EQ(got, c.read) << c.column << " #" << id;
        }
        // The key matches one row, so the second fetch finds none, and reaching the end closes the
        // cursor without a call to close it.
        EXPECT_FALSE(select.fetch());
        EXPECT_FALSE(select.isOpen());
    }
}

TEST_F(StatementTest, ParametersAreBoundByNameAndKeepTheirValues) {
    // The name :id stands in two places but is listed once, and setting it fills both; the copy
    // column read below shows this.
    Statement insert(transaction, "insert into t (id, name, big) values (:id, :name, :id)");
    EXPECT_EQ(insert.paramNames(), (std::vector<std::string>{"ID", "NAME"}));
    EXPECT_TRUE(insert.hasParam("Name"));
    EXPECT_THROW(insert.set("missing", std::int64_t{1}), Error);

    insert.set("name", std::string("same"));
    // The name is set once before the loop and kept from one execute to the next, so only the id
    // changes.
    for (std::int64_t id = 1; id <= 3; ++id) {
        insert.set("id", id);
        insert.execute();
    }
    // Clearing sets the parameters back to null. Row 4 gets a new id but no name, so its name is
    // read as null.
    insert.clearParams();
    insert.set("id", std::int64_t{4});
    insert.execute();

    Statement select(transaction, "select id, name, big as copy from t order by id");
    const auto rows = select.fetchAll();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2].integer("ID"), 3);
    EXPECT_EQ(rows[2].integer("copy"), 3);  // the alias names the column
    EXPECT_EQ(rows[2].text("name"), "same");
    EXPECT_TRUE(rows[3].isNull("NAME"));
    // A null reads as empty text, so only isNull can tell it from a stored empty string.
    EXPECT_EQ(rows[3].text("name"), "");
    EXPECT_THROW((void)rows[0].value("nope"), Error);
    EXPECT_EQ(rows[0].name(1), "NAME");
}

TEST_F(StatementTest, PositionsResolveNamesOnceAndBindEachPlace) {
    Statement insert(transaction, "insert into t (id, name, big) values (:id, :name, :id)");
    // paramCount counts places, not names: three places for two names, with valid positions 0 to
    // 2. That is why setAt(3) must throw.
    EXPECT_EQ(insert.paramCount(), 3u);
    EXPECT_EQ(insert.positionsOf("Id"), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(insert.positionsOf("NAME"), (std::vector<std::size_t>{1}));
    EXPECT_THROW((void)insert.positionsOf("missing"), Error);
    EXPECT_THROW(insert.setAt(3, std::int64_t{1}), Error);

    // Each place takes its own value: a null now and then among texts and numbers.
    for (std::int64_t id = 1; id <= 4; ++id) {
        insert.setAt(0, id);
        // Even ids get a null name and every third id a null number: id 2 stores null and 20, id 3
        // stores "n3" and null. Position 2 is also named :id, yet it takes a different value from
        // position 0, so setAt must fill only the place it is given.
        insert.setAt(1, id % 2 == 0 ? Value{} : Value{std::string("n") + std::to_string(id)});
        insert.setAt(2, id % 3 == 0 ? Value{} : Value{id * 10});
        insert.execute();
    }
    Statement select(transaction, "select id, name, big from t order by id");
    const auto rows = select.fetchAll();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].value("NAME"), Value{std::string("n1")});
    EXPECT_TRUE(rows[1].isNull("NAME"));
    EXPECT_EQ(rows[2].value("NAME"), Value{std::string("n3")});
    EXPECT_EQ(rows[1].value("BIG"), Value{std::int64_t{20}});
    EXPECT_TRUE(rows[2].isNull("BIG"));
    EXPECT_EQ(rows[3].value("BIG"), Value{std::int64_t{40}});
}

TEST_F(StatementTest, CopiedTextsTakeEachRowsOwnValueAndAFailureLeavesNoTrace) {
    Statement insert(transaction, "insert into t (id, name) values (:id, :name)");
    // Longer, shorter, accented and too long for the column, each copied from a kept value.
    const std::vector<Value> names = {
        std::string(40, 'a'), std::string("b"), std::string("caf\xC3\xA9 \xE2\x82\xAC"), Value{},
        std::string(41, 'd'), std::string("e"),
    };
    std::vector<std::int64_t> inserted;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Value id = static_cast<std::int64_t>(i + 1);
        insert.setAt(0, id);
        insert.setAt(1, names[i]);
        try {
            insert.execute();
            inserted.push_back(static_cast<std::int64_t>(i + 1));
        } catch (const Error& error) {
            // A nonzero code shows that the refusal came with a Firebird error and not from a
            // check in the program.
            EXPECT_NE(error.gdsCode(), 0) << error.what();  // the server's refusal
        }
    }
    EXPECT_EQ(inserted, (std::vector<std::int64_t>{1, 2, 3, 4, 6}));

    Statement select(transaction, "select id, name from t order by id");
    select.open();
    std::vector<Row> rows;
    while (select.fetch()) {
        // takeRow hands the row over and leaves the statement without one, so a second call throws
        // until fetch() brings the next.
        rows.push_back(select.takeRow());
        EXPECT_FALSE(select.hasRow());
        EXPECT_THROW((void)select.takeRow(), Error);
    }
    ASSERT_EQ(rows.size(), inserted.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Ids start at 1 and one is missing, so the index into names comes from the id: row 4 has
        // id 6 and must match names[5].
        const auto at = static_cast<std::size_t>(inserted[i] - 1);
        EXPECT_EQ(rows[i].integer("ID"), inserted[i]);
        EXPECT_EQ(rows[i].value("NAME"), names[at]) << "row " << inserted[i];
    }
}

TEST_F(StatementTest, InputTypesDescribeTheParametersAsDeclarations) {
    Statement insert(transaction,
                     "insert into t (id, name, code, small, price, ratio, born, seen, flag) "
                     "values (:id, :name, :code, :small, :price, :ratio, :born, :seen, :flag)");
    std::vector<std::string> declared;
    for (const auto& type : insert.inputTypes()) {
        // A type that cannot be declared becomes "?", which fails the comparison below at its own
        // place in the list.
        declared.push_back(declaration(type).value_or("?"));
    }
    // price was created as NUMERIC(15,2) but is declared with 18 digits: the server describes it
    // as a scaled 64-bit integer, without the precision it was created with.
    EXPECT_EQ(declared, (std::vector<std::string>{"INTEGER", "VARCHAR(40) CHARACTER SET WIN1252",
                                                  "CHAR(6) CHARACTER SET WIN1252", "SMALLINT",
                                                  "NUMERIC(18,2)", "DOUBLE PRECISION", "DATE",
                                                  "TIMESTAMP", "BOOLEAN"}));
    EXPECT_FALSE(declaration(ParamType{.sqlType = 520}).has_value());  // a blob
    EXPECT_FALSE(declaration(ParamType{.sqlType = 448, .length = 10, .charSet = 250}));
}

TEST_F(StatementTest, APositionalTextReachesTheServerAsWritten) {
    Statement insert(transaction, "insert into t (id, name) values (:id, 'a:b')");
    // The function is called with a place's index and returns the marker to write there. The colon
    // inside the quoted text is no parameter and stays.
    EXPECT_EQ(insert.sqlWithMarkers([](std::size_t i) { return ":p" + std::to_string(i); }),
              "insert into t (id, name) values (:p0, 'a:b')");

    // A block with its own variables, its parameters marked by "?".
    Statement block(transaction,
                    "execute block (a integer = ?, b varchar(10) = ?) as declare n integer; "
                    "begin n = :a * 2; insert into t (id, name) values (:n, :b); end",
                    ParamStyle::Positional);
    EXPECT_EQ(block.paramCount(), 2u);
    // A positional statement knows no names, so setting by name and rewriting the markers both
    // throw.
    EXPECT_THROW(block.set("a", std::int64_t{1}), Error);
    EXPECT_THROW((void)block.sqlWithMarkers([](std::size_t) { return std::string(); }), Error);
    // The block doubles 21 and uses the result as the id, which is why the row is looked up as 42.
    block.setAt(0, std::int64_t{21});
    block.setAt(1, std::string("block"));
    block.execute();
    Statement select(transaction, "select name from t where id = 42");
    const auto rows = select.fetchAll();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text("NAME"), "block");
}

TEST_F(StatementTest, TooLongTextAndBadSqlFailWithFirebirdsError) {
    Statement insert(transaction, "insert into t (id, code) values (1, :code)");
    // Seven characters for a CHAR(6) column: preparing and setting succeed, and the error comes
    // only from execute().
    insert.set("code", std::string("1234567"));
    try {
        insert.execute();
        FAIL() << "a text longer than the column was accepted";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("truncation"), std::string::npos) << e.what();
    }
    try {
        // The SQL is prepared in the constructor, so a syntax error shows up here, before anything
        // is executed.
        Statement bad(transaction, "selec * from t");
        FAIL() << "bad SQL prepared";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("Token unknown"), std::string::npos) << e.what();
        EXPECT_EQ(e.sqlCode(), -104);
        EXPECT_EQ(e.sqlState(), "42000");
    }
}

TEST_F(StatementTest, ProceduresGiveTheirOutputParameters) {
    // SelectDate ends with suspend and twice does not, yet both are run with execute() and their
    // outputs read by name.
    auto date = Statement::procedure(transaction, "SelectDate");
    date.execute();
    EXPECT_EQ(date.dateTime("d"), (DateTime{2031, 5, 6, 7, 8, 9}));

    auto twice = Statement::procedure(transaction, "twice", {"x"});
    twice.set("x", std::int64_t{21});
    twice.execute();
    EXPECT_EQ(twice.integer("Y"), 42);

    // A procedure's name becomes part of the SQL text, so one that is not a plain identifier must
    // be refused.
    EXPECT_THROW((void)Statement::procedure(transaction, "x; drop table t"), Error);
    try {
        auto missing = Statement::procedure(transaction, "NoSuchProcedure");
        FAIL() << "an unknown procedure prepared";
    } catch (const Error& e) {
        // Firebird turns unquoted names into capitals, so its message shows the name that way.
        EXPECT_NE(std::string(e.what()).find("NOSUCHPROCEDURE"), std::string::npos) << e.what();
    }
}

TEST_F(StatementTest, TransactionsAreReadCommitted) {
    // The writer needs a connection of its own so that its work stays separate from the fixture's
    // transaction until it commits.
    Connection other(library);
    other.connect(database.params());
    Transaction writer(other);
    writer.start();
    Statement insert(writer, "insert into t (id) values (:id)");
    insert.set("id", std::int64_t{1});
    insert.execute();

    Statement count(transaction, "select count(*) as n from t");
    count.execute();
    EXPECT_EQ(count.integer("n"), 0);  // not yet committed
    writer.commit();
    // The count runs again in the transaction that was already open. Under snapshot isolation it
    // would still be 0; read committed lets it see the new row.
    count.execute();
    EXPECT_EQ(count.integer("n"), 1);  // visible in the running transaction

    writer.start();
    insert.set("id", std::int64_t{2});
    insert.execute();
    writer.rollback();
    EXPECT_FALSE(writer.active());
    count.execute();
    EXPECT_EQ(count.integer("n"), 1);

    {
        Transaction abandoned(other);
        abandoned.start();
        // Declared after its transaction, the statement is destroyed first, before the destructor
        // that rolls back.
        Statement lost(abandoned, "insert into t (id) values (3)");
        lost.execute();
    }  // rolled back by the destructor
    count.execute();
    EXPECT_EQ(count.integer("n"), 1);
    EXPECT_THROW(transaction.start(), Error);  // already active
}

}  // namespace
}  // namespace tillsetup::db
