#pragma once

#include <filesystem>
#include <functional>

namespace tillsetup::platform {

// Creates a file beside `file` under a random name that nobody could have planted in advance.
// `create` tries one name: true when it created the file, false when the name was taken; any
// other failure it throws. Returns the name that was created; throws std::runtime_error naming
// `file` when every name tried was taken.
std::filesystem::path createSiblingFile(
    const std::filesystem::path& file,
    const std::function<bool(const std::filesystem::path&)>& create);

}  // namespace tillsetup::platform
