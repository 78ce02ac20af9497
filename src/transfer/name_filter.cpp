#include "transfer/name_filter.h"

#include "platform/text_case.h"

namespace tillsetup {
namespace {

bool wildcardMatch(const std::string& pattern, const std::string& name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starP = std::string::npos;
    std::size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

}  // namespace

bool matchesFilter(const std::string& pattern, const std::string& name) {
    const std::string p = platform::foldCase(pattern);
    const std::string n = platform::foldCase(name);
    if (wildcardMatch(p, n)) {
        return true;
    }
    return p.size() >= 2 && p.compare(p.size() - 2, 2, ".*") == 0 &&
           n.find('.') == std::string::npos && wildcardMatch(p.substr(0, p.size() - 2), n);
}

}  // namespace tillsetup
