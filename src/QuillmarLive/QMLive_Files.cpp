// CQMLive's files in the service's data folder: the remembered login and the trophies earned offline.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>
#include "QuillmarLive/Online/Common/XP_API.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/ServiceFiles.h"
#include "osp/Security.h"

using namespace ServiceFiles;

const char* const CQMLive::kDataFolder = "QMLive_Data";
const char* const CQMLive::kProfileFile = "profile.sav";
const char* const CQMLive::kTrophyFile = "trophy.sav";

// Whenever out has room for a byte, failure leaves it an empty string, so callers that build a
// path only for a log line can ignore the result.
bool CQMLive::DataFileName(const char* name, char* out, int outSize) {
    if (!out || outSize <= 0) return false;
    out[0] = 0;
    if (!XP_API_IS_SAFE_FILE_NAME(name)) return false;
    const int n = std::snprintf(out, static_cast<size_t>(outSize), "%s/%s", kDataFolder, name);
    // snprintf returns the length it wanted: "QMLive_Data/profile.sav" is 23 characters, so an
    // outSize of 23 is refused and 24 is enough. A cut path would name a different file.
    if (n < 0 || n >= outSize) {
        out[0] = 0;
        return false;
    }
    return true;
}

namespace {

int OpenDataFile(const char* name, const char* mode) {
    char path[256];
    return CQMLive::DataFileName(name, path, sizeof path) ? XP_API_FILE_OPEN(path, mode) : 0;
}

// The whole file (at most limit bytes); false when it does not open.
bool ReadDataFile(const char* name, std::vector<unsigned char>& out, int limit) {
    out.clear();
    const int h = OpenDataFile(name, "rb");
    if (!h) return false;
    // A longer file is clipped to its first limit bytes, not refused. An empty file still returns
    // true with out empty, so callers must check or pad the size before reading fields.
    int length = XP_API_FILE_GET_LENGTH(h);
    if (length > limit) length = limit;
    out.resize(static_cast<size_t>(length > 0 ? length : 0));
    const int got = length > 0 ? XP_API_FILE_READ(out.data(), 1, length, h) : 0;
    out.resize(static_cast<size_t>(got > 0 ? got : 0));
    XP_API_FILE_CLOSE(h);
    return true;
}

// "wb" drops the old contents, so callers pass the complete file image. Success needs every byte
// accepted.
bool WriteDataFile(const char* name, const unsigned char* data, int size) {
    const int h = OpenDataFile(name, "wb");
    if (!h) return false;
    const bool ok = XP_API_FILE_WRITE(data, 1, size, h) == size;
    XP_API_FILE_CLOSE(h);
    return ok;
}

// Lowest byte first, whatever the processor's order: 0x01020304 is stored as 04 03 02 01, and -1
// as four FF bytes.
void PutInt(unsigned char* p, int v) {
    const unsigned u = static_cast<unsigned>(v);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}

// Each byte becomes unsigned before its shift, as a top byte of 0x80 or more would overflow a
// signed int.
int GetInt(const unsigned char* p) {
    return static_cast<int>(static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8 |
                            static_cast<unsigned>(p[2]) << 16 | static_cast<unsigned>(p[3]) << 24);
}

// At most n characters of a zero-padded field into out (outSize bytes).
void CopyField(const unsigned char* field, int n, char* out, int outSize) {
    // The zero is written even when nothing is copied, so outSize must be at least 1. With n 15
    // and outSize 8, at most 7 characters are copied.
    int i = 0;
    for (; i < n && i < outSize - 1 && field[i]; ++i) out[i] = static_cast<char>(field[i]);
    out[i] = 0;
}

}  // namespace

