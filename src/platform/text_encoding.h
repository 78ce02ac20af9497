#pragma once

#include <string>
#include <string_view>

namespace tillsetup::platform {

// The encodings Windows keeps in files and Firebird speaks as WIN1252, from and to the
// program's UTF-8 texts.

// What becomes of a byte that is not valid UTF-8 on the way to code page 1252.
enum class InvalidUtf8 {
    Question,  // "?", as Windows' conversion does
    KeepByte,  // the code page 1252 character of that byte, so no byte of a text is lost
};

// To the ANSI code page of a Western European Windows (1252). A character the code page lacks
// becomes "?".
[[nodiscard]] std::string utf8ToWin1252(std::string_view utf8,
                                        InvalidUtf8 invalid = InvalidUtf8::Question);
[[nodiscard]] std::string win1252ToUtf8(std::string_view ansi);

// To UTF-16 little-endian bytes (no terminator) and back; invalid input becomes U+FFFD.
[[nodiscard]] std::string utf8ToUtf16le(std::string_view utf8);
[[nodiscard]] std::string utf16leToUtf8(std::string_view utf16le);

// The number of characters of a UTF-8 text (its bytes that start a character).
[[nodiscard]] std::size_t utf8Characters(std::string_view utf8);

}  // namespace tillsetup::platform
