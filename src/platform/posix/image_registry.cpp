/*
 * Maps registry reads and writes onto an ini file. Each call loads the file anew, so changes made
 * through another object or process are seen, and file errors become "no value" or false.
 */
#include "platform/posix/image_registry.h"

#include <stdexcept>

namespace tillsetup::platform::posix {

std::string registrySection(RegistryRoot root, const std::string& key) {
    std::string trimmed = key;
    // Outer backslashes are dropped so that "\SOFTWARE\X\" and "SOFTWARE\X" name the same section;
    // those inside the key stay.
    while (!trimmed.empty() && trimmed.front() == '\\') {
        trimmed.erase(trimmed.begin());
    }
    while (!trimmed.empty() && trimmed.back() == '\\') {
        trimmed.pop_back();
    }
    return registryRootName(root) + "\\" + trimmed;
}

std::optional<std::string> ImageRegistry::readString(RegistryRoot root, const std::string& key,
                                                     const std::string& value) const {
    try {
        return IniFile::load(image_.registryFile()).get(registrySection(root, key), value);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

bool ImageRegistry::writeString(RegistryRoot root, const std::string& key,
                                const std::string& value, const std::string& data) {
    try {
        IniFile ini = IniFile::load(image_.registryFile());
        // Other values of the key are kept, since the loaded file is changed and saved as a whole.
        ini.set(registrySection(root, key), value, data);
        ini.save(image_.registryFile());
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

}  // namespace tillsetup::platform::posix
