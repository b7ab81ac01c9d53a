// The byte layouts of the community service's own files in its data folder, beside the code that reads
// and writes them (CQMLive's file operations). Little-endian.
#pragma once

namespace ServiceFiles {

// profile.sav: the remembered login.
//   0   31  header text and its zero      31  1   remember flag (1 remembered)
//   32  16  user name, zero-padded         48  16  password field (zeros when not remembered)
//   64  4   login time stamp, only when above 0
// A remembered password is kept sealed by the platform's secure storage: the field is then
// PROTECTED_FIELD bytes long (PROTECTED_MARK, three zero bytes, the sealed 16 bytes of the password)
// and the time stamp follows it. A plain field, as older files have it, is read and sealed on the
// next save; a typed password never begins with PROTECTED_MARK.
constexpr char kProfileHeader[] = "_QMLive_Profile_Head_V_0.0.0.1";
enum {
    PROFILE_HEADER = 31,
    PROFILE_FLAG = 31,
    PROFILE_NAME = 32,
    NAME_FIELD = 16,
    PROFILE_PASSWORD = 48,
    PASSWORD_FIELD = 16,
    PROFILE_STAMP = 64,
    PROFILE_BYTES = 64,
    PROTECTED_MARK = 0x01,
    PROTECTED_SEALED = 4,  // where the sealed bytes start within the field
    PROTECTED_FIELD = 48,  // 4 + 16 + the storage's 28 bytes of nonce and tag
    PROTECTED_STAMP = PROFILE_PASSWORD + PROTECTED_FIELD,
    PROFILE_MAX_BYTES = 1024,  // anything longer is not a profile
};

// trophy.sav: the trophies earned while no user was logged in, by the game's trophy index.
//   0   15  header text (no zero)          15  4   account: the user number, -1 for none
//   19  1005 one byte per trophy: 1 earned
constexpr char kTrophyHeader[] = "_Trophy_Header_";
enum { TROPHY_HEADER = 15, TROPHY_ACCOUNT = 15, TROPHY_MARKS = 19, TROPHY_SLOTS = 1005, TROPHY_BYTES = 1024 };

}  // namespace ServiceFiles
