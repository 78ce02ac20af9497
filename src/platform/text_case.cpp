/*
 * Case conversion and comparison for UTF-8 text, covering ASCII and the Latin-1 letters without
 * consulting the locale. The comparisons fold both sides to lower case through convertCase, which
 * never changes the length in bytes.
 */
#include "platform/text_case.h"

namespace tillsetup::platform {

namespace {

// ASCII and the Latin-1 letters of UTF-8 text into one case: U+00C0..U+00DE (but U+00D7, the
// multiplication sign) pair with U+00E0..U+00FE (but U+00F7, the division sign).
std::string convertCase(std::string_view text, bool upper) {
    const unsigned char from = upper ? 'a' : 'A';
    // Second byte of the first letter to convert; in UTF-8, U+00C0 to U+00FF all start with 0xC3.
    const unsigned char latinFrom = upper ? 0xA0 : 0x80;
    const int shift = upper ? -0x20 : 0x20;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= from && c <= from + 25) {
            out.push_back(static_cast<char>(c + shift));
        } else if (c == 0xC3 && i + 1 < text.size()) {
            auto next = static_cast<unsigned char>(text[i + 1]);
            // Lowering É (C3 89) adds 0x20 and gives é (C3 A9). The range ends at 0x1E, which
            // leaves out ß and ÿ, and 0x17 is the multiplication or division sign.
            if (next >= latinFrom && next <= latinFrom + 0x1E && next != latinFrom + 0x17) {
                next = static_cast<unsigned char>(next + shift);
            }
            out.push_back(static_cast<char>(c));
            out.push_back(static_cast<char>(next));
            ++i;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

}  // namespace

std::string foldCase(std::string_view text) {
    return convertCase(text, false);
}

std::string upperCase(std::string_view text) {
    return convertCase(text, true);
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    // Folding keeps the length, so texts of different size cannot match and need no conversion.
    return a.size() == b.size() && foldCase(a) == foldCase(b);
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string upperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

}  // namespace tillsetup::platform
