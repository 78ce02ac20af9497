#include "platform/link_on_the_way.h"

#include "platform/errors.h"
#include "platform/folder_entries.h"
#include "platform/text_split.h"

namespace tillsetup::platform {
namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// The root the walk starts from, and the length of the path it takes.
std::pair<std::string, std::size_t> rootOf(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':') {
        return {std::string(path.substr(0, 2)) + "\\", 2};
    }
    if (!path.empty() && isSeparator(path[0])) {
        return {std::string(1, path[0]), 1};
    }
    return {{}, 0};
}

}  // namespace

std::string linkOnTheWay(const Paths& paths, std::string_view windowsPath) {
    auto [walked, taken] = rootOf(windowsPath);
    if (walked.empty()) {
        return {};
    }
    const char separator = walked.back();
    for (const std::string& part : splitTokens(windowsPath.substr(taken), "\\/")) {
        if (!walked.empty() && !isSeparator(walked.back())) {
            walked += separator;
        }
        walked += part;
        try {
            const EntryKind kind = entryKind(paths.toHost(walked));
            if (kind == EntryKind::Link) {
                return walked;
            }
            if (kind != EntryKind::Folder) {
                return {};  // nothing below a missing name or a file can be a link
            }
        } catch (const PathError&) {
            return {};
        }
    }
    return {};
}

std::string reachedThroughLink(const std::string& link) {
    return "reached through the link " + link + ", which is never followed";
}

}  // namespace tillsetup::platform
