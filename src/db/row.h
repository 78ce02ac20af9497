#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/value.h"

namespace tillsetup::db {

// One fetched row: column names (as the statement names them, aliases first) and values.
// Columns are found by name without regard to case; with two columns of one name the first
// wins. An unknown column is an Error naming it.
class Row {
public:
    Row() = default;
    Row(std::shared_ptr<const std::vector<std::string>> names, std::vector<Value> values);

    [[nodiscard]] std::size_t size() const noexcept { return values_.size(); }
    [[nodiscard]] const std::string& name(std::size_t index) const;
    [[nodiscard]] std::optional<std::size_t> find(std::string_view column) const;
    [[nodiscard]] bool has(std::string_view column) const { return find(column).has_value(); }

    [[nodiscard]] const Value& value(std::size_t index) const;
    [[nodiscard]] const Value& value(std::string_view column) const;
    [[nodiscard]] bool isNull(std::string_view column) const { return db::isNull(value(column)); }
    [[nodiscard]] std::string text(std::string_view column) const { return toText(value(column)); }
    [[nodiscard]] std::int64_t integer(std::string_view column) const {
        return toInteger(value(column));
    }
    [[nodiscard]] double number(std::string_view column) const { return toDouble(value(column)); }
    [[nodiscard]] DateTime dateTime(std::string_view column) const {
        return toDateTime(value(column));
    }

    // For the statement that fills it.
    std::vector<Value>& values() noexcept { return values_; }

private:
    std::shared_ptr<const std::vector<std::string>> names_;
    std::vector<Value> values_;
};

}  // namespace tillsetup::db
