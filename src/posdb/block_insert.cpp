/*
 * Packs several rows of a single-row insert into one EXECUTE BLOCK statement. The constructor
 * finds how many rows fit, text writes the block for a given number, and insert fills and runs it,
 * with statementFor keeping one prepared statement per block size. The transaction and the
 * single-row statement are held by reference and must outlive the object.
 */
#include "posdb/block_insert.h"

#include <algorithm>

#include "db/param_type.h"

namespace tillsetup {

namespace {

std::string paramName(std::size_t index) {
    return "p" + std::to_string(index);
}

}  // namespace

BlockInsert::BlockInsert(db::Transaction& local, const db::Statement& single)
    : local_(local), single_(single) {
    const auto types = single_.inputTypes();
    if (types.empty()) {
        return;
    }
    std::size_t rowMessage = 0;
    for (const auto& type : types) {
        const auto declared = db::declaration(type);
        if (!declared) {
            // rowsPerBlock_ stays 0 here while declarations_ may be half filled, so text and
            // insert must not be used then.
            return;
        }
        declarations_.push_back(*declared);
        rowMessage += db::messageBytes(type);
    }
    std::size_t rows = kMaxRows;
    if (rowMessage > 0) {
        rows = std::min(rows, kMaxMessageBytes / rowMessage);
    }
    while (rows > 1 && text(rows).size() > kMaxTextBytes) {
        // Scales the count by the overshoot: 100 rows in 131070 bytes give 50. The rows - 1 bound
        // makes the count shrink on each pass, so the loop ends.
        rows = std::min(rows - 1, rows * kMaxTextBytes / text(rows).size());
    }
    rowsPerBlock_ = rows;
}

std::string BlockInsert::text(std::size_t rows) const {
    const std::size_t width = declarations_.size();
    std::string sql = "EXECUTE BLOCK (";
    for (std::size_t i = 0; i < rows * width; ++i) {
        sql += (i == 0 ? "" : ",") + paramName(i) + " " + declarations_[i % width] + "=?";
    }
    sql += ") AS BEGIN\r\n";
    for (std::size_t row = 0; row < rows; ++row) {
        // Parameters are numbered row after row, as insert sets them: with width 3, position 1 of
        // row 2 is p7.
        sql += single_.sqlWithMarkers(
            [&](std::size_t position) { return ":" + paramName(row * width + position); });
        sql += ";\r\n";
    }
    sql += "END";
    return sql;
}

db::Statement& BlockInsert::statementFor(std::size_t rows) {
    auto found = prepared_.find(rows);
    if (found == prepared_.end()) {
        found =
            prepared_.emplace(rows, db::Statement(local_, text(rows), db::ParamStyle::Positional))
                .first;
    }
    return found->second;
}

void BlockInsert::insert(std::span<const PendingRow> rows) {
    db::Statement& block = statementFor(rows.size());
    const std::size_t width = declarations_.size();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t i = 0; i < width; ++i) {
            block.setAt(row * width + i, rows[row].params[i]);
        }
    }
    block.execute();
}

}  // namespace tillsetup
