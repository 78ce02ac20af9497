#include "posdb/row_binder.h"

#include "db/error.h"
#include "transfer/helpers.h"

namespace tillsetup {

db::Value readAs(const db::Value& source, ValueKind kind, NullRule nulls) {
    if (nulls == NullRule::KeepNull && db::isNull(source)) {
        return db::Value{};
    }
    switch (kind) {
        case ValueKind::Text: {
            std::string text = db::toText(source);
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

RowBinder::RowBinder(const db::Statement& insert, const std::vector<Binding>& bindings)
    : insert_(insert), bindings_(bindings) {}

void RowBinder::resolve(const db::Row& row) {
    targets_.clear();
    for (const auto& binding : bindings_) {
        Target target{std::nullopt, {}, binding.kind, binding.nulls};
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
        targets_.push_back(std::move(target));
    }
    resolved_ = true;
}

void RowBinder::bind(const db::Row& row, std::vector<db::Value>& params) {
    if (!resolved_) {
        resolve(row);
    }
    params.assign(insert_.paramCount(), db::Value{});
    for (const auto& target : targets_) {
        if (!target.column) {
            continue;
        }
        db::Value value = readAs(row.value(*target.column), target.kind, target.nulls);
        for (std::size_t i = 1; i < target.positions.size(); ++i) {
            params[target.positions[i]] = value;
        }
        params[target.positions.front()] = std::move(value);
    }
}

}  // namespace tillsetup
