/*
 * Small text, folder and program-running helpers shared by the setup code. The text functions trim
 * through trimBlanks, and runWaiting is a thin layer over runForOutcome, which turns a stop seen
 * while waiting into WorkStopped.
 */
#include "transfer/helpers.h"

#include <charconv>
#include <cstdint>

#include "core/work_stopped.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace tillsetup {

std::string withFinalBackslash(const std::string& path) {
    if (!path.empty() && path.back() == '\\') {
        return path;
    }
    return path + "\\";
}

std::string splitAt(const std::string& text, const std::string& delimiter,
                    const std::string& side) {
    // Searching for an empty delimiter would match at position 0, so it is treated as not found.
    // With "=" the text "a=b=c" gives "a" on the left and "b=c" on the right.
    const auto at = delimiter.empty() ? std::string::npos : text.find(delimiter);
    if (at == std::string::npos) {
        return trimBlanks(text);
    }
    if (platform::equalsNoCase(side, "L")) {
        return trimBlanks(text.substr(0, at));
    }
    if (platform::equalsNoCase(side, "R")) {
        return trimBlanks(text.substr(at + delimiter.size()));
    }
    if (platform::equalsNoCase(side, "M")) {
        return trimBlanks(delimiter);
    }
    return {};
}

std::string tempFolder(platform::Platform& os) {
    std::string dir = os.folders().tempDir();
    // GetTempPath writes into a buffer of 260 characters.
    constexpr std::size_t kMaxPath = 260;
    if (dir.size() >= kMaxPath) {
        // Leaves 259 characters, the last place of the buffer being the terminating null.
        dir.resize(kMaxPath - 1);
    }
    return dir;
}

platform::RunOutcome runForOutcome(platform::Platform& os, WorkProgress& work,
                                   const platform::ProgramRequest& request) {
    // Set inside the callback and examined after the wait has returned, so the exception is not
    // thrown through runAndWait.
    bool stopped = false;
    const platform::RunOutcome outcome = os.processes().runAndWait(request, [&] {
        stopped = !work.processMessages();
        return !stopped;
    });
    if (stopped) {
        throw WorkStopped{};
    }
    return outcome;
}

bool runWaiting(platform::Platform& os, WorkProgress& work, const std::string& file,
                const std::string& parameters, const std::string& directory) {
    return runForOutcome(os, work, {file, parameters, directory}).started;
}

std::string trimBlanks(const std::string& text) {
    // Blanks and every control character, as the toolkit's trimBlanks removes them.
    static const std::string kBlanks = [] {
        std::string blanks;
        // Collects codes 0 to 32, the null character included, once for the whole run.
        for (int c = 0; c <= ' '; ++c) {
            blanks.push_back(static_cast<char>(c));
        }
        return blanks;
    }();
    return std::string(platform::trimmed(text, kBlanks));
}

int intOr(const std::string& text, int fallback) {
    const std::string trimmed = trimBlanks(text);
    if (trimmed.empty()) {
        return fallback;
    }
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    // std::from_chars takes no leading plus, so it is skipped by hand; "+-5" is refused because
    // the rest would otherwise read as -5.
    if (*begin == '+') {
        ++begin;
        if (begin == end || *begin == '-') {
            return fallback;
        }
    }
    std::int32_t value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text must be used up: "12a" gives the fallback, and so does "3000000000", which
    // exceeds 32 bits signed.
    if (ec != std::errc() || ptr != end) {
        return fallback;
    }
    return value;
}

}  // namespace tillsetup
