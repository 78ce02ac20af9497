/*
 * Converts between UTF-8, code page 1252 and UTF-16 little-endian bytes by passing through single
 * code points. Both conversions from UTF-8 run on forEachCodePoint, which has decodeOne check each
 * sequence and hands the result to a lambda that writes the target encoding. Both conversions to
 * UTF-8 end in appendUtf8. No state is kept between calls, and bad input is replaced or, on
 * request, kept, never reported as an error.
 */
#include "platform/text_encoding.h"

#include <array>
#include <cstdint>

namespace tillsetup::platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Bytes 0x80 to 0x9F of code page 1252. The five bytes it leaves undefined stand for the C1
// control of the same number, as MultiByteToWideChar maps them.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Decodes the UTF-8 sequence at `pos` into `cp`; returns its length, 0 when it is not valid
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t decodeOne(std::string_view text, std::size_t pos, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t extra = 0;
    // The smallest code point that needs this many bytes. It exposes overlong forms: C0 80 decodes
    // to 0, which is below 0x80.
    char32_t minimum = 0;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    // The lead byte's high bits give the length, its low bits the top of the code point. For C3 A9
    // the lead leaves 3, and (3 << 6) | 0x29 gives U+00E9.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07u;
        minimum = 0x10000;
    } else {
        // Continuation bytes (80 to BF) and F8 to FF cannot start a sequence.
        return 0;
    }
    // pos + extra is the index of the sequence's last byte, so a sequence cut off by the end of
    // the text is refused before it is read.
    if (pos + extra >= text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[pos + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (next & 0x3Fu);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return extra + 1;
}

// Every code point of `text`; an invalid sequence gives one replacement per bad byte.
template <typename Emit>
void forEachCodePoint(std::string_view text, Emit&& emit) {
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        const std::size_t length = decodeOne(text, pos, cp);
        emit(length == 0 ? kReplacement : cp, static_cast<unsigned char>(text[pos]), length != 0);
        // Stepping one byte after a failure lets decoding resume at the next valid lead: E2 82 41
        // gives two replacements, then "A".
        pos += length == 0 ? 1 : length;
    }
}

// Does not check `cp`, so callers must replace lone surrogates first. U+20AC takes the three-byte
// branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

char toWin1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<char>(cp);
    }
    // The position in the table is the byte's offset from 0x80: U+201C stands at index 19 and
    // gives 0x93. U+0085 is not in the table, so it becomes "?".
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

// Writes one 16-bit unit, low byte first; higher bits are dropped, so larger code points must be
// split beforehand.
void appendUtf16le(std::string& out, char32_t unit) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>((unit >> 8) & 0xFF));
}

}  // namespace

std::string utf8ToWin1252(std::string_view utf8, InvalidUtf8 invalid) {
    std::string out;
    out.reserve(utf8.size());
    forEachCodePoint(utf8, [&](char32_t cp, unsigned char byte, bool valid) {
        if (valid) {
            out.push_back(toWin1252(cp));
        } else {
            out.push_back(invalid == InvalidUtf8::KeepByte ? static_cast<char>(byte) : '?');
        }
    });
    return out;
}

std::string win1252ToUtf8(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size() * 2);
    for (const char c : ansi) {
        const auto byte = static_cast<unsigned char>(c);
        appendUtf8(out, byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80u] : byte);
    }
    return out;
}

std::string utf8ToUtf16le(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() * 2);
    forEachCodePoint(utf8, [&](char32_t cp, unsigned char, bool) {
        if (cp >= 0x10000) {
            // Splits the 20 bits above 0x10000 into a surrogate pair: for U+1F600 v is 0xF600,
            // which gives D83D and DE00.
            const char32_t v = cp - 0x10000;
            appendUtf16le(out, 0xD800 + (v >> 10));
            appendUtf16le(out, 0xDC00 + (v & 0x3FF));
        } else {
            appendUtf16le(out, cp);
        }
    });
    return out;
}

std::string utf16leToUtf8(std::string_view utf16le) {
    std::string out;
    out.reserve(utf16le.size());
    const std::size_t units = utf16le.size() / 2;
    auto unitAt = [&](std::size_t i) {
        // The casts to unsigned char keep a byte from 0x80 up from being sign-extended into the
        // other half of the unit.
        return static_cast<char32_t>(static_cast<unsigned char>(utf16le[2 * i]) |
                                     (static_cast<unsigned char>(utf16le[2 * i + 1]) << 8));
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t unit = unitAt(i);
        // A high surrogate counts only with a low one right after it; the pair is joined and the
        // extra step skips its second half. Any other surrogate is alone and gets the replacement.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units && unitAt(i + 1) >= 0xDC00 &&
            unitAt(i + 1) <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 1) - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    // An odd last byte is half a unit and gives one replacement of its own.
    if (utf16le.size() % 2 != 0) {
        appendUtf8(out, kReplacement);
    }
    return out;
}

std::size_t utf8Characters(std::string_view utf8) {
    std::size_t characters = 0;
    for (const char c : utf8) {
        // Continuation bytes have the form 10xxxxxx and are not counted, so "a€" with its four
        // bytes gives 2. The text is not validated.
        characters += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    }
    return characters;
}

}  // namespace tillsetup::platform
