#include "platform/file_names.h"

namespace tillsetup::platform {
namespace {

bool isControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

}  // namespace

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (const char c : name) {
        if (c == '/' || c == '\\' || c == ':' || isControl(c)) {
            return false;
        }
    }
    return true;
}

std::string driveRootedPath(std::string path) {
    const auto separator = [](char c) { return c == '/' || c == '\\'; };
    if (path.empty() || !separator(path[0]) || (path.size() > 1 && separator(path[1]))) {
        return path;
    }
    for (char& c : path) {
        c = c == '/' ? '\\' : c;
    }
    return "C:" + path;
}

std::string printableName(std::string_view name) {
    std::string shown;
    for (const char c : name) {
        shown += isControl(c) ? '?' : c;
    }
    return shown;
}

}  // namespace tillsetup::platform