// Builds the file image in b, then writes it once. The name is stored even when remember is false.
// Failing to seal the password still counts as success; only a failed write returns false.
bool CQMLive::SaveUserInfo(bool remember, const char* user, const char* password, int timeStamp) {
    unsigned char b[PROTECTED_STAMP + 4] = {};
    std::memcpy(b, kProfileHeader, PROFILE_HEADER);
    b[PROFILE_FLAG] = remember ? 1 : 0;
    // Stops at 15 characters, so the zeroed buffer always leaves a closing zero in the field.
    for (int i = 0; user && i < NAME_FIELD - 1 && user[i]; ++i)
        b[PROFILE_NAME + i] = static_cast<unsigned char>(user[i]);
    int size = PROFILE_BYTES;
    if (remember) {
        unsigned char plain[PASSWORD_FIELD] = {};
        for (int i = 0; password && i < PASSWORD_FIELD - 1 && password[i]; ++i)
            plain[i] = static_cast<unsigned char>(password[i]);
        // Sealed to this file's header and name: the field cannot be moved to another name.
        unsigned char* field = b + PROFILE_PASSWORD;
        field[0] = PROTECTED_MARK;
        // The 48 bytes before the field, flag included, are bound into the seal and passed again
        // by ReadUserInfo. They must be final before this call: changing one afterwards makes the
        // password unreadable.
        const bool sealed = !Osp::Base::IsFailed(Osp::Security::SecureStorage::Seal(
            plain, PASSWORD_FIELD, b, PROFILE_PASSWORD, field + PROTECTED_SEALED, PROTECTED_FIELD - PROTECTED_SEALED));
        std::memset(plain, 0, sizeof plain);
        if (sealed) {
            size = PROTECTED_STAMP;
        } else {
            // Never in the clear: without the device's key the password is not remembered.
            XP_DEBUG_OUT("SaveProfile(), the password cannot be protected; it is not remembered\n");
            b[PROFILE_FLAG] = 0;
            std::memset(field, 0, PROTECTED_FIELD);
        }
    }
    // The stamp follows whichever layout was built: at 64 for a 68-byte file without a password,
    // at 96 for a 100-byte file with a sealed one.
    if (timeStamp > 0) {
        PutInt(b + size, timeStamp);
        size += 4;
    }
    char path[256];
    DataFileName(kProfileFile, path, sizeof path);
    if (!WriteDataFile(kProfileFile, b, size)) {
        XP_DEBUG_OUT("SaveProfile(), Error   file %s \n", path);
        return false;
    }
    return true;
}

// On false none of the outputs has been touched. True means the profile was recognised, not that a
// password came back: it is empty when not remembered or when its seal does not open.
bool CQMLive::ReadUserInfo(char* user, int userSize, char* password, int passwordSize, int* timeStamp, bool* remember) {
    if (!user || userSize <= 0 || !password || passwordSize <= 0) return false;
    std::vector<unsigned char> b;
    if (!ReadDataFile(kProfileFile, b, PROFILE_MAX_BYTES)) {
        char path[256];
        DataFileName(kProfileFile, path, sizeof path);
        XP_DEBUG_OUT("LoadProfile(), File %s not found \n", path);
        return false;
    }
    // The length on disk is kept before the padding below, since only it tells whether a sealed
    // field or a stamp was really there.
    const int length = static_cast<int>(b.size());
    if (length <= PROFILE_HEADER || std::memcmp(b.data(), kProfileHeader, PROFILE_HEADER) != 0) return false;
    b.resize(PROTECTED_STAMP + 4, 0);  // short fields read as zeros
    user[0] = password[0] = 0;
    const int flag = b[PROFILE_FLAG];
    if (remember) *remember = flag == 1;
    CopyField(b.data() + PROFILE_NAME, NAME_FIELD - 1, user, userSize);
    const unsigned char* field = b.data() + PROFILE_PASSWORD;
    // All three tests are needed: a marked field in a file shorter than 96 bytes has lost part of
    // its seal and is not opened.
    const bool isProtected = flag == 1 && field[0] == PROTECTED_MARK && length >= PROTECTED_STAMP;
    if (flag == 1 && isProtected) {
        unsigned char plain[PASSWORD_FIELD] = {};
        if (Osp::Base::IsFailed(Osp::Security::SecureStorage::Open(field + PROTECTED_SEALED,
                                                                   PROTECTED_FIELD - PROTECTED_SEALED, b.data(),
                                                                   PROFILE_PASSWORD, plain, sizeof plain)))
            XP_DEBUG_OUT("LoadProfile(), the remembered password cannot be read on this device\n");
        else
            CopyField(plain, PASSWORD_FIELD - 1, password, passwordSize);
        std::memset(plain, 0, sizeof plain);
    } else if (flag == 1) {
        CopyField(field, PASSWORD_FIELD - 1, password, passwordSize);  // an older, plain field
    }
    const int stampAt = isProtected ? PROTECTED_STAMP : PROFILE_STAMP;
    // A 64-byte plain file ends where its stamp would start and gives 0; one of 68 bytes gives the
    // stamp.
    if (timeStamp) *timeStamp = length > stampAt ? GetInt(b.data() + stampAt) : 0;
    return true;
}

