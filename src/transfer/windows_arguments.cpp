/*
 * Quotes text for a Windows command line by counting each run of backslashes and writing it out
 * once what follows shows whether it must be doubled.
 */
#include "transfer/windows_arguments.h"

namespace tillsetup {

std::string quotedArgumentBody(const std::string& text) {
    std::string out;
    std::size_t backslashes = 0;
    for (const char c : text) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            // One backslash before a quote becomes three: two for itself and one for the quote.
            out.append(backslashes * 2 + 1, '\\');
        } else {
            out.append(backslashes, '\\');
        }
        backslashes = 0;
        out.push_back(c);
    }
    out.append(backslashes * 2, '\\');  // they stand before the closing quote
    return out;
}

std::string windowsArgument(const std::string& text) {
    // Empty text is quoted too, or the argument would vanish.
    if (!text.empty() && text.find_first_of(" \t\"") == std::string::npos) {
        return text;
    }
    return "\"" + quotedArgumentBody(text) + "\"";
}

}  // namespace tillsetup
