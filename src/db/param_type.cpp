/*
 * Turns the server's type codes into SQL declarations, conversion families and message sizes. Each
 * of the three public functions looks only at the ParamType it is given, so they share no state
 * and may be called in any order. A type code without a case gives no declaration, and Other as
 * its family.
 */
#include "db/param_type.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "db/fb_api.h"

namespace tillsetup::db {
namespace {

struct CharSet {
    unsigned id;
    std::string_view name;
    unsigned bytesPerCharacter;
};

// Firebird's fixed ids of the character sets a POS database uses.
constexpr std::array<CharSet, 17> kCharSets{{
    {0, "NONE", 1},
    {1, "OCTETS", 1},
    {2, "ASCII", 1},
    {3, "UNICODE_FSS", 3},
    {4, "UTF8", 4},
    {21, "ISO8859_1", 1},
    {22, "ISO8859_2", 1},
    {51, "WIN1250", 1},
    {52, "WIN1251", 1},
    {53, "WIN1252", 1},
    {54, "WIN1253", 1},
    {55, "WIN1254", 1},
    {58, "WIN1255", 1},
    {59, "WIN1256", 1},
    {60, "WIN1257", 1},
    {10, "DOS437", 1},
    {11, "DOS850", 1},
}};

// Compares the low byte alone, as Firebird keeps the collation in the byte above: 0x0135 finds id
// 53, WIN1252. An id outside the table gives null, which text() turns into no declaration.
const CharSet* charSetOf(unsigned id) {
    for (const auto& charSet : kCharSets) {
        if (charSet.id == (id & 0xFFu)) {
            return &charSet;
        }
    }
    return nullptr;
}

// Firebird states the scale as a negative power of ten, so -2 with precision 9 becomes
// NUMERIC(9,2). The precision passed in is the number of digits the storage type is sure to hold.
std::string exact(const char* name, int precision, int scale) {
    if (scale == 0) {
        return name;
    }
    return "NUMERIC(" + std::to_string(precision) + "," + std::to_string(-scale) + ")";
}

std::optional<std::string> text(const char* name, const ParamType& type) {
    const CharSet* charSet = charSetOf(type.charSet);
    if (charSet == nullptr) {
        return std::nullopt;
    }
    // The length counts bytes while SQL counts characters: 80 bytes of UTF8 give 80 / 4 = 20. The
    // lower bound of 1 covers a length of 0, since CHAR(0) is not valid SQL.
    const unsigned characters = std::max(1u, type.length / charSet->bytesPerCharacter);
    return std::string(name) + "(" + std::to_string(characters) + ") CHARACTER SET " +
           std::string(charSet->name);
}

}  // namespace

std::optional<std::string> declaration(const ParamType& type) {
    switch (type.sqlType) {
        case SQL_TEXT:
            return text("CHAR", type);
        case SQL_VARYING:
            return text("VARCHAR", type);
        case SQL_SHORT:
            return exact("SMALLINT", 4, type.scale);
        case SQL_LONG:
            return exact("INTEGER", 9, type.scale);
        case SQL_INT64:
            return exact("BIGINT", 18, type.scale);
        case SQL_FLOAT:
            return "FLOAT";
        case SQL_DOUBLE:
            return "DOUBLE PRECISION";
        case SQL_TIMESTAMP:
            return "TIMESTAMP";
        case SQL_TYPE_DATE:
            return "DATE";
        case SQL_TYPE_TIME:
            return "TIME";
        case SQL_BOOLEAN:
            return "BOOLEAN";
        default:
            return std::nullopt;
    }
}

TypeFamily familyOf(const ParamType& type) {
    switch (type.sqlType) {
        case SQL_TEXT:
        case SQL_VARYING:
            return TypeFamily::Text;
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            // Whole and scaled numbers share the storage codes; the scale alone tells NUMERIC(9,2)
            // from INTEGER.
            return type.scale == 0 ? TypeFamily::WholeNumber : TypeFamily::Scaled;
        case SQL_FLOAT:
        case SQL_DOUBLE:
            return TypeFamily::Floating;
        case SQL_TIMESTAMP:
        case SQL_TYPE_DATE:
            return TypeFamily::Moment;
        default:
            return TypeFamily::Other;
    }
}

// A VARCHAR of 20 bytes gives 20 + 2 + 2 + 8 = 32; a SMALLINT of 2 bytes counts as 8, giving 18.
unsigned messageBytes(const ParamType& type) {
    // A value is sent at least 8 bytes wide (numbers as BIGINT or DOUBLE), a text with its
    // length word; then the null flag and the worst alignment.
    const unsigned data = type.sqlType == SQL_VARYING || type.sqlType == SQL_TEXT
                              ? type.length + 2
                              : std::max(type.length, 8u);
    return data + 2 + 8;
}

}  // namespace tillsetup::db
