#include "posdb/row_binder.h"

#include <algorithm>

#include "db/error.h"

namespace tillsetup {

namespace {

// What trimBlanks would leave empty: blanks and control characters only.
bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

void textInto(const std::string& text, NullRule nulls, db::Value& target) {
    if (nulls == NullRule::BlankToNull && isBlank(text)) {
        target = db::Value{};
    } else if (nulls == NullRule::EmptyToZero && text.empty()) {
        target = std::string("0");
    } else {
        // Over a text of the row before, the copy takes its room without a new allocation.
        target = text;
    }
}

}  // namespace

void readInto(const db::Value& source, ValueKind kind, NullRule nulls, db::Value& target) {
    if (nulls == NullRule::KeepNull && db::isNull(source)) {
        target = db::Value{};
        return;
    }
    switch (kind) {
        case ValueKind::Text:
            if (const auto* text = std::get_if<std::string>(&source)) {
                textInto(*text, nulls, target);
            } else {
                textInto(db::toText(source), nulls, target);
            }
            return;
        case ValueKind::Integer:
            target = db::toInteger(source);
            return;
        case ValueKind::Float:
            target = db::toDouble(source);
            return;
        case ValueKind::DateTime:
            target = db::toDateTime(source);
            return;
    }
    target = db::Value{};
}

db::Value readAs(const db::Value& source, ValueKind kind, NullRule nulls) {
    db::Value value;
    readInto(source, kind, nulls, value);
    return value;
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
