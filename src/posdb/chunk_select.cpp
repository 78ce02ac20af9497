#include "posdb/chunk_select.h"

#include <cctype>
#include <stdexcept>
#include <vector>

namespace tillsetup {

namespace {

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$';
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Where each keyword starts as a whole word outside parentheses and quotes; npos when absent.
std::vector<std::size_t> topLevelWords(const std::string& sql,
                                       const std::vector<std::string>& words) {
    std::vector<std::size_t> found(words.size(), std::string::npos);
    int depth = 0;
    char quote = 0;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote != 0) {
            quote = c == quote ? 0 : quote;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && (i == 0 || !isWordChar(sql[i - 1]))) {
            for (std::size_t w = 0; w < words.size(); ++w) {
                const std::string& word = words[w];
                if (found[w] != std::string::npos || sql.size() - i < word.size()) {
                    continue;
                }
                bool same = true;
                for (std::size_t k = 0; k < word.size() && same; ++k) {
                    same = std::toupper(static_cast<unsigned char>(sql[i + k])) == word[k];
                }
                const std::size_t end = i + word.size();
                if (same && (end == sql.size() || !isWordChar(sql[end]))) {
                    found[w] = i;
                }
            }
        }
    }
    return found;
}

}  // namespace

ChunkSelect::ChunkSelect(const SqlLines& source, const ChunkOrder& order) : order_(order) {
    const std::string sql = joinLines(source);
    const auto at = topLevelWords(sql, {"SELECT", "FROM", "WHERE", "ORDER"});
    const std::size_t select = at[0];
    const std::size_t from = at[1];
    if (select == std::string::npos || from == std::string::npos) {
        throw std::invalid_argument("not a select with FROM");
    }
    const std::size_t end = at[3] == std::string::npos ? sql.size() : at[3];
    const std::size_t where = at[2] != std::string::npos && at[2] < end ? at[2] : end;
    columns_ = trimmed(sql.substr(select + 6, from - select - 6));
    from_ = trimmed(sql.substr(from, where - from));
    if (where < end) {
        where_ = trimmed(sql.substr(where + 5, end - where - 5));
    }
    if (columns_ == "*") {
        // Other columns may follow a star only when it names its table: its alias, else its
        // name.
        std::vector<std::string> words;
        std::string word;
        for (const char c : from_.substr(4) + " ") {
            if (isWordChar(c)) {
                word += c;
            } else if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
        }
        columns_ = (words.size() > 1 ? words[1] : words.at(0)) + ".*";
    }
}

std::string ChunkSelect::filtered(const std::string& condition) const {
    return from_ + "\r\nWHERE " + (where_.empty() ? std::string() : "(" + where_ + ")\r\nAND ") +
           condition;
}

std::string ChunkSelect::afterLast() const {
    const std::string& key = order_.key;
    return key + " >= :LK AND (:FROM_LK = 1 OR " + key + " > :LK OR " + order_.tieBreaker +
           " > :LT)";
}

std::string ChunkSelect::firstKey() const {
    return "SELECT " + order_.key + " " + filtered(order_.key + " IS NOT NULL") + "\r\nORDER BY " +
           order_.key + "\r\nROWS 1";
}

std::string ChunkSelect::keyOfRowN() const {
    // Only this query's own order is the key's: an index on it gives the rows without a sort.
    return "SELECT " + order_.key + " " + filtered(afterLast()) + "\r\nORDER BY " + order_.key +
           "\r\nROWS :N TO :N";
}

std::string ChunkSelect::lastKey() const {
    return "SELECT MAX(" + order_.key + ") " + filtered(order_.key + " >= :LK");
}

std::string ChunkSelect::nullKeys() const {
    return "SELECT FIRST 1 1 " + filtered(order_.key + " IS NULL");
}

std::string ChunkSelect::rows() const {
    // Named apart, so that the order cannot be taken for a column of the step's own.
    return "SELECT " + columns_ + ", " + order_.key + " AS CHUNK_KEY, " + order_.tieBreaker +
           " AS CHUNK_TIE\r\n" + filtered(afterLast() + " AND " + order_.key + " <= :HK") +
           "\r\nORDER BY CHUNK_KEY, CHUNK_TIE\r\nROWS :N";
}

}  // namespace tillsetup
