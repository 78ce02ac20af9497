#pragma once

#include <cstdint>
#include <filesystem>

namespace tillsetup::bench {

// What writeMixedFiles wrote, by kind.
struct MixedFiles {
    int files = 0;
    std::uint64_t bytes = 0;
    std::uint64_t textBytes = 0;    // compressible text: logs, scripts, reports
    std::uint64_t packedBytes = 0;  // already compressed: pictures, packed help, fonts
    int smallFiles = 0;             // 1 to 16 KiB each
    std::uint64_t smallBytes = 0;
    int largeFiles = 0;  // program libraries: half code-like, half packed resources
    std::uint64_t largeBytes = 0;
};

// Writes about `totalBytes` of files under `folder`, mixed as a POS program's folder holds them:
// compressible text, data that does not compress, many small files in many folders and a few
// large ones. The same size gives the same files.
MixedFiles writeMixedFiles(const std::filesystem::path& folder, std::uint64_t totalBytes);

}  // namespace tillsetup::bench
