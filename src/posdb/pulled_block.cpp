/*
 * Writes and runs the EXECUTE BLOCK with which the local server fetches one chunk of shop rows and
 * inserts them. build turns the step's bindings into SQL expressions over block variables, wraps
 * them and the remote select in the block's text and prepares it; where a part cannot be expressed
 * it gives none, before any row is copied. pull fills the parameters by place, so its order must
 * follow the header that build writes: location, user, password, chunk bounds, row limit, step
 * parameters. Changing one means changing the other.
 */
#include "posdb/pulled_block.h"

#include "db/error.h"
#include "db/param_type.h"
#include "db/row.h"
#include "posdb/sql_text.h"
#include "posdb/value_rules.h"

namespace tillsetup {

namespace {

// The number is the column's index among the step's own columns, so expressions, DECLARE lines and
// INTO list agree: index 3 is C3 in each.
std::string variable(std::size_t column) {
    return "C" + std::to_string(column);
}

// Each insert parameter's value in SQL, by the step's bindings; none as above, or when a
// binding names what the rows or the insert lack (the copy then fails as it always did). The
// columns the values read are marked in `read`.
std::optional<std::vector<std::string>> parameterValues(const db::Statement& insert,
                                                        const CopyStep& step,
                                                        const db::Row& columns,
                                                        const std::vector<db::ParamType>& types,
                                                        std::vector<bool>& read) {
    // NULL is what a parameter keeps when no binding reaches it or its optional column is missing.
    std::vector<std::string> values(insert.paramCount(), "NULL");
    for (const auto& binding : step.bindings) {
        std::optional<std::size_t> column;
        std::vector<std::size_t> positions;
        if (binding.match == Binding::Match::ByPosition) {
            // The position indexes the rows' columns and the insert's parameters alike, so it must
            // lie within both: with 5 columns and 4 parameters, position 4 is refused.
            if (binding.position >= columns.size() || binding.position >= insert.paramCount()) {
                return std::nullopt;
            }
            column = binding.position;
            positions = {binding.position};
        } else {
            column = columns.find(binding.column);
            if (!column && !binding.onlyWhenColumnExists) {
                return std::nullopt;
            }
            // Checked before the skip below, so a parameter the insert lacks refuses the block
            // even when its optional column is absent too.
            if (!insert.hasParam(binding.param)) {
                return std::nullopt;
            }
            positions = insert.positionsOf(binding.param);
        }
        if (!column) {
            continue;  // the parameter stays unset
        }
        const auto value = sqlValue(":" + variable(*column), db::familyOf(types[*column]),
                                    binding.kind, binding.nulls);
        if (!value) {
            return std::nullopt;
        }
        // A name may stand at several places in the insert; each gets the same expression.
        for (const std::size_t position : positions) {
            values[position] = *value;
        }
        read[*column] = true;
    }
    return values;
}

}  // namespace

std::optional<PulledBlock> PulledBlock::build(db::Transaction& local, const db::Statement& insert,
                                              const CopyStep& step, const db::Statement& rows,
                                              const ChunkSelect& select, const ChunkTypes& types) {
    // The step's own columns: every column of the rows but the key and the tie-breaker.
    const auto resultNames = rows.columnNames();
    const auto resultTypes = rows.outputTypes();
    // Both are skipped by index below, which renumbers what follows them: with A, key, B, tie,
    // column B becomes own column 1 and variable C1.
    const auto key = ChunkSelect::resultColumn(resultNames, ChunkSelect::kKeyColumn);
    const auto tie = ChunkSelect::resultColumn(resultNames, ChunkSelect::kTieColumn);
    if (!key || !tie) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    std::vector<db::ParamType> outputs;
    for (std::size_t i = 0; i < resultNames.size(); ++i) {
        if (i != *key && i != *tie) {
            names.push_back(resultNames[i]);
            outputs.push_back(resultTypes[i]);
        }
    }
    const std::size_t own = names.size();
    std::vector<std::string> declared;
    // One column that cannot be declared gives up the whole block, even if no binding reads it,
    // since the fallback to the full select declares them all.
    for (std::size_t i = 0; i < own; ++i) {
        const auto declaration = db::declaration(outputs[i]);
        if (!declaration) {
            return std::nullopt;
        }
        declared.push_back(*declaration);
    }
    // Gives parameterValues the column count and the lookup by name; its default values are not
    // read.
    const db::Row columns(std::make_shared<const std::vector<std::string>>(names),
                          std::vector<db::Value>(own));
    std::vector<bool> read(own, false);
    const auto values = parameterValues(insert, step, columns, outputs, read);
    if (!values) {
        return std::nullopt;
    }
    // Only the columns the insert takes cross to the local server.
    std::vector<std::size_t> taken;
    for (std::size_t i = 0; i < own; ++i) {
        if (read[i]) {
            taken.push_back(i);
        }
    }
    auto rowsText = select.rowsOf(taken, names);
    if (!rowsText) {
        // With the full select, `taken` must list every own column in order, because INTO assigns
        // by place and not by name.
        taken.resize(own);
        for (std::size_t i = 0; i < own; ++i) {
            taken[i] = i;
        }
        rowsText = select.rows();
    }

    std::string sql =
        "EXECUTE BLOCK (DS VARCHAR(1024) CHARACTER SET UTF8 = ?, "
        "USR VARCHAR(128) CHARACTER SET UTF8 = ?, PWD VARCHAR(128) CHARACTER SET UTF8 = ?,\r\n";
    std::string passed;
    // Each bound becomes a parameter of the block and is handed on under the same name to the
    // remote select.
    for (const auto& param : kChunkParams) {
        const std::string name = param.name;
        sql += name + " " + types.declared(param.param) + " = ?, ";
        passed += (passed.empty() ? "" : ", ") + name + " := :" + name;
    }
    // N stays inside the block for the row check and is not passed to the shop.
    sql += "N BIGINT = ?";
    for (std::size_t i = 0; i < step.sourceParams.size(); ++i) {
        // Numbered in the block, but passed under its own name: a first parameter called X goes on
        // as X := :S0.
        const std::string ownName = "S" + std::to_string(i);
        sql += ", " + ownName + " " + types.stepParams[i] + " = ?";
        passed += ", " + step.sourceParams[i].first + " := :" + ownName;
    }
    sql += ")\r\nRETURNS (COPIED INTEGER)\r\nAS\r\n";
    std::string into;
    for (const std::size_t i : taken) {
        sql += "DECLARE " + variable(i) + " " + declared[i] + ";\r\n";
        into += ":" + variable(i) + ", ";
    }
    sql += blankDeclaration() + "BEGIN\r\nCOPIED = 0;\r\n" + blankAssignment();
    // The remote select sits in the block as a string literal, so it has to be quoted as one.
    sql += "FOR EXECUTE STATEMENT (" + sqlQuoted(*rowsText, '\'') + ")\r\n(" + passed + ")\r\n";
    sql += "ON EXTERNAL DATA SOURCE :DS AS USER :USR PASSWORD :PWD\r\n";
    into.resize(into.size() - 2);  // the last ", "
    sql += "INTO " + into + "\r\nDO BEGIN\r\n";
    // More rows than were counted: the conversion fails on purpose, the chunk is undone and its
    // rows go again one by one, where the commit rule counts each.
    sql += "IF (COPIED = N) THEN COPIED = CAST('the shop''s rows changed' AS INTEGER);\r\n";
    sql += insert.sqlWithMarkers([&](std::size_t position) { return (*values)[position]; });
    // SUSPEND stands after the loop, so the block returns a single row with the total, 0 for a
    // chunk without rows.
    sql += ";\r\nCOPIED = COPIED + 1;\r\nEND\r\nSUSPEND;\r\nEND";
    try {
        return PulledBlock(local, std::move(sql), step.sourceParams);
    } catch (const db::Error&) {
        // A server that cannot prepare it (an older one) copies as before.
        return std::nullopt;
    }
}

// text_ is declared before block_ and so is initialised first; block_ must prepare from the
// member, as the argument has been moved from. The style is positional because names such as :C0
// in the text belong to the block, not to the caller.
PulledBlock::PulledBlock(db::Transaction& local, std::string text,
                         std::vector<std::pair<std::string, db::Value>> sourceParams)
    : text_(std::move(text)),
      sourceParams_(std::move(sourceParams)),
      block_(local, text_, db::ParamStyle::Positional) {}

PulledBlock PulledBlock::preparedOn(db::Transaction& local) const {
    return PulledBlock(local, text_, sourceParams_);
}

long long PulledBlock::pull(const ExternalSource& shop, const ChunkBounds& bounds) {
    block_.setAt(0, shop.location);
    block_.setAt(1, shop.user);
    block_.setAt(2, shop.password);
    std::size_t position = 3;
    // Walks the same kChunkParams as build, so N and the step's parameters land after however many
    // bounds there are.
    for (const auto& param : kChunkParams) {
        block_.setAt(position++, bounds.valueOf(param.param));
    }
    block_.setAt(position++, std::int64_t{bounds.rows});
    for (const auto& [name, value] : sourceParams_) {
        block_.setAt(position++, value);
    }
    // A block that returns values is a select of one row.
    block_.open();
    if (!block_.fetch()) {
        throw db::Error("The chunk gave no result");
    }
    const long long copied = db::toInteger(block_.row().value(std::size_t{0}));
    // Closed so that the same prepared block can take the next chunk's parameters.
    block_.close();
    return copied;
}

}  // namespace tillsetup
