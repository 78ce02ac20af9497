#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "db/row.h"
#include "db/statement.h"
#include "posdb/copy_step.h"

namespace tillsetup {

// A source value read in its kind, with the binding's null rule applied.
[[nodiscard]] db::Value readAs(const db::Value& source, ValueKind kind, NullRule nulls);

// Sets the parameters of a prepared insert from source rows by a step's bindings, and runs it.
// The bindings are resolved against the first row's columns once; later rows only convert
// values. Rows go one per round trip; an inserter that sends several at once would queue them
// in insert() and send them in flush(), which the copier calls before every commit, so the
// step tables need not change for it.
class RowInserter {
public:
    RowInserter(db::Statement& insert, const std::vector<Binding>& bindings);

    // Throws db::Error for a column or parameter the statements lack, or when the insert fails.
    void insert(const db::Row& row);
    void flush() {}

private:
    struct Target {
        std::optional<std::size_t> column;  // none: the column is absent, the parameter unset
        std::string param;
        ValueKind kind;
        NullRule nulls;
    };
    void resolve(const db::Row& row);

    db::Statement& insert_;
    const std::vector<Binding>& bindings_;
    std::vector<Target> targets_;
    bool resolved_ = false;
};

}  // namespace tillsetup
