/*
 * Writes and erases entries of INI files through the Windows profile call. Both overrides end in
 * writeProfile, which takes pointers so that a missing key or value differs from an empty one. A
 * failed write throws ProfileError with the file name and the system's message.
 */
#include "platform/win32/win32_profile.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace tillsetup::platform::win32 {
namespace {

// A null key or value is the call's own instruction (erase the section or the key).
void writeProfile(const std::string& file, const std::string& section, const std::wstring* key,
                  const std::wstring* value) {
    if (!WritePrivateProfileStringW(widen(section).c_str(), key ? key->c_str() : nullptr,
                                    value ? value->c_str() : nullptr, widen(file).c_str())) {
        throw ProfileError("Cannot write " + file + ": " + errorText(GetLastError()));
    }
}

}  // namespace

void Win32Profile::doWriteString(const std::string& file, const std::string& section,
                                 const std::string& key, const std::string& value) {
    const std::wstring wideKey = widen(key);
    const std::wstring wideValue = widen(value);
    // Both pointers are set, so an empty value is stored as an empty entry and does not erase the
    // key.
    writeProfile(file, section, &wideKey, &wideValue);
}

void Win32Profile::doEraseSection(const std::string& file, const std::string& section) {
    writeProfile(file, section, nullptr, nullptr);
}

}  // namespace tillsetup::platform::win32
