#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tillsetup {

// The SHA-256 of a file's content in lower-case hex; nullopt when it cannot be read.
[[nodiscard]] std::optional<std::string> sha256File(const std::filesystem::path& file);

}  // namespace tillsetup
