/*
 * Converts source rows into an insert's positional parameter values. The first bind() resolves the
 * bindings into column and parameter positions, and later rows reuse the result, so they must
 * share the first row's column layout. The insert and the bindings are held by reference and must
 * outlive the binder.
 */
#include "posdb/row_binder.h"

#include "db/error.h"

namespace tillsetup {

RowBinder::RowBinder(const db::Statement& insert, const std::vector<Binding>& bindings)
    : insert_(insert), bindings_(bindings) {}

void RowBinder::resolve(const db::Row& row) {
    targets_.clear();
    for (const auto& binding : bindings_) {
        Target target{std::nullopt, {}, binding.kind, binding.nulls};
        // By position, one index serves both sides: column 2 feeds parameter 2, so it must lie
        // within the row and within the insert.
        if (binding.match == Binding::Match::ByPosition) {
            if (binding.position >= row.size()) {
                throw db::Error("Column " + std::to_string(binding.position) + " not found");
            }
            if (binding.position >= insert_.paramCount()) {
                throw db::Error("Parameter " + std::to_string(binding.position) + " not found");
            }
            target.column = binding.position;
            target.positions = {binding.position};
        } else {
            target.column = row.find(binding.column);
            if (!target.column && !binding.onlyWhenColumnExists) {
                throw db::Error("Field " + binding.column + " not found");
            }
            target.positions = insert_.positionsOf(binding.param);
        }
        // An absent optional column leaves no target, so bind() can dereference every target's
        // column unchecked.
        if (target.column) {
            targets_.push_back(std::move(target));
        }
    }
    // A parameter no column feeds stays null in every row.
    std::vector<bool> bound(insert_.paramCount(), false);
    for (const auto& target : targets_) {
        for (const std::size_t position : target.positions) {
            bound[position] = true;
        }
    }
    // With four parameters and targets on positions 0 and 2, unbound_ becomes 1 and 3.
    unbound_.clear();
    for (std::size_t position = 0; position < bound.size(); ++position) {
        if (!bound[position]) {
            unbound_.push_back(position);
        }
    }
    resolved_ = true;
}

void RowBinder::bind(const db::Row& row, std::vector<db::Value>& params) {
    if (!resolved_) {
        resolve(row);
    }
    if (params.size() != insert_.paramCount()) {
        params.assign(insert_.paramCount(), db::Value{});
    }
    for (const std::size_t position : unbound_) {
        params[position] = db::Value{};
    }
    // Each value is converted once, into the first position; a parameter the insert names several
    // times gets copies of it at the others.
    for (const auto& target : targets_) {
        const db::Value& source = row.value(*target.column);
        db::Value& first = params[target.positions.front()];
        readInto(source, target.kind, target.nulls, first);
        for (std::size_t i = 1; i < target.positions.size(); ++i) {
            params[target.positions[i]] = first;
        }
    }
}

}  // namespace tillsetup
