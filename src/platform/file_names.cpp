/*
 * Checks names that are to become one path component, roots paths that lack a drive, and makes
 * names fit for messages. The name check runs from the cheap general rules to the device names and
 * answers with the first rule broken; the yes-or-no form merely asks whether that answer is empty.
 */
#include "platform/file_names.h"

#include <algorithm>
#include <array>

#include "platform/text_case.h"

namespace tillsetup::platform {
namespace {

bool isControl(char c) {
    // Where char is signed, the bytes of UTF-8 characters are negative and would pass as below
    // 0x20 without this cast.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

// The device Windows opens for a name whose part before the first dot (blanks at its end
// ignored) is a device name; empty when none. COM and LPT take a digit or a superscript 1-3.
std::string deviceNamed(std::string_view name) {
    // "con .txt" is cut to "con ", loses its blank and compares as "CON". A name without a dot is
    // taken whole, since substr accepts npos as a length.
    std::string base(name.substr(0, name.find('.')));
    while (!base.empty() && base.back() == ' ') {
        base.pop_back();
    }
    base = upperAscii(base);
    static constexpr std::array<std::string_view, 6> kDevices{"CON", "PRN",    "AUX",
                                                              "NUL", "CONIN$", "CONOUT$"};
    for (const std::string_view device : kDevices) {
        if (base == device) {
            return base;
        }
    }
    if (base.rfind("COM", 0) != 0 && base.rfind("LPT", 0) != 0) {
        return {};
    }
    // Exactly one digit counts, so "COM1" is a device and "COM10" is not. Each superscript is two
    // bytes in UTF-8 and is therefore compared as a string.
    const std::string_view number = std::string_view(base).substr(3);
    const bool digit = number.size() == 1 && number[0] >= '0' && number[0] <= '9';
    const bool superscript =
        number == "\xc2\xb9" || number == "\xc2\xb2" || number == "\xc2\xb3";  // ¹ ² ³
    return digit || superscript ? base : std::string();
}

}  // namespace

std::string whyNotPlainFileName(std::string_view name) {
    if (name.empty()) {
        return "it is empty";
    }
    if (name == "." || name == "..") {
        return "it names a folder, not a file";
    }
    if (name.size() > kMaxFileNameBytes) {
        return "it is " + std::to_string(name.size()) + " bytes long, more than the " +
               std::to_string(kMaxFileNameBytes) + " a file name may have";
    }
    for (const char c : name) {
        if (c == '/' || c == '\\' || c == ':') {
            return "it holds a path separator or ':' (a drive or a stream)";
        }
        if (isControl(c)) {
            return "it holds a control character";
        }
        if (std::string_view("<>\"|?*").find(c) != std::string_view::npos) {
            return std::string("it holds '") + c + "', which Windows forbids in file names";
        }
    }
    // back() needs a name that is not empty, which the first check ensures.
    if (name.back() == ' ' || name.back() == '.') {
        return "it ends in a blank or a dot, which Windows drops";
    }
    if (const std::string device = deviceNamed(name); !device.empty()) {
        return "it names the Windows device " + device;
    }
    return {};
}

bool isPlainFileName(std::string_view name) {
    return whyNotPlainFileName(name).empty();
}

std::string driveRootedPath(std::string path) {
    const auto separator = [](char c) { return c == '/' || c == '\\'; };
    // Two leading separators start a network path, which must not be put on a drive. With one,
    // "/dir/x" becomes "C:\dir\x".
    if (path.empty() || !separator(path[0]) || (path.size() > 1 && separator(path[1]))) {
        return path;
    }
    for (char& c : path) {
        c = c == '/' ? '\\' : c;
    }
    return "C:" + path;
}

std::string printableName(std::string_view name) {
    constexpr std::size_t kShown = 80;
    std::size_t end = std::min(name.size(), kShown);
    // Bytes of the form 10xxxxxx continue a character. If a two-byte character occupies offsets 79
    // and 80, end moves from 80 to 79 and the character is left out whole.
    while (end < name.size() && end > 0 && (static_cast<unsigned char>(name[end]) & 0xc0) == 0x80) {
        --end;  // not inside a UTF-8 character
    }
    std::string shown;
    for (const char c : name.substr(0, end)) {
        shown += isControl(c) ? '?' : c;
    }
    if (end < name.size()) {
        shown += "... (" + std::to_string(name.size()) + " bytes)";
    }
    return shown;
}

}  // namespace tillsetup::platform
