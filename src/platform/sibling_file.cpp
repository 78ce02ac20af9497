/*
 * Finds a free name beside a file by adding a random suffix and letting the callback try to create
 * it, which leaves no gap between testing a name and taking it.
 */
#include "platform/sibling_file.h"

#include <cstdio>
#include <random>
#include <stdexcept>

namespace tillsetup::platform {

std::filesystem::path createSiblingFile(
    const std::filesystem::path& file,
    const std::function<bool(const std::filesystem::path&)>& create) {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[24];
        // Needs 22 bytes: 5 for ".tmp-", 16 hex digits and the terminator.
        std::snprintf(suffix, sizeof suffix, ".tmp-%08x%08x", random(), random());
        std::filesystem::path sibling = file;
        sibling += suffix;
        if (create(sibling)) {
            return sibling;
        }
    }
    throw std::runtime_error("Cannot write " + file.string() +
                             ": every temporary name tried beside it is taken");
}

}  // namespace tillsetup::platform
