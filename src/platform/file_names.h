#pragma once

#include <string>
#include <string_view>

namespace tillsetup::platform {

// Whether `name` can stand as one component of a Windows path: not empty, not "." or "..", no
// separator, no ':' (drive or stream) and no control character.
[[nodiscard]] bool isPlainFileName(std::string_view name);

// A Windows path taken from outside data, read as Windows reads it: a path that starts with one
// "/" or "\" names the root of the current drive, which is C: on the station. Such a path is
// never a host path. Other paths come back as they are.
[[nodiscard]] std::string driveRootedPath(std::string path);

// `name` with its control characters shown as '?', for messages.
[[nodiscard]] std::string printableName(std::string_view name);

}  // namespace tillsetup::platform
