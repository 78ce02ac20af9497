#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "db/row.h"
#include "db/statement.h"
#include "posdb/copy_step.h"
#include "posdb/value_rules.h"

namespace tillsetup {

// Turns source rows into the parameter values of a prepared insert, by a step's bindings. The
// names are resolved once, against the insert and the first row's columns; every row after that
// is converted by position.
class RowBinder {
public:
    RowBinder(const db::Statement& insert, const std::vector<Binding>& bindings);

    // The insert's parameters for `row`, one per position (unset ones null), written over what
    // `params` held for the row before. Throws db::Error for a column or parameter the
    // statements lack, or a value its kind cannot take.
    void bind(const db::Row& row, std::vector<db::Value>& params);

private:
    struct Target {
        std::optional<std::size_t> column;  // none: the column is absent, the parameter unset
        std::vector<std::size_t> positions;
        ValueKind kind;
        NullRule nulls;
    };
    void resolve(const db::Row& row);

    const db::Statement& insert_;
    const std::vector<Binding>& bindings_;
    std::vector<Target> targets_;  // the bindings whose column the rows have
    std::vector<std::size_t> unbound_;
    bool resolved_ = false;
};

}  // namespace tillsetup
