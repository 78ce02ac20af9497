/*
 * Computes the digest through OpenSSL's EVP interface, with the context held by State. The ok flag
 * starts with the constructor's result and stays false after a failed update, so later calls do
 * not reach the library.
 */
#include <openssl/evp.h>

#include "transfer/sha256_hasher.h"

namespace tillsetup {

struct Sha256Hasher::State {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context{EVP_MD_CTX_new(),
                                                                    &EVP_MD_CTX_free};
    bool ok = false;
};

Sha256Hasher::Sha256Hasher() : state_(std::make_unique<State>()) {
    state_->ok =
        state_->context && EVP_DigestInit_ex(state_->context.get(), EVP_sha256(), nullptr) == 1;
}

// Defined here because destroying state_ needs the complete State, which the header only declares.
Sha256Hasher::~Sha256Hasher() = default;

bool Sha256Hasher::update(const char* bytes, std::size_t size) {
    state_->ok = state_->ok && EVP_DigestUpdate(state_->context.get(), bytes, size) == 1;
    return state_->ok;
}

std::optional<Sha256Hasher::Digest> Sha256Hasher::finish() {
    Digest digest{};
    unsigned int length = 0;
    if (!state_->ok || EVP_DigestFinal_ex(state_->context.get(), digest.data(), &length) != 1 ||
        length != digest.size()) {
        return std::nullopt;
    }
    return digest;
}

}  // namespace tillsetup
