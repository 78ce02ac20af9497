/*
 * Converts text between the program's UTF-8 and the connection's WIN1252, copying pure 7-bit text
 * as it is and handing the rest to the platform layer.
 */
#include "db/charset.h"

#include <algorithm>

#include "platform/text_encoding.h"

namespace tillsetup::db {

namespace {

// Both character sets agree on the 7-bit range, where most shop texts stay: such a text
// crosses unchanged.
bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

std::string utf8ToWin1252(std::string_view utf8) {
    if (isAscii(utf8)) {
        return std::string(utf8);
    }
    return platform::utf8ToWin1252(utf8, platform::InvalidUtf8::KeepByte);
}

std::size_t utf8ToWin1252(std::string_view utf8, char* out, std::size_t capacity) {
    if (isAscii(utf8)) {
        if (utf8.size() <= capacity) {
            std::copy(utf8.begin(), utf8.end(), out);
        }
        // May exceed `capacity`, and then `out` is untouched; encode() compares this result with
        // the field's length to refuse a long text.
        return utf8.size();
    }
    const std::string converted = platform::utf8ToWin1252(utf8, platform::InvalidUtf8::KeepByte);
    // The converted length decides: "é" takes two bytes in UTF-8 but one in WIN1252, so it fits a
    // capacity of 1.
    if (converted.size() <= capacity) {
        std::copy(converted.begin(), converted.end(), out);
    }
    return converted.size();
}

std::string win1252ToUtf8(std::string_view win1252) {
    if (isAscii(win1252)) {
        return std::string(win1252);
    }
    return platform::win1252ToUtf8(win1252);
}

}  // namespace tillsetup::db
