/*
 * Declares the Windows INI writer, whose two write steps are protected overrides: outside code
 * cannot call them on this class directly.
 */
#pragma once

#include "platform/profile.h"

namespace tillsetup::platform::win32 {

// WritePrivateProfileStringW itself.
class Win32Profile final : public Profile {
protected:
    void doWriteString(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& value) override;
    void doEraseSection(const std::string& file, const std::string& section) override;
};

}  // namespace tillsetup::platform::win32
