#include "platform/text_split.h"

namespace tillsetup::platform {

std::vector<std::string> splitTokens(std::string_view text, std::string_view separators) {
    std::vector<std::string> tokens;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of(separators, start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop > start) {
            tokens.emplace_back(text.substr(start, stop - start));
        }
        start = stop + 1;
    }
    return tokens;
}

}  // namespace tillsetup::platform
