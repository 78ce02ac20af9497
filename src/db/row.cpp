/*
 * Looks up the names and values of a fetched row by index or by name. The two lists run in
 * parallel, so the index that find() gets from the names also picks the value.
 */
#include "db/row.h"

#include <strings.h>

#include <utility>

#include "db/error.h"

namespace tillsetup::db {

Row::Row(std::shared_ptr<const std::vector<std::string>> names, std::vector<Value> values)
    : names_(std::move(names)), values_(std::move(values)) {}

const std::string& Row::name(std::size_t index) const {
    // A default-constructed row has no name list, so the pointer is tested before the size.
    if (!names_ || index >= names_->size()) {
        throw Error("Column index " + std::to_string(index) + " out of range");
    }
    return (*names_)[index];
}

std::optional<std::size_t> Row::find(std::string_view column) const {
    if (!names_) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < names_->size(); ++i) {
        const std::string& candidate = (*names_)[i];
        // The sizes are compared first because a string_view need not end in a null; strncasecmp
        // then reads at most that many bytes of both.
        if (candidate.size() == column.size() &&
            ::strncasecmp(candidate.data(), column.data(), column.size()) == 0) {
            return i;
        }
    }
    return std::nullopt;
}

const Value& Row::value(std::size_t index) const {
    if (index >= values_.size()) {
        throw Error("Column index " + std::to_string(index) + " out of range");
    }
    return values_[index];
}

const Value& Row::value(std::string_view column) const {
    const auto index = find(column);
    if (!index) {
        throw Error("Field " + std::string(column) + " not found");
    }
    return values_[*index];
}

}  // namespace tillsetup::db
