/*
 * Encrypts and authenticates blobs with AES-256-GCM under a random key kept in the host's home
 * folder. Sealing reads that key, or makes one when none can be used, and writes nonce, ciphertext
 * and tag in that order; opening splits the same layout and succeeds only when the tag matches.
 * The context bytes are authenticated but not stored, so both sides must pass the same ones.
 */
#include "osp/Security.h"
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include "HostInternal.h"
#include "osp/Log.h"

namespace Osp {
namespace Security {

using namespace Osp::Base;

namespace {

const int kKeyBytes = 32;  // AES-256-GCM
const char kKeyFile[] = "device.key";

std::string KeyPath() { return host::GetConfig().homeDir + "/" + kKeyFile; }

// The key, when its file is a regular file of ours that only we may read or write.
bool ReadKey(unsigned char* key) {
    const std::string path = KeyPath();
    // O_NOFOLLOW refuses a symbolic link as the last part of the path. The checks then use the
    // open descriptor, so the file that is checked is also the one that is read.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    // The mask 077 covers all group and other bits: mode 0600 passes, while 0640 leaves 040 and is
    // refused.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0 &&
              st.st_size == kKeyBytes;
    if (!ok) AppLogException("SecureStorage: %s is not the user's alone; its key is not used", path.c_str());
    ok = ok && ::read(fd, key, kKeyBytes) == kKeyBytes;
    ::close(fd);
    return ok;
}

// A new random key, written to a file of mode 0600 that replaces any other.
bool MakeKey(unsigned char* key) {
    if (RAND_bytes(key, kKeyBytes) != 1) return false;
    const std::string path = KeyPath(), temp = path + ".new";
    if (!host::MakeDirs(host::GetConfig().homeDir)) return false;
    ::unlink(temp.c_str());
    // O_EXCL fails if the name exists, which is why a leftover from an interrupted run is unlinked
    // first.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The bytes are synced before the rename, so the final name isn't given to a key still
    // unwritten.
    bool ok = ::write(fd, key, kKeyBytes) == kKeyBytes && ::fsync(fd) == 0;
    // close stands first in the chain so that the descriptor is released even after a failed
    // write; the rename runs only if everything before it succeeded.
    ok = ::close(fd) == 0 && ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// Owns one OpenSSL context and frees it on every return path. Copying is barred because two owners
// would free it twice. Get() is null when the allocation failed, so callers test it first.
class Cipher {
public:
    Cipher() : m_ctx(EVP_CIPHER_CTX_new()) {}
    ~Cipher() { EVP_CIPHER_CTX_free(m_ctx); }
    EVP_CIPHER_CTX* Get() const { return m_ctx; }

private:
    EVP_CIPHER_CTX* m_ctx;
    Cipher(const Cipher&) = delete;
    Cipher& operator=(const Cipher&) = delete;
};

}  // namespace

result SecureStorage::Seal(const void* plain, int length, const void* context, int contextLength, void* out,
                           int outSize) {
    if (!plain || length < 0 || contextLength < 0 || (contextLength && !context) || !out || outSize < length + OVERHEAD)
        return E_INVALID_ARG;
    unsigned char key[kKeyBytes];
    // A key file that is absent or refused by ReadKey is replaced here; blobs sealed under an
    // earlier key then no longer open.
    if (!ReadKey(key) && !MakeKey(key)) return E_SYSTEM;
    unsigned char* nonce = static_cast<unsigned char*>(out);
    unsigned char* body = nonce + NONCE_BYTES;
    unsigned char* tag = body + length;
    Cipher c;
    int n = 0;
    // GCM must not reuse a nonce under one key, so each call draws a fresh one. The update with a
    // null output feeds in the context as associated data. GCM adds no padding, so the body is
    // exactly length bytes and the tag follows it directly.
    const bool ok =
        c.Get() && RAND_bytes(nonce, NONCE_BYTES) == 1 &&
        EVP_EncryptInit_ex(c.Get(), EVP_aes_256_gcm(), nullptr, key, nonce) == 1 &&
        EVP_EncryptUpdate(c.Get(), nullptr, &n, static_cast<const unsigned char*>(context), contextLength) == 1 &&
        EVP_EncryptUpdate(c.Get(), body, &n, static_cast<const unsigned char*>(plain), length) == 1 &&
        EVP_EncryptFinal_ex(c.Get(), body + n, &n) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.Get(), EVP_CTRL_GCM_GET_TAG, TAG_BYTES, tag) == 1;
    OPENSSL_cleanse(key, sizeof key);
    return ok ? E_SUCCESS : E_SYSTEM;
}

result SecureStorage::Open(const void* sealed, int length, const void* context, int contextLength, void* out,
                           int outSize) {
    if (!sealed || length < OVERHEAD || contextLength < 0 || (contextLength && !context) || !out ||
        outSize < length - OVERHEAD)
        return E_INVALID_ARG;
    unsigned char key[kKeyBytes];
    // No key is made here, since a new one could not open anything already sealed.
    if (!ReadKey(key)) return E_OBJ_NOT_FOUND;
    const unsigned char* nonce = static_cast<const unsigned char*>(sealed);
    const unsigned char* body = nonce + NONCE_BYTES;
    const int bodyLength = length - OVERHEAD;
    unsigned char tag[TAG_BYTES];
    std::copy(body + bodyLength, body + bodyLength + TAG_BYTES, tag);
    Cipher c;
    int n = 0;
    // The plain text is written to out before the final call has checked the tag, so out must not
    // be used unless the result is E_SUCCESS.
    const bool ok =
        c.Get() && EVP_DecryptInit_ex(c.Get(), EVP_aes_256_gcm(), nullptr, key, nonce) == 1 &&
        EVP_DecryptUpdate(c.Get(), nullptr, &n, static_cast<const unsigned char*>(context), contextLength) == 1 &&
        EVP_DecryptUpdate(c.Get(), static_cast<unsigned char*>(out), &n, body, bodyLength) == 1 &&
        EVP_CIPHER_CTX_ctrl(c.Get(), EVP_CTRL_GCM_SET_TAG, TAG_BYTES, tag) == 1 &&
        EVP_DecryptFinal_ex(c.Get(), static_cast<unsigned char*>(out) + n, &n) == 1;
    OPENSSL_cleanse(key, sizeof key);
    // A wrong key, a different context and altered bytes all end here: the unverified text is
    // wiped and the caller gets one error for all of them.
    if (!ok) OPENSSL_cleanse(out, static_cast<size_t>(bodyLength));
    return ok ? E_SUCCESS : E_ILLEGAL_ACCESS;
}

}  // namespace Security
}  // namespace Osp
