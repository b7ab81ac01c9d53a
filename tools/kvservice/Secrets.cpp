/*
 * Wraps libsodium for password hashing, password checks, random tokens and token hashes;
 * InitSecrets has to succeed before the others are used.
 */
#include "Secrets.h"
#include <sodium.h>
#include <cstring>

namespace kvservice {

// sodium_init returns 1 when it already ran, so a repeated call still counts as success.
bool InitSecrets() { return sodium_init() >= 0; }

std::string HashPassword(const std::string& password) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), kPasswordPasses, kPasswordMemoryBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::string();
    return out;
}

bool VerifyPassword(const std::string& hash, const std::string& password) {
    return !hash.empty() && crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string RandomToken(size_t n, const char* alphabet) {
    const uint32_t size = static_cast<uint32_t>(std::strlen(alphabet));
    std::string out(n, ' ');
    // randombytes_uniform avoids the bias of a plain modulo, so each position of alphabet is
    // equally likely.
    for (char& c : out) c = alphabet[randombytes_uniform(size)];
    return out;
}

std::string TokenHash(const std::string& token) {
    unsigned char h[crypto_generichash_BYTES];
    crypto_generichash(h, sizeof h, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
    return std::string(reinterpret_cast<const char*>(h), sizeof h);
}

}  // namespace kvservice
