#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/param_type.h"
#include "db/row.h"
#include "db/transaction.h"
#include "db/value.h"

namespace tillsetup::db {

namespace detail {
struct StatementState;
}

// How a statement's text names its parameters.
enum class ParamStyle {
    Named,       // ":name", turned into Firebird's "?" before the server sees the text
    Positional,  // the text goes to the server as it is: "?" marks the parameters, and ":name"
                 // keeps its meaning inside PSQL (an EXECUTE BLOCK's own variables)
};

// One SQL statement with named parameters (":name"), prepared on the transaction's connection
// and run in that transaction. The transaction must outlive the statement and stay where it is
// (not moved) meanwhile. After the connection was reopened the statement prepares itself again.
// Move-only. Every failure is an Error carrying Firebird's text and code.
class Statement final {
public:
    // Prepares `sql` (UTF-8; may span lines).
    Statement(Transaction& transaction, std::string sql, ParamStyle style = ParamStyle::Named);
    // "execute procedure NAME(:in1, ...)": the procedure's output parameters become the
    // columns of row() after execute(). NAME must be a plain identifier (Error otherwise).
    [[nodiscard]] static Statement procedure(Transaction& transaction, const std::string& name,
                                             const std::vector<std::string>& inputs = {});
    ~Statement();
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    [[nodiscard]] const std::string& sql() const;

    // Parameters, by name without regard to case; every place of the name gets the value.
    // Values keep until changed or cleared; unset parameters are NULL.
    [[nodiscard]] std::vector<std::string> paramNames() const;  // distinct, upper case
    [[nodiscard]] bool hasParam(std::string_view name) const;
    void set(std::string_view name, Value value);  // Error for an unknown name
    void setNull(std::string_view name) { set(name, Value{}); }
    void clearParams();

    // Parameters by position: each place a parameter stands in the text, counted from 0. A loop
    // resolves its names once with positionsOf() and then sets by position.
    [[nodiscard]] std::size_t paramCount() const;
    [[nodiscard]] std::vector<std::size_t> positionsOf(std::string_view name) const;  // or Error
    // Error when out of range. A copy goes into the room the parameter's text already has.
    void setAt(std::size_t position, const Value& value);
    void setAt(std::size_t position, Value&& value);
    // The types the server gave the parameters, per position.
    [[nodiscard]] std::vector<ParamType> inputTypes() const;
    // The result's columns as the server described them: names and types, in order.
    [[nodiscard]] std::vector<std::string> columnNames() const;
    [[nodiscard]] std::vector<ParamType> outputTypes() const;
    // The text as the server got it, with `marker(position)` in place of each parameter
    // (a named statement only).
    [[nodiscard]] std::string sqlWithMarkers(
        const std::function<std::string(std::size_t)>& marker) const;

    // Runs a statement without a cursor (insert, update, delete, DDL, execute procedure).
    // When it returns values (execute procedure, a singleton select), they become row().
    void execute();
    // Opens the cursor of a select; then fetch() row by row.
    void open();
    // Moves to the next row; false (and the cursor closed) after the last one.
    bool fetch();
    // Closes the cursor, if open; errors are swallowed.
    void close() noexcept;
    [[nodiscard]] bool isOpen() const noexcept;
    // open(), every row, close().
    [[nodiscard]] std::vector<Row> fetchAll();
    // Rows inserted, updated or deleted by the last execute().
    [[nodiscard]] std::uint64_t affectedRows() const;

    // The current row (after a successful fetch() or an execute() with output).
    [[nodiscard]] bool hasRow() const noexcept;
    [[nodiscard]] const Row& row() const;
    // The current row, handed over: hasRow() is false after it.
    [[nodiscard]] Row takeRow();
    [[nodiscard]] const Value& value(std::string_view column) const { return row().value(column); }
    [[nodiscard]] bool isNull(std::string_view column) const { return row().isNull(column); }
    [[nodiscard]] std::string text(std::string_view column) const { return row().text(column); }
    [[nodiscard]] std::int64_t integer(std::string_view column) const {
        return row().integer(column);
    }
    [[nodiscard]] double number(std::string_view column) const { return row().number(column); }
    [[nodiscard]] DateTime dateTime(std::string_view column) const {
        return row().dateTime(column);
    }

private:
    std::unique_ptr<detail::StatementState> state_;
};

}  // namespace tillsetup::db
