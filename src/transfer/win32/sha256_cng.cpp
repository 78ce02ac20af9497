/*
 * Computes the digest through CNG, with a provider handle and a hash handle held by State. The
 * library is called only while ok is true, so after a failed update the later calls fail as well.
 */
#include <windows.h>
// after windows.h, which it needs
#include <bcrypt.h>

#include <limits>

#include "transfer/sha256_hasher.h"

namespace tillsetup {

struct Sha256Hasher::State {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    bool ok = false;
};

Sha256Hasher::Sha256Hasher() : state_(std::make_unique<State>()) {
    // If opening the provider fails, && skips the creation and hash stays null, which the
    // destructor tests for.
    state_->ok = BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&state_->algorithm,
                                                            BCRYPT_SHA256_ALGORITHM, nullptr, 0)) &&
                 BCRYPT_SUCCESS(
                     BCryptCreateHash(state_->algorithm, &state_->hash, nullptr, 0, nullptr, 0, 0));
}

Sha256Hasher::~Sha256Hasher() {
    // The hash goes before the provider it was created from.
    if (state_->hash != nullptr) {
        BCryptDestroyHash(state_->hash);
    }
    if (state_->algorithm != nullptr) {
        BCryptCloseAlgorithmProvider(state_->algorithm, 0);
    }
}

bool Sha256Hasher::update(const char* bytes, std::size_t size) {
    while (state_->ok && size > 0) {
        // One call takes its length as a ULONG, so larger input is split: 5 GiB, or 5368709120
        // bytes, goes in as 4294967295 and then 1073741825.
        const ULONG chunk =
            static_cast<ULONG>(std::min<std::size_t>(size, std::numeric_limits<ULONG>::max()));
        // BCryptHashData takes a non-const pointer but only reads.
        auto* input = reinterpret_cast<PUCHAR>(const_cast<char*>(bytes));
        state_->ok = BCRYPT_SUCCESS(BCryptHashData(state_->hash, input, chunk, 0));
        bytes += chunk;
        size -= chunk;
    }
    return state_->ok;
}

std::optional<Sha256Hasher::Digest> Sha256Hasher::finish() {
    Digest digest{};
    if (!state_->ok || !BCRYPT_SUCCESS(BCryptFinishHash(state_->hash, digest.data(),
                                                        static_cast<ULONG>(digest.size()), 0))) {
        return std::nullopt;
    }
    return digest;
}

}  // namespace tillsetup
