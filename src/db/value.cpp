/*
 * Converts the Value variant to text, integer, double or DateTime, and fills a DateTime from the
 * local clock. Each conversion picks its case by the type held: NULL gives the target's empty or
 * default value, and what has no sensible reading throws an Error. Numbers in text are read whole
 * or refused, without regard to the locale.
 */
#include "db/value.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "db/error.h"
#include "platform/local_time.h"
#include "platform/text_trim.h"

namespace tillsetup::db {
namespace {

// Joins several lambdas into one visitor, so std::visit picks the one matching the held type; a
// type without a matching lambda fails to compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Without a precision, std::to_chars writes the shortest text that reads back as the same double:
// 0.1 gives "0.1", not a long row of digits.
std::string doubleToText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

DateTime DateTime::now() {
    const auto clock = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(clock);
    const std::tm local = platform::localTime(seconds);
    const auto sinceEpoch = clock.time_since_epoch();
    // The fraction comes from the same clock reading as the seconds above, so the two belong
    // together. 123456 microseconds become 1234 ten-thousandths; the rest is cut off, not rounded.
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count() % 1000000;
    // std::tm counts years from 1900 and months from 0: 124 and 0 stand for January 2024.
    return DateTime{local.tm_year + 1900,
                    local.tm_mon + 1,
                    local.tm_mday,
                    local.tm_hour,
                    local.tm_min,
                    local.tm_sec,
                    static_cast<int>(micros / 100)};
}

DateTime DateTime::today() {
    DateTime value = now();
    value.hour = value.minute = value.second = value.tenThousandths = 0;
    return value;
}

std::string DateTime::toString() const {
    char buffer[64];
    // The fraction is padded to four digits, as 500 ten-thousandths are .0500 of a second and not
    // .500.
    if (tenThousandths != 0) {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%04d", year, month, day,
                      hour, minute, second, tenThousandths);
    } else {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day,
                      hour, minute, second);
    }
    return buffer;
}

std::string toText(const Value& value) {
    return std::visit(Overloaded{
                          [](std::monostate) { return std::string(); },
                          [](const std::string& text) { return text; },
                          [](std::int64_t number) { return std::to_string(number); },
                          [](double number) { return doubleToText(number); },
                          [](const DateTime& dateTime) { return dateTime.toString(); },
                      },
                      value);
}

std::int64_t toInteger(const Value& value) {
    return std::visit(
        Overloaded{
            [](std::monostate) -> std::int64_t { return 0; },
            [](const std::string& text) -> std::int64_t {
                const auto digits = platform::trimmed(text);
                std::int64_t number = 0;
                const auto* end = digits.data() + digits.size();
                const auto result = std::from_chars(digits.data(), end, number);
                // std::from_chars stops quietly at the first character that does not fit, so "12x"
                // would pass as 12 without the check against the end. Too large a number is caught
                // by the error code, and a leading plus sign is refused.
                if (digits.empty() || result.ec != std::errc() || result.ptr != end) {
                    throw Error("'" + text + "' is not a valid integer value");
                }
                return number;
            },
            [](std::int64_t number) { return number; },
            [](double number) { return static_cast<std::int64_t>(std::llround(number)); },
            [](const DateTime&) -> std::int64_t {
                throw Error("a date-time value cannot be read as an integer");
            },
        },
        value);
}

// Integers beyond 2^53 may lose their last digits here, as a double cannot hold each of them.
double toDouble(const Value& value) {
    return std::visit(Overloaded{
                          [](std::monostate) { return 0.0; },
                          [](const std::string& text) {
                              const auto digits = platform::trimmed(text);
                              double number = 0;
                              const auto* end = digits.data() + digits.size();
                              const auto result = std::from_chars(digits.data(), end, number);
                              // The decimal sign is the point whatever the locale: "1.5" is read,
                              // while "1,5" stops at the comma and is refused.
                              if (digits.empty() || result.ec != std::errc() || result.ptr != end) {
                                  throw Error("'" + text + "' is not a valid floating point value");
                              }
                              return number;
                          },
                          [](std::int64_t number) { return static_cast<double>(number); },
                          [](double number) { return number; },
                          [](const DateTime&) -> double {
                              throw Error("a date-time value cannot be read as a number");
                          },
                      },
                      value);
}

DateTime toDateTime(const Value& value) {
    if (const auto* dateTime = std::get_if<DateTime>(&value)) {
        return *dateTime;
    }
    // NULL becomes the default DateTime, 1899-12-30 00:00:00, so a caller that must tell the two
    // apart has to ask isNull() first.
    if (isNull(value)) {
        return DateTime{};
    }
    // Texts are not parsed, so even "2024-01-31" held as a string ends here.
    throw Error("'" + toText(value) + "' is not a date-time value");
}

}  // namespace tillsetup::db
