/*
 * Cuts texts into owned strings, either into many pieces by separators or line ends, or into the
 * part on one side of a delimiter. The results are copies, so they may outlive the text they came
 * from.
 */
#include "platform/text_split.h"

#include <algorithm>

#include "platform/text_trim.h"

namespace tillsetup::platform {

std::vector<std::string> splitTokens(std::string_view text, std::string_view separators) {
    std::vector<std::string> tokens;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of(separators, start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        // Neighbouring separators give an empty range, which is dropped: "a;;b" split at ";" gives
        // "a" and "b".
        if (stop > start) {
            tokens.emplace_back(text.substr(start, stop - start));
        }
        start = stop + 1;
    }
    return tokens;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // find gives npos for a last line without "\n"; min turns that into the end of the text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Tested after the "\r" is gone, so a blank line ending in "\r\n" is dropped too.
        if (!line.empty()) {
            lines.emplace_back(line);
        }
        start = end + 1;
    }
    return lines;
}

std::string beforeFirst(std::string_view text, std::string_view delimiter) {
    // An empty delimiter would be found at position 0, so it is treated as absent. For "a=b=c" and
    // "=", this gives "a" and afterFirst gives "b=c".
    const auto at = delimiter.empty() ? std::string_view::npos : text.find(delimiter);
    return trimBlanks(at == std::string_view::npos ? text : text.substr(0, at));
}

std::string afterFirst(std::string_view text, std::string_view delimiter) {
    const auto at = delimiter.empty() ? std::string_view::npos : text.find(delimiter);
    return trimBlanks(at == std::string_view::npos ? text : text.substr(at + delimiter.size()));
}

}  // namespace tillsetup::platform
