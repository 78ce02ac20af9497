/*
 * Turns a command line into arguments and single arguments back into quoted text. The splitter is
 * one pass over the text with two flags, and the quoting functions produce what that pass undoes.
 * The path search works on one argument whose outer quotes are normally gone already.
 */
#include "platform/command_line.h"

#include <cctype>

namespace tillsetup::platform {

std::vector<std::string> splitWindowsCommandLine(std::string_view text) {
    std::vector<std::string> args;
    std::string current;
    // Kept apart from current being empty, so that a quoted empty argument ("") still yields an
    // empty string while a run of blanks yields nothing.
    bool inArgument = false;
    bool quoted = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (!quoted && (c == ' ' || c == '\t')) {
            if (inArgument) {
                args.push_back(std::move(current));
                current.clear();
                inArgument = false;
            }
            ++i;
            continue;
        }
        inArgument = true;
        if (c == '\\') {
            std::size_t count = 0;
            while (i < text.size() && text[i] == '\\') {
                ++count;
                ++i;
            }
            if (i < text.size() && text[i] == '"') {
                // Three backslashes and a quote give one backslash and a literal quote. With an
                // even count the quote is left unread, and the next round takes it as an opening
                // or closing one.
                current.append(count / 2, '\\');
                if (count % 2 == 1) {
                    current.push_back('"');
                    ++i;
                }
            } else {
                current.append(count, '\\');
            }
            continue;
        }
        if (c == '"') {
            if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                current.push_back('"');  // "" inside quotes is a literal quote
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        current.push_back(c);
        ++i;
    }
    // The end of the text also ends an argument whose quote was never closed.
    if (inArgument) {
        args.push_back(std::move(current));
    }
    return args;
}

std::size_t findDrivePath(std::string_view argument) {
    const auto isDrivePathAt = [&](std::size_t p) {
        return p + 2 < argument.size() && std::isalpha(static_cast<unsigned char>(argument[p])) &&
               argument[p + 1] == ':' && (argument[p + 2] == '\\' || argument[p + 2] == '/');
    };
    if (isDrivePathAt(0)) {
        return 0;
    }
    for (std::size_t p = 1; p < argument.size(); ++p) {
        if (!isDrivePathAt(p)) {
            continue;
        }
        const char before = argument[p - 1];
        if (before == '=' || before == '"' || before == '\'') {
            return p;
        }
        // A switch written directly before the path: "-oC:\dir", "/DC:\dir".
        if (argument[0] == '-' || argument[0] == '/') {
            bool lettersOnly = true;
            for (std::size_t k = 1; k < p; ++k) {
                if (std::isalnum(static_cast<unsigned char>(argument[k])) == 0) {
                    lettersOnly = false;
                }
            }
            if (lettersOnly) {
                return p;
            }
        }
        // Only the first drive path after the start is judged: "-oC:\dir" gives 2 and "/DIR=C:\x"
        // gives 5, but "abC:\dir" ends here.
        return std::string_view::npos;
    }
    return std::string_view::npos;
}

std::string quotedArgumentBody(std::string_view text) {
    std::string out;
    std::size_t backslashes = 0;
    for (const char c : text) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            // Backslashes are held back until the next character is known. One backslash before a
            // quote becomes 2 * 1 + 1 = 3, which the splitter halves to one plus a literal quote.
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

std::string windowsArgument(std::string_view text) {
    // Empty text has to be quoted, or the splitter would see no argument at all.
    if (!text.empty() && text.find_first_of(" \t\"") == std::string_view::npos) {
        return std::string(text);
    }
    return "\"" + quotedArgumentBody(text) + "\"";
}

}  // namespace tillsetup::platform
