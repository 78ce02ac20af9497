/*
 * Derives Windows-style attribute bits from a host directory entry and matches names against
 * Windows wildcards, folding the case of both sides before comparing.
 */
#include "transfer/file_attributes.h"

#include "platform/text_case.h"

namespace tillsetup {
namespace {

// Matches without recursion by remembering only the latest '*' and where in the name its run
// began. Both strings must already be in the same case.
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
            // On a mismatch the last '*' takes one more character and matching resumes after it.
            // For "*ab" on "aab", 'b' fails against the second 'a', so the star takes the first
            // 'a' and "ab" then fits.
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

int imageAttributes(const std::filesystem::directory_entry& entry) {
    // A link is never followed: it is a plain entry of its own, whatever it points to.
    std::error_code ec;
    const auto status = entry.symlink_status(ec);
    int attributes = std::filesystem::is_directory(status) ? faDirectory : faArchive;
    const auto perms = status.permissions();
    // Without a readable status the permissions mean nothing, so the read-only bit is left out.
    if (!ec && (perms & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
        attributes |= faReadOnly;
    }
    const std::string name = entry.path().filename().string();
    if (!name.empty() && name[0] == '.') {
        attributes |= faHidden;
    }
    return attributes;
}

bool matchesFilter(const std::string& pattern, const std::string& name) {
    const std::string p = platform::foldCase(pattern);
    const std::string n = platform::foldCase(name);
    if (wildcardMatch(p, n)) {
        return true;
    }
    // "read*.*" fails on "readme" for want of a dot; with the last two characters cut, "read*"
    // matches it. Names that contain a dot get no second try.
    return p.size() >= 2 && p.compare(p.size() - 2, 2, ".*") == 0 &&
           n.find('.') == std::string::npos && wildcardMatch(p.substr(0, p.size() - 2), n);
}

}  // namespace tillsetup
