#include "posdb/chunk_select.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include "posdb/sql_text.h"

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

// Follows SQL text character by character through its quotes and parentheses.
class Nesting {
public:
    // Takes the next character: whether it stands outside quotes and parentheses, not being one.
    bool outside(char c) {
        if (quote_ != 0) {
            quote_ = c == quote_ ? 0 : quote_;
            return false;
        }
        if (c == '\'' || c == '"') {
            quote_ = c;
            return false;
        }
        if (c == '(' || c == ')') {
            depth_ += c == '(' ? 1 : -1;
            return false;
        }
        return depth_ == 0;
    }

private:
    int depth_ = 0;
    char quote_ = 0;
};

// Where each keyword starts as a whole word outside parentheses and quotes; npos when absent.
std::vector<std::size_t> topLevelWords(const std::string& sql,
                                       const std::vector<std::string>& words) {
    std::vector<std::size_t> found(words.size(), std::string::npos);
    Nesting nesting;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        if (nesting.outside(sql[i]) && (i == 0 || !isWordChar(sql[i - 1]))) {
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

// The items of a select list, split at its commas outside parentheses and quotes.
std::vector<std::string> listItems(const std::string& list) {
    std::vector<std::string> items(1);
    Nesting nesting;
    for (const char c : list) {
        if (nesting.outside(c) && c == ',') {
            items.emplace_back();
        } else {
            items.back() += c;
        }
    }
    for (auto& item : items) {
        item = trimmed(item);
    }
    return items;
}

bool isStar(const std::string& item) {
    return item == "*" || (item.size() > 2 && item.compare(item.size() - 2, 2, ".*") == 0);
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

std::string ChunkSelect::afterStart() const {
    const std::string& key = order_.key;
    return key + " >= :LK AND (:FROM_LK = 1 OR " + key + " > :LK OR " + order_.tieBreaker +
           " > :LT)";
}

std::string ChunkSelect::anyNull(const std::string& column) const {
    return "SELECT FIRST 1 1 " + filtered(column + " IS NULL");
}

std::string ChunkSelect::firstKey() const {
    return "SELECT " + order_.key + " " + filtered(order_.key + " IS NOT NULL") + "\r\nORDER BY " +
           order_.key + "\r\nROWS 1";
}

std::string ChunkSelect::keysInOrder() const {
    // Only the key's own order: an index on it gives the rows without a sort.
    return "SELECT " + order_.key + " " + filtered(afterStart()) + "\r\nORDER BY " + order_.key;
}

std::string ChunkSelect::tieOfRowAt() const {
    return "SELECT " + order_.tieBreaker + " " +
           filtered(afterStart() + " AND " + order_.key + " = :HK") + "\r\nORDER BY " +
           order_.tieBreaker + "\r\nROWS :PLACE TO :PLACE";
}

std::string ChunkSelect::nullKeys() const {
    return anyNull(order_.key);
}

std::string ChunkSelect::nullTies() const {
    return anyNull(order_.tieBreaker);
}

std::string ChunkSelect::window() const {
    return afterStart() + " AND " + order_.key + " <= :HK AND (:TO_END = 1 OR " + order_.key +
           " < :HK OR " + order_.tieBreaker + " <= :HT)";
}

std::string ChunkSelect::rows() const {
    return rowsOf(columns_);
}

std::optional<std::string> ChunkSelect::rowsOf(const std::vector<std::size_t>& columns,
                                               const std::vector<std::string>& names) const {
    // Which item of the select list gives each column: one each, the one star the rest.
    const auto items = listItems(columns_);
    const auto stars = std::count_if(items.begin(), items.end(), isStar);
    const std::size_t named = items.size() - static_cast<std::size_t>(stars);
    const std::size_t own = names.size();
    if (columns.empty() || stars > 1 || own < named || (stars == 0 && own != named)) {
        return std::nullopt;
    }
    std::vector<std::string> from(own);
    std::size_t column = 0;
    for (const auto& item : items) {
        if (!isStar(item)) {
            from[column++] = item;
            continue;
        }
        const std::string table = item.substr(0, item.size() - 1);  // "p." of "p.*"
        for (std::size_t i = 0; i < own - named; ++i, ++column) {
            from[column] = table + sqlQuoted(names[column], '"');
        }
    }
    std::string list;
    for (const std::size_t taken : columns) {
        list += (list.empty() ? "" : ", ") + from.at(taken);
    }
    return rowsOf(list);
}

std::string ChunkSelect::rowsOf(const std::string& list) const {
    return "SELECT " + list + "\r\n" + filtered(window());
}

std::string ChunkSelect::rowsInOrder() const {
    // Named apart, so that the order cannot be taken for a column of the step's own.
    return rowsOf(columns_ + ", " + order_.key + " AS CHUNK_KEY, " + order_.tieBreaker +
                  " AS CHUNK_TIE") +
           "\r\nORDER BY CHUNK_KEY, CHUNK_TIE";
}

}  // namespace tillsetup
