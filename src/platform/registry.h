#pragma once

#include <optional>
#include <string>

namespace tillsetup::platform {

enum class RegistryRoot { LocalMachine, CurrentUser, ClassesRoot, Users };

[[nodiscard]] std::string registryRootName(RegistryRoot root);

class Registry {
public:
    virtual ~Registry() = default;

    // A string value; nullopt when the key or the value is absent. Key and value names are
    // matched without regard to case.
    [[nodiscard]] virtual std::optional<std::string> readString(RegistryRoot root,
                                                                const std::string& key,
                                                                const std::string& value) const = 0;
    // Creates the key when needed. Returns false when the registry cannot be written.
    virtual bool writeString(RegistryRoot root, const std::string& key, const std::string& value,
                             const std::string& data) = 0;
};

}  // namespace tillsetup::platform
