/*
 * Hashes a file in blocks of 64 KiB, so that a large file need not fit in memory, and writes the
 * digest as text.
 */
#include "transfer/sha256.h"

#include <array>
#include <fstream>

#include "transfer/sha256_hasher.h"

namespace tillsetup {

std::optional<std::string> sha256File(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    Sha256Hasher hasher;
    std::array<char, 64 * 1024> buffer{};
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read usually comes up short and fails the stream, yet gcount still tells how
        // many bytes there are to hash.
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got > 0 && !hasher.update(buffer.data(), got)) {
            return std::nullopt;
        }
    }
    // Reaching the end of the file also ends the loop; bad() tells a real read error from that.
    if (in.bad()) {
        return std::nullopt;
    }
    const auto digest = hasher.finish();
    if (!digest) {
        return std::nullopt;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : *digest) {
        hex += kHex[byte >> 4];
        hex += kHex[byte & 0x0f];
    }
    return hex;
}

}  // namespace tillsetup
