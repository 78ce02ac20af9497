/*
 * Scans a statement once from left to right, rewriting each parameter as "?" and copying all other
 * text unchanged. Quotes and comments are tested before the colon, so a ":name" inside them is
 * copied along and not counted. Names and marker offsets are pushed in pairs, which keeps both
 * lists in the order of the positions.
 */
#include "db/named_params.h"

#include <cctype>

#include "platform/text_case.h"

namespace tillsetup::db {
namespace {

bool isNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$';
}

// Copies a quoted part (closing quote doubled inside) and returns the position after it.
std::size_t copyQuoted(const std::string& sql, std::size_t pos, std::string& out) {
    const char quote = sql[pos];
    out.push_back(sql[pos++]);
    while (pos < sql.size()) {
        out.push_back(sql[pos]);
        // In 'it''s' the pair in the middle is copied whole and the text goes on; the last quote,
        // with no second one after it, ends it.
        if (sql[pos] == quote) {
            if (pos + 1 < sql.size() && sql[pos + 1] == quote) {
                out.push_back(sql[pos + 1]);
                pos += 2;
                continue;
            }
            return pos + 1;
        }
        ++pos;
    }
    return pos;
}

std::size_t copyUntil(const std::string& sql, std::size_t pos, const std::string& end,
                      std::string& out) {
    const auto stop = sql.find(end, pos);
    // Without an end mark the rest of the statement counts as comment, so the position stays
    // within the text.
    const auto next = stop == std::string::npos ? sql.size() : stop + end.size();
    out.append(sql, pos, next - pos);
    return next;
}

}  // namespace

PositionalSql toPositional(const std::string& sql) {
    PositionalSql result;
    result.sql.reserve(sql.size());
    std::size_t pos = 0;
    while (pos < sql.size()) {
        const char c = sql[pos];
        if (c == '\'' || c == '"') {
            pos = copyQuoted(sql, pos, result.sql);
        } else if (c == '-' && pos + 1 < sql.size() && sql[pos + 1] == '-') {
            pos = copyUntil(sql, pos, "\n", result.sql);
        } else if (c == '/' && pos + 1 < sql.size() && sql[pos + 1] == '*') {
            pos = copyUntil(sql, pos, "*/", result.sql);
        } else if (c == ':' && pos + 1 < sql.size() && isNameStart(sql[pos + 1])) {
            // For "a=:id" this takes "id", stores "ID" with marker 2 and appends "?", giving
            // "a=?".
            std::size_t end = pos + 1;
            while (end < sql.size() && isNameChar(sql[end])) {
                ++end;
            }
            result.names.push_back(platform::upperAscii(sql.substr(pos + 1, end - pos - 1)));
            result.markers.push_back(result.sql.size());
            result.sql.push_back('?');
            pos = end;
        } else {
            result.sql.push_back(c);
            ++pos;
        }
    }
    return result;
}

}  // namespace tillsetup::db
