/*
 * Builds SQL text from its parts; joinLines() ends the last line with CR LF too, and no lines give
 * an empty text.
 */
#include "posdb/sql_text.h"

namespace tillsetup {

std::string joinLines(const SqlLines& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string sqlQuoted(const std::string& text, char quote) {
    std::string out(1, quote);
    for (const char c : text) {
        out += c;
        // With a single quote, O'Neil becomes 'O''Neil'.
        if (c == quote) {
            out += quote;
        }
    }
    return out + quote;
}

}  // namespace tillsetup
