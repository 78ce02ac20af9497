/*
 * Converts a source value to a binding's kind and null rule, once on values in memory (readInto,
 * readAs) and once as an SQL expression (sqlValue). Both sides branch on the same kinds and rules,
 * so a change to one needs its twin in the other. Where the column's family does not suit the
 * kind, sqlValue returns nullopt. The expression for BlankToNull refers to :BLANK, so a block
 * using it needs blankDeclaration among its declarations and blankAssignment run before the
 * expression.
 */
#include "posdb/value_rules.h"

#include <algorithm>

namespace tillsetup {

namespace {

using db::TypeFamily;

// What trimBlanks would leave empty: blanks and control characters only.
bool isBlank(const std::string& text) {
    // An empty text counts as blank too. The cast keeps bytes from 128 up from turning negative
    // where char is signed, which would make accented letters count as blanks.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

void textInto(const std::string& text, NullRule nulls, db::Value& target) {
    if (nulls == NullRule::BlankToNull && isBlank(text)) {
        target = db::Value{};
    } else if (nulls == NullRule::EmptyToZero && text.empty()) {
        // Tests the length alone: "" becomes "0", while " " stays a blank text.
        target = std::string("0");
    } else {
        // Over a text of the row before, the copy takes its room without a new allocation.
        target = text;
    }
}

std::string withNulls(const std::string& value, NullRule nulls, const std::string& empty) {
    return nulls == NullRule::KeepNull ? value : "COALESCE(" + value + ", " + empty + ")";
}

std::optional<std::string> sqlText(const std::string& column, TypeFamily family, NullRule nulls) {
    std::string text;
    if (family == TypeFamily::Text) {
        text = column;
    } else if (family == TypeFamily::WholeNumber) {
        // The longest 64-bit integer, -9223372036854775808, takes 20 characters, so 21 hold every
        // value.
        text = "CAST(" + column + " AS VARCHAR(21))";
    } else {
        // Floating and date columns have no SQL text form here, so the caller gets none.
        return std::nullopt;
    }
    // A null column is coalesced to '', which the pattern's * accepts, so null and blank both end
    // as NULL.
    if (nulls == NullRule::BlankToNull) {
        // Blank: nothing but characters up to the space, as the program trims them.
        return "IIF(COALESCE(" + text + ", '') SIMILAR TO :BLANK, NULL, " + text + ")";
    }
    if (nulls == NullRule::EmptyToZero) {
        return "IIF(" + text + " IS NULL OR CHAR_LENGTH(" + text + ") = 0, '0', " + text + ")";
    }
    return withNulls(text, nulls, "''");
}

}  // namespace

void readInto(const db::Value& source, ValueKind kind, NullRule nulls, db::Value& target) {
    // Only KeepNull stops a null here; under the other rules it goes on to the conversion of its
    // kind.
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
    // Reached only by a kind outside the four cases, for which sqlValue returns nullopt.
    target = db::Value{};
}

db::Value readAs(const db::Value& source, ValueKind kind, NullRule nulls) {
    db::Value value;
    readInto(source, kind, nulls, value);
    return value;
}

std::optional<std::string> sqlValue(const std::string& column, TypeFamily family, ValueKind kind,
                                    NullRule nulls) {
    switch (kind) {
        case ValueKind::Text:
            return sqlText(column, family, nulls);
        case ValueKind::Integer:
            if (family != TypeFamily::WholeNumber) {
                return std::nullopt;
            }
            // Any rule but KeepNull turns null into zero: column S.QTY gives COALESCE(S.QTY, 0).
            return withNulls(column, nulls, "0");
        case ValueKind::Float:
            if (family != TypeFamily::WholeNumber && family != TypeFamily::Floating) {
                return std::nullopt;
            }
            return withNulls("CAST(" + column + " AS DOUBLE PRECISION)", nulls, "0");
        case ValueKind::DateTime:
            if (family != TypeFamily::Moment) {
                return std::nullopt;
            }
            // The substitute for a null moment is day zero of the OLE date count.
            return withNulls("CAST(" + column + " AS TIMESTAMP)", nulls,
                             "TIMESTAMP '1899-12-30 00:00:00'");
    }
    return std::nullopt;
}

std::string blankDeclaration() {
    // The pattern takes 36 of the 40 characters: the opening bracket, 33 character codes (0 to 32)
    // and the closing ]*.
    return "DECLARE BLANK VARCHAR(40) CHARACTER SET WIN1252;\r\n";
}

std::string blankAssignment() {
    // Every character up to the space, one by one: SIMILAR TO ranges follow the collation.
    std::string sql = "BLANK = '['";
    // Yields '[' || ASCII_CHAR(0) and so on up to ASCII_CHAR(32), the space included.
    for (int c = 0; c <= ' '; ++c) {
        sql += " || ASCII_CHAR(" + std::to_string(c) + ")";
    }
    return sql + " || ']*';\r\n";
}

}  // namespace tillsetup