// Reads the record, sets one mark and writes it all back, so earlier marks and the bound account
// survive. Marking the same index twice changes nothing.
bool CQMLive::NotifyTrophy(int index) {
    if (index < 0 || index >= TROPHY_SLOTS) return false;
    std::vector<unsigned char> b;
    if (!ReadDataFile(kTrophyFile, b, TROPHY_BYTES))
        XP_DEBUG_OUT("[NotifyTrophy] No trophy profile, Create a new profile!\n");
    // A missing file becomes 1024 zeros, which fail the header check below and so start a new
    // record for no account.
    b.resize(TROPHY_BYTES, 0);
    if (std::memcmp(b.data(), kTrophyHeader, TROPHY_HEADER) != 0) {
        XP_DEBUG_OUT("[NotifyTrophy] Header check failed! Clear ALL RECORD!\n");
        std::fill(b.begin(), b.end(), 0);
        std::memcpy(b.data(), kTrophyHeader, TROPHY_HEADER);
        PutInt(b.data() + TROPHY_ACCOUNT, -1);
    }
    // Index 0 lands on byte 19 and index 1004 on byte 1023, the last of the record; the range
    // check above keeps writes inside.
    b[TROPHY_MARKS + index] = 1;
    if (!WriteDataFile(kTrophyFile, b.data(), TROPHY_BYTES)) {
        char path[256];
        DataFileName(kTrophyFile, path, sizeof path);
        XP_DEBUG_OUT("SaveTrophyData(), Error creating file %s \n", path);
        return false;
    }
    return true;
}

// Returns a new[] array of TROPHY_SLOTS marks that the caller must delete[], or null when there is
// no record or it belongs to another account. Passing -1 fetches a record not yet bound.
unsigned char* CQMLive::LoadTrophyData(int account) {
    std::vector<unsigned char> b;
    if (!ReadDataFile(kTrophyFile, b, TROPHY_BYTES)) return nullptr;
    // Marks cut off a short file read as not earned.
    b.resize(TROPHY_BYTES, 0);
    if (std::memcmp(b.data(), kTrophyHeader, TROPHY_HEADER) != 0 || GetInt(b.data() + TROPHY_ACCOUNT) != account)
        return nullptr;
    unsigned char* marks = new unsigned char[TROPHY_SLOTS];
    std::memcpy(marks, b.data() + TROPHY_MARKS, TROPHY_SLOTS);
    return marks;
}

// Only the first 19 bytes, header and account, are replaced; marks already in the file pass to the
// account. The read's result is ignored because a missing file simply gives a record without
// marks.
bool CQMLive::BindTrophyAccount(int account) {
    std::vector<unsigned char> b;
    ReadDataFile(kTrophyFile, b, TROPHY_BYTES);
    b.resize(TROPHY_BYTES, 0);
    std::memcpy(b.data(), kTrophyHeader, TROPHY_HEADER);
    PutInt(b.data() + TROPHY_ACCOUNT, account);
    if (!WriteDataFile(kTrophyFile, b.data(), TROPHY_BYTES)) {
        char path[256];
        DataFileName(kTrophyFile, path, sizeof path);
        XP_DEBUG_OUT("BindTrophyAccount(), Error creating file %s \n", path);
        return false;
    }
    return true;
}

// True says only that the header and account are present, not that a trophy is marked. The size is
// tested first so that memcmp stays within the data.
bool CQMLive::HasTrophyRecord() {
    std::vector<unsigned char> b;
    return ReadDataFile(kTrophyFile, b, TROPHY_BYTES) && b.size() >= TROPHY_MARKS &&
           std::memcmp(b.data(), kTrophyHeader, TROPHY_HEADER) == 0;
}

// The answer -1 covers both an absent or too short file and a record bound to nobody;
// HasTrophyRecord tells these apart.
int CQMLive::ReadTrophyAccount() {
    std::vector<unsigned char> b;
    if (!ReadDataFile(kTrophyFile, b, TROPHY_BYTES) || b.size() < TROPHY_MARKS) return -1;
    return GetInt(b.data() + TROPHY_ACCOUNT);
}
