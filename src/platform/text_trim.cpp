/*
 * Strips a set of characters from both ends of a text; trimmed returns a view into its input,
 * while trimBlanks returns a copy.
 */
#include "platform/text_trim.h"

namespace tillsetup::platform {

std::string_view trimmed(std::string_view text, std::string_view blanks) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::string trimBlanks(std::string_view text) {
    // Blanks and every control character, as the toolkit's trimBlanks removes them.
    static const std::string kBlanks = [] {
        std::string blanks;
        // Starts at 0, so the set holds a NUL byte and must be passed with its length, not as a C
        // string. Bytes from 0x80 up are not in it, so UTF-8 letters stay whole.
        for (int c = 0; c <= ' '; ++c) {
            blanks.push_back(static_cast<char>(c));
        }
        return blanks;
    }();
    return std::string(trimmed(text, kBlanks));
}

}  // namespace tillsetup::platform
