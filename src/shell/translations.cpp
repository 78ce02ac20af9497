/*
 * Reduces a station's language code to the two-letter key of its translations.
 */
#include "shell/translations.h"

#include "platform/text_trim.h"

namespace tillsetup {

std::string translationLanguage(const std::string& stationLanguage) {
    const std::string code = platform::trimBlanks(stationLanguage);
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (code.size() < 2 || !letter(code[0]) || !letter(code[1])) {
        return {};
    }
    std::string language = code.substr(0, 2);
    for (char& c : language) {
        // Setting bit 0x20 lowers an ASCII letter, 'F' 0x46 to 'f' 0x66, and leaves lower case
        // unchanged; the letter check above makes this valid.
        c = static_cast<char>(c | 0x20);
    }
    return language;
}

}  // namespace tillsetup
