/*
 * Translates between Windows paths and the host folders that stand for the drives, where drive C
 * is the folder drives/c below the root. Going to the host, a path is taken apart and each
 * component is looked up without regard to case in the folder reached so far, so the result uses
 * the spelling found on disk. Going back is purely textual and needs no existing file. The root is
 * made absolute and normalized once, which lets toWindows compare paths by their text.
 */
#include "platform/posix/station_image.h"

#include <cctype>
#include <vector>

#include "platform/errors.h"
#include "platform/text_case.h"
#include "platform/text_split.h"

namespace tillsetup::platform::posix {
namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

bool isDriveLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string matchComponent(const std::filesystem::path& folder, const std::string& name) {
    std::error_code ec;
    if (std::filesystem::exists(folder / name, ec)) {
        return name;
    }
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) {
        // A folder that is missing or cannot be listed is no error: the name is kept as given, so
        // a path that is yet to be created can still be built.
        return name;
    }
    for (const auto& entry : it) {
        const std::string candidate = entry.path().filename().string();
        if (equalsNoCase(candidate, name)) {
            return candidate;
        }
    }
    return name;
}

StationImage::StationImage(std::filesystem::path root)
    : root_(std::filesystem::absolute(std::move(root)).lexically_normal()) {}

std::filesystem::path StationImage::driveRoot(char letter) const {
    // Drive folders have lower-case names, so C: and c: lead to the same one. The cast is needed
    // because tolower is undefined for negative char values.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    return root_ / "drives" / std::string(1, lower);
}

std::string StationImage::stationValue(std::string_view key, const std::string& fallback) const {
    // Loaded anew on each call, so a changed station file takes effect at the next question.
    return IniFile::load(stationFile()).get("Station", key, fallback);
}

std::filesystem::path StationImage::toHost(std::string_view windowsPath) const {
    const std::string shown(windowsPath);
    if (windowsPath.empty()) {
        throw PathError("Empty path: no file or folder was named");
    }
    // Has to come before the single-separator cases below, which would otherwise take a network
    // path for a rooted one.
    if (windowsPath.size() >= 2 && isSeparator(windowsPath[0]) && isSeparator(windowsPath[1])) {
        throw PathError("Network (UNC) paths are not supported on the station image: " + shown);
    }
    // A leading slash marks a path already in host form: it gets no drive folder and no case
    // matching.
    if (windowsPath[0] == '/') {
        std::string host(windowsPath);
        for (char& c : host) {
            if (c == '\\') {
                c = '/';
            }
        }
        return std::filesystem::path(host).lexically_normal();
    }

    std::filesystem::path base;
    std::string_view rest;
    if (windowsPath.size() >= 2 && isDriveLetter(windowsPath[0]) && windowsPath[1] == ':') {
        base = driveRoot(windowsPath[0]);
        rest = windowsPath.substr(2);
    } else if (windowsPath[0] == '\\') {
        base = driveRoot('c');  // the root of the current drive
        rest = windowsPath;
    } else {
        throw PathError("Relative path cannot be placed on the station image: " + shown);
    }

    std::filesystem::path host = base;
    // Holds the folder reached after each component, with the drive root at the bottom. For
    // C:\Till\..\Data it grows to Till, drops back to the drive root, then takes Data.
    std::vector<std::filesystem::path> stack{host};
    for (const std::string& part : splitTokens(rest, "\\/")) {
        if (part == ".") {
            continue;
        }
        if (part == "..") {
            // Only the drive root is left, so one more step up would end outside the drive's
            // folder.
            if (stack.size() == 1) {
                throw PathError("Path leaves its drive: " + shown);
            }
            stack.pop_back();
            host = stack.back();
            continue;
        }
        host /= matchComponent(host, part);
        stack.push_back(host);
    }
    return host;
}

std::string StationImage::toWindows(const std::filesystem::path& hostPath) const {
    const std::filesystem::path normal = std::filesystem::absolute(hostPath).lexically_normal();
    const std::filesystem::path drives = root_ / "drives";
    const auto rel = normal.lexically_relative(drives);
    // A first element of ".." means the path lies outside the drives folder, and "." means it is
    // that folder itself; neither has a drive letter.
    if (!rel.empty() && *rel.begin() != ".." && *rel.begin() != ".") {
        auto it = rel.begin();
        const std::string letter = it->string();
        if (letter.size() == 1 && isDriveLetter(letter[0])) {
            std::string out(1,
                            static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0]))));
            out += ":";
            ++it;
            if (it == rel.end()) {
                // The backslash matters: on Windows a bare "C:" means the current folder of that
                // drive, not its root.
                return out + "\\";
            }
            for (; it != rel.end(); ++it) {
                if (!it->empty()) {
                    out += "\\" + it->string();
                }
            }
            return out;
        }
    }
    // A path under no drive folder is returned in host form, which toHost accepts back because it
    // starts with a slash.
    return normal.string();
}

std::string StationImage::shortPathName(std::string_view windowsPath) const {
    try {
        std::error_code ec;
        // No 8.3 name is made up: an existing path is its own short name, and a missing or
        // unplaceable one gives an empty text.
        return std::filesystem::exists(toHost(windowsPath), ec) ? std::string(windowsPath)
                                                                : std::string();
    } catch (const PathError&) {
        return {};
    }
}

}  // namespace tillsetup::platform::posix
