/*
 * Maps each registry root to its full Windows name.
 */
#include "platform/registry.h"

namespace tillsetup::platform {

std::string registryRootName(RegistryRoot root) {
    switch (root) {
        case RegistryRoot::LocalMachine:
            return "HKEY_LOCAL_MACHINE";
        case RegistryRoot::CurrentUser:
            return "HKEY_CURRENT_USER";
        case RegistryRoot::ClassesRoot:
            return "HKEY_CLASSES_ROOT";
        case RegistryRoot::Users:
            return "HKEY_USERS";
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // about an unhandled root.
    return "HKEY_LOCAL_MACHINE";
}

}  // namespace tillsetup::platform
