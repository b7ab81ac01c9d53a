// Passwords and tokens of the service: passwords kept only as salted Argon2id hashes (libsodium, the
// salt random per hash and held in the hash's text with its costs), session and download tokens
// random and kept only as their BLAKE2b hash.
#pragma once
#include <string>

namespace kvservice {

// Argon2id's costs: chosen for a login to take about 2 ms on one core, so that a busy service keeps
// up and its memory stays small (2 MiB a hash at a time). Hashes keep their own costs, so raising
// these later needs no change to stored hashes.
constexpr unsigned long long kPasswordPasses = 3;
constexpr size_t kPasswordMemoryBytes = 2u << 20;

bool InitSecrets();
// The hash text of a password; empty when it cannot be made.
std::string HashPassword(const std::string& password);
bool VerifyPassword(const std::string& hash, const std::string& password);
// A random token of n characters from alphabet.
std::string RandomToken(size_t n, const char* alphabet);
// The stored form of a token: its hash, as bytes.
std::string TokenHash(const std::string& token);

}  // namespace kvservice
