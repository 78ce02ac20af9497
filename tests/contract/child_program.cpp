/*
 * Runs one small request, chosen by the argument after the mode word, and hands back the exit code
 * for it. An ordinary command line yields no value, so the caller can tell it apart from a
 * request. The requests share no state; their results leave through a file, standard output or the
 * exit code.
 */
#include "contract/child_program.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

namespace tillsetup::contract {
namespace {

// Paths reach the child in UTF-8.
std::filesystem::path pathOf(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

void writeLines(const std::string& file, auto first, auto last) {
    std::ofstream out(pathOf(file), std::ios::binary | std::ios::trunc);
    for (auto it = first; it != last; ++it) {
        out << *it << '\n';
    }
}

}  // namespace

std::string childParameters(const std::string& what) {
    return std::string(kChildMode) + " " + what;
}

std::optional<int> runAsChild(const std::vector<std::string>& arguments) {
    if (arguments.size() < 3 || arguments[1] != kChildMode) {
        return std::nullopt;
    }
    const std::string& mode = arguments[2];
    const std::vector<std::string> rest(arguments.begin() + 3, arguments.end());
    if (mode == "args" && !rest.empty()) {
        writeLines(rest[0], rest.begin() + 1, rest.end());
        return 0;
    }
    if (mode == "exit" && rest.size() == 1) {
        return std::atoi(rest[0].c_str());
    }
    if (mode == "sleep" && rest.size() == 1) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(rest[0].c_str())));
        return 0;
    }
    if (mode == "touch" && !rest.empty()) {
        const auto skip = static_cast<std::size_t>(std::atoi(rest[0].c_str()));
        for (auto it = rest.begin() + 1; it != rest.end(); ++it) {
            // The temporary stream creates or empties the file and closes it within this
            // statement. substr throws when its start lies past the end, so the skip is capped at
            // the length: with SKIP 3, "-o=a.txt" gives "a.txt".
            std::ofstream(pathOf(it->substr(std::min(skip, it->size()))));
        }
        return 0;
    }
    if (mode == "env" && rest.size() == 2) {
        const char* value = std::getenv(rest[0].c_str());
        const std::string text = value != nullptr ? value : "";
        // The pointer pair around one string is a range of one line. An unset variable and an
        // empty one both leave a lone line end in the file.
        writeLines(rest[1], &text, &text + 1);
        return 0;
    }
    if (mode == "stdin" && rest.size() == 1) {
#ifdef _WIN32
        _setmode(_fileno(stdin), _O_BINARY);  // the bytes as sent, no line-end translation
#endif
        std::ofstream out(pathOf(rest[0]), std::ios::binary | std::ios::trunc);
        out << std::cin.rdbuf();
        return 0;
    }
    if (mode == "echo" && rest.empty()) {
#ifdef _WIN32
        _setmode(_fileno(stdin), _O_BINARY);
        _setmode(_fileno(stdout), _O_BINARY);
#endif
        std::cout << std::cin.rdbuf() << std::flush;
        return 0;
    }
    // A known word with the wrong number of arguments ends here too.
    return 64;  // a mistake in the test: an unknown request
}

}  // namespace tillsetup::contract
