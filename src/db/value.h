#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace tillsetup::db {

// A date and time as Firebird keeps it (no time zone), to the ten-thousandth of a second.
struct DateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int tenThousandths = 0;

    // The machine's local date and time now.
    [[nodiscard]] static DateTime now();
    // Today's local date at 00:00.
    [[nodiscard]] static DateTime today();
    // "YYYY-MM-DD HH:MM:SS", with ".ffff" when there are fractions.
    [[nodiscard]] std::string toString() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// One column or parameter value. Texts are UTF-8. Integers of every width (and booleans) are
// std::int64_t; NUMERIC/DECIMAL with a scale and FLOAT/DOUBLE are double; DATE, TIME and
// TIMESTAMP are DateTime; NULL is std::monostate.
using Value = std::variant<std::monostate, std::string, std::int64_t, double, DateTime>;

[[nodiscard]] inline bool isNull(const Value& value) {
    return std::holds_alternative<std::monostate>(value);
}

// Conversions as a data-access layer reads a field: NULL gives "" / 0 / 0.0.
[[nodiscard]] std::string toText(const Value& value);
// A text must hold a whole number (blanks around it allowed); otherwise Error.
[[nodiscard]] std::int64_t toInteger(const Value& value);
[[nodiscard]] double toDouble(const Value& value);
// Only a DateTime (or NULL, giving the default) converts; anything else is an Error.
[[nodiscard]] DateTime toDateTime(const Value& value);

}  // namespace tillsetup::db
