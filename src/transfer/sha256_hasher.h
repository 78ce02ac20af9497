#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>

namespace tillsetup {

// SHA-256 by the system's own cryptography: OpenSSL on POSIX, CNG (BCrypt) on Windows.
class Sha256Hasher {
public:
    using Digest = std::array<unsigned char, 32>;

    Sha256Hasher();
    ~Sha256Hasher();
    Sha256Hasher(const Sha256Hasher&) = delete;
    Sha256Hasher& operator=(const Sha256Hasher&) = delete;

    // False once the library refused; then finish() gives nullopt.
    bool update(const char* bytes, std::size_t size);
    [[nodiscard]] std::optional<Digest> finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace tillsetup
