/*
 * Tests a name against a wildcard pattern in up to two tries, after folding the case of both:
 * first with the pattern as written, then, for a name that has no dot, without the pattern's
 * closing ".*".
 */
#include "transfer/name_filter.h"

#include "platform/text_case.h"

namespace tillsetup {
namespace {

bool wildcardMatch(const std::string& pattern, const std::string& name) {
    std::size_t inPattern = 0;
    std::size_t inName = 0;
    std::size_t lastStar = std::string::npos;
    std::size_t nameAtStar = 0;
    while (inName < name.size()) {
        if (inPattern < pattern.size() &&
            (pattern[inPattern] == '?' || pattern[inPattern] == name[inName])) {
            ++inPattern;
            ++inName;
        } else if (inPattern < pattern.size() && pattern[inPattern] == '*') {
            lastStar = inPattern++;
            nameAtStar = inName;
        } else if (lastStar != std::string::npos) {
            // Lets the last '*' take one more character and retries from just behind it. For
            // "*.txt" and "a.b.txt" the first dot matches but 'b' does not, so the star grows
            // until it covers "a.b".
            inPattern = lastStar + 1;
            inName = ++nameAtStar;
        } else {
            return false;
        }
    }
    while (inPattern < pattern.size() && pattern[inPattern] == '*') {
        ++inPattern;
    }
    return inPattern == pattern.size();
}

}  // namespace

bool matchesFilter(const std::string& pattern, const std::string& name) {
    const std::string foldedPattern = platform::foldCase(pattern);
    const std::string foldedName = platform::foldCase(name);
    if (wildcardMatch(foldedPattern, foldedName)) {
        return true;
    }
    const std::size_t length = foldedPattern.size();
    // The dot test keeps "*.txt.*" from matching "a.txt", while "data.*" does match "data".
    return length >= 2 && foldedPattern.compare(length - 2, 2, ".*") == 0 &&
           foldedName.find('.') == std::string::npos &&
           wildcardMatch(foldedPattern.substr(0, length - 2), foldedName);
}

}  // namespace tillsetup
