#pragma once

#include <optional>
#include <string>

namespace tillsetup::db {

// The type of one input parameter as the server described it when it prepared a statement.
struct ParamType {
    unsigned sqlType = 0;  // Firebird's SQL_... code, without the nullable bit
    int subType = 0;
    unsigned length = 0;  // bytes
    int scale = 0;
    unsigned charSet = 0;  // Firebird's character set id
};

// The type as a declaration in SQL ("VARCHAR(20) CHARACTER SET WIN1252", "NUMERIC(9,2)"), for a
// parameter of a block that must take exactly what the statement takes. None for a type or a
// character set this layer does not know.
[[nodiscard]] std::optional<std::string> declaration(const ParamType& type);

// What kind of value a type holds, as far as converting it in SQL goes.
enum class TypeFamily {
    Text,         // CHAR, VARCHAR
    WholeNumber,  // SMALLINT, INTEGER, BIGINT without a scale
    Scaled,       // NUMERIC and DECIMAL with a scale
    Floating,     // FLOAT, DOUBLE PRECISION
    Moment,       // TIMESTAMP, DATE
    Other,        // TIME, BOOLEAN, BLOB, ...
};
[[nodiscard]] TypeFamily familyOf(const ParamType& type);

// The most bytes a value of this type takes in an input message the layer sends (data, null
// flag and alignment).
[[nodiscard]] unsigned messageBytes(const ParamType& type);

}  // namespace tillsetup::db
