/*
 * Converts between UTF-8 and the UTF-16 of the W functions, and makes readable texts of Win32
 * error codes. Both conversions call the Windows function twice, first to measure and then to fill
 * a string of that size.
 */
#include "platform/win32/wide_text.h"

#include <windows.h>

namespace tillsetup::platform::win32 {

std::wstring widen(std::string_view utf8) {
    // The Windows call treats a length of 0 as an error, so empty text is answered here.
    if (utf8.empty()) {
        return {};
    }
    const int length = static_cast<int>(utf8.size());
    // With an explicit length no terminator is needed in the input or counted in the result.
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), units);
    return wide;
}

std::string narrow(std::wstring_view utf16) {
    if (utf16.empty()) {
        return {};
    }
    const int length = static_cast<int>(utf16.size());
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, text.data(), bytes, nullptr, nullptr);
    return text;
}

std::string errorText(unsigned long code) {
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the function stores a new buffer's address through this argument, hence
    // the cast. IGNORE_INSERTS leaves placeholders such as %1 alone, as no arguments are given.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = length > 0 ? narrow(std::wstring_view(buffer, length)) : std::string();
    LocalFree(buffer);
    // System messages end in a line break, which would split the caller's sentence. Code 5 gives
    // "error 5 (Access is denied.)" on an English system, or just "error 5" without a message.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return "error " + std::to_string(code) + (text.empty() ? "" : " (" + text + ")");
}

}  // namespace tillsetup::platform::win32
