/*
 * Reads a file in binary mode, so its bytes arrive unconverted; an empty file gives an empty
 * string, not nullopt.
 */
#include "platform/file_io.h"

#include <fstream>
#include <sstream>

namespace tillsetup::platform {

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace tillsetup::platform
