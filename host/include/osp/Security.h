// The device's secure storage of the platform stand-in: small secrets sealed with a key that stays on
// the device (a random key in the user's data folder, readable by the user alone), by an authenticated
// cipher, so that a sealed secret can be kept in an ordinary file and is refused when it was altered.
#pragma once
#include "osp/Base.h"

namespace Osp {
namespace Security {

class SecureStorage {
public:
    enum { NONCE_BYTES = 12, TAG_BYTES = 16, OVERHEAD = NONCE_BYTES + TAG_BYTES };
    // Seals length bytes of plain, bound to context (which must come back unchanged to open them),
    // into out: length + OVERHEAD bytes. Makes the device's key on first use, and a new one when the
    // key file could have been read by others. E_INVALID_ARG when out is too small.
    static Osp::Base::result Seal(const void* plain, int length, const void* context, int contextLength, void* out,
                                  int outSize);
    // Opens what Seal made (length bytes) into out (length - OVERHEAD bytes). E_OBJ_NOT_FOUND without
    // a usable key (missing, or readable by others), E_ILLEGAL_ACCESS when the bytes or the context
    // were altered or another key sealed them.
    static Osp::Base::result Open(const void* sealed, int length, const void* context, int contextLength, void* out,
                                  int outSize);
};

}  // namespace Security
}  // namespace Osp
