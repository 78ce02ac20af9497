/*
 * Rewrites control characters as visible escapes, one byte at a time, and leaves other bytes as
 * they are.
 */
#include "install/one_line.h"

#include <cstdio>

namespace tillsetup {

std::string oneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters; this keeps UTF-8 text whole.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(byte));
            line += escaped;
        } else {
            line += c;
        }
    }
    return line;
}

}  // namespace tillsetup
