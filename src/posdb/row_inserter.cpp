/*
 * Feeds source rows to a prepared insert one at a time, setting parameters by name and executing
 * once per row. The first insert() resolves the bindings into column positions, which later rows
 * reuse, so the rows must share one layout. readAs() then applies the null rule and the conversion
 * to each value.
 */
#include "posdb/row_inserter.h"

#include "db/error.h"
#include "transfer/helpers.h"

namespace tillsetup {

db::Value readAs(const db::Value& source, ValueKind kind, NullRule nulls) {
    // Under KeepNull a null skips the conversion, whatever the kind; under the other rules it goes
    // through it.
    if (nulls == NullRule::KeepNull && db::isNull(source)) {
        return db::Value{};
    }
    switch (kind) {
        case ValueKind::Text: {
            std::string text = db::toText(source);
            // Trimming only decides whether the text is blank: " 12 " is kept with its spaces.
            // EmptyToZero below tests the untrimmed text, so a single space stays a space and only
            // an empty text becomes "0".
            if (nulls == NullRule::BlankToNull && Trim(text).empty()) {
                return db::Value{};
            }
            if (nulls == NullRule::EmptyToZero && text.empty()) {
                return std::string("0");
            }
            return text;
        }
        case ValueKind::Integer:
            return db::toInteger(source);
        case ValueKind::Float:
            return db::toDouble(source);
        case ValueKind::DateTime:
            return db::toDateTime(source);
    }
    return db::Value{};
}

RowInserter::RowInserter(db::Statement& insert, const std::vector<Binding>& bindings)
    : insert_(insert), bindings_(bindings) {}

void RowInserter::resolve(const db::Row& row) {
    const auto params = insert_.paramNames();
    targets_.clear();
    for (const auto& binding : bindings_) {
        Target target{std::nullopt, {}, binding.kind, binding.nulls};
        if (binding.match == Binding::Match::ByPosition) {
            if (binding.position >= row.size()) {
                throw db::Error("Column " + std::to_string(binding.position) + " not found");
            }
            if (binding.position >= params.size()) {
                throw db::Error("Parameter " + std::to_string(binding.position) + " not found");
            }
            target.column = binding.position;
            target.param = params[binding.position];
        } else {
            target.column = row.find(binding.column);
            if (!target.column && !binding.onlyWhenColumnExists) {
                throw db::Error("Field " + binding.column + " not found");
            }
            target.param = binding.param;
        }
        targets_.push_back(std::move(target));
    }
    // Set last, so that after a throw the next insert() resolves again from cleared targets.
    resolved_ = true;
}

void RowInserter::insert(const db::Row& row) {
    if (!resolved_) {
        resolve(row);
    }
    for (const auto& target : targets_) {
        // Optional bindings whose column is absent stay in targets_ and are skipped here for each
        // row.
        if (target.column) {
            insert_.set(target.param, readAs(row.value(*target.column), target.kind, target.nulls));
        }
    }
    insert_.execute();
}

}  // namespace tillsetup
