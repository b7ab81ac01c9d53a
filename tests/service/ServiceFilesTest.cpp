// The community service's own files in the user's data folder, byte for byte: the remembered login
// (profile.sav) with its protected password, the trophies earned offline (trophy.sav), and the names
// the service refuses to turn into paths.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstring>
#include <string>
#include <vector>
#include "FolderFixture.h"
#include "QuillmarLive/QMLive.h"
#include "QuillmarLive/QMLiveState/QMLiveState.h"
#include "QuillmarLive/ServiceFiles.h"

namespace {

using namespace ServiceFiles;
using Bytes = std::vector<unsigned char>;

// A profile as older versions wrote it: the password field in plain text.
Bytes PlainProfile(int flag, const std::string& user, const std::string& password, int stampBytes, int stamp = 0) {
    // Every field starts as zeros, so a short name or password is padded with them. One that fills
    // its field leaves no terminating zero there.
    Bytes b(PROFILE_BYTES, 0);
    std::memcpy(b.data(), kProfileHeader, PROFILE_HEADER);
    b[PROFILE_FLAG] = static_cast<unsigned char>(flag);
    std::memcpy(b.data() + PROFILE_NAME, user.data(), std::min<size_t>(user.size(), NAME_FIELD));
    std::memcpy(b.data() + PROFILE_PASSWORD, password.data(), std::min<size_t>(password.size(), PASSWORD_FIELD));
    // The stamp goes in low byte first: 123456 is 0x0001E240 and becomes 40 E2 01 00. With
    // stampBytes 0 the file ends after the fixed fields and holds no stamp at all.
    for (int i = 0; i < stampBytes; ++i)
        b.push_back(static_cast<unsigned char>(static_cast<unsigned>(stamp) >> (8 * i)));
    return b;
}

// Builds the whole record a test expects: the header, the account in four bytes with the lowest
// first, then one byte per trophy. Account -1 comes out as four FF bytes. The tests compare
// complete files, so a stray mark or a wrong length fails them too.
Bytes TrophyRecord(int account, std::initializer_list<int> earned) {
    Bytes b(TROPHY_BYTES, 0);
    std::memcpy(b.data(), kTrophyHeader, TROPHY_HEADER);
    for (int i = 0; i < 4; ++i)
        b[TROPHY_ACCOUNT + i] = static_cast<unsigned char>(static_cast<unsigned>(account) >> (8 * i));
    // A trophy's id is its index among the marks. Nothing checks it here, so callers must pass ids
    // inside the record; 1004 is the highest that NotifyTrophy accepts below.
    for (int i : earned) b[TROPHY_MARKS + i] = 1;
    return b;
}

// Gives each test the user's folder under m_home and two ways to the same files: raw bytes through
// the host, and the game's own static functions. Writing by one way and reading by the other pins
// the layout as well as the round trip.
class ServiceFiles : public kvtest::FolderFixture {
protected:
    std::string Data(const std::string& name) const { return m_home + "/QMLive_Data/" + name; }
    // Makes the folder first, because a test may place a file before the game has saved anything.
    // When the folder is already there mkdir merely fails, and its result is not needed.
    void PutData(const std::string& name, const Bytes& bytes) {
        ::mkdir((m_home + "/QMLive_Data").c_str(), 0755);
        WriteHostFile(Data(name), bytes);
    }
    struct Read {
        bool ok;
        std::string user, password;
        int stamp;
    };
    // The buffers start as "x" and the stamp as -7, so an output that the call leaves untouched
    // cannot pass for an empty string or a stamp of 0. At 32 bytes they have room to spare: a name
    // cut to 15 characters is not cut for want of space.
    static Read ReadProfile() {
        char user[32] = "x", password[32] = "x";
        int stamp = -7;
        const bool ok = CQMLive::ReadUserInfo(user, sizeof user, password, sizeof password, &stamp);
        return {ok, user, password, stamp};
    }
};

// One file and what reading it must give. The name becomes the end of the test's name, so it has
// to be unique and made of letters, digits or underscores. The user, password and stamp count only
// when ok is true.
struct ProfileCase {
    const char* name;
    Bytes file;
    bool ok;
    const char* user;
    const char* password;
    int stamp;
};

class ProfileReading : public ServiceFiles, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(ProfileReading, GivesWhatTheFileHolds) {
    const ProfileCase& c = GetParam();
    PutData("profile.sav", c.file);
    const Read r = ReadProfile();
    EXPECT_EQ(r.ok, c.ok);
    // For a refused file only the return value is laid down; what the buffers hold then is left
    // open.
    if (!c.ok) return;
    EXPECT_EQ(r.user, c.user);
    EXPECT_EQ(r.password, c.password);
    EXPECT_EQ(r.stamp, c.stamp);
}

// Flips a single bit near the start and keeps the length and the other fields as in a good
// profile, so nothing else can be the cause of the refusal.
Bytes Damaged() {
    Bytes b = PlainProfile(1, "alice", "secret", 4, 5);
    b[3] ^= 1;
    return b;
}

// The case with the flag off still has "secret" in its file, so the empty password it expects
// shows that the reader goes by the flag and not by the field.
INSTANTIATE_TEST_SUITE_P(
    Files, ProfileReading,
    ::testing::Values(ProfileCase{"Bytes64GiveStampZero", PlainProfile(1, "alice", "secret", 0), true, "alice",
                                  "secret", 0},
                      ProfileCase{"Bytes68GiveTheStamp", PlainProfile(1, "alice", "secret", 4, 123456), true, "alice",
                                  "secret", 123456},
                      ProfileCase{"RememberOffLeavesThePasswordEmpty", PlainProfile(0, "alice", "secret", 4, 9), true,
                                  "alice", "", 9},
                      ProfileCase{"ANameOf16GivesItsFirst15", PlainProfile(0, "abcdefghijklmnop", "", 0), true,
                                  "abcdefghijklmno", "", 0},
                      ProfileCase{"ADamagedHeaderIsNoProfile", Damaged(), false, "", "", 0},
                      ProfileCase{"TheHeaderAloneIsNoProfile", Bytes(kProfileHeader, kProfileHeader + PROFILE_HEADER),
                                  false, "", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceFiles, AMissingProfileOrABufferOfNoSizeReadsNothing) {
    EXPECT_FALSE(ReadProfile().ok);
    // A good profile is in place from here on, so the two refusals below come from the buffers:
    // one of size zero, one that is null.
    PutData("profile.sav", PlainProfile(1, "alice", "secret", 0));
    char user[16], password[16];
    EXPECT_FALSE(CQMLive::ReadUserInfo(user, 0, password, sizeof password, nullptr));
    EXPECT_FALSE(CQMLive::ReadUserInfo(user, sizeof user, nullptr, sizeof password, nullptr));
}

TEST_F(ServiceFiles, ASavedProfileWithoutPasswordIsTheLayoutByte) {
    ASSERT_TRUE(CQMLive::SaveUserInfo(false, "alice", "secret", 0));
    // With remembering off the password passed in is dropped and its field stays zero. A stamp of
    // 0 is not written, while 77 below adds four bytes to the file.
    EXPECT_EQ(ReadHostFile(Data("profile.sav")), PlainProfile(0, "alice", "", 0));
    ASSERT_TRUE(CQMLive::SaveUserInfo(false, "alice", "secret", 77));
    EXPECT_EQ(ReadHostFile(Data("profile.sav")), PlainProfile(0, "alice", "", 4, 77));
}

TEST_F(ServiceFiles, ARememberedPasswordIsStoredProtectedAndReadBack) {
    ASSERT_TRUE(CQMLive::SaveUserInfo(true, "alice", "secret", 31));
    const Bytes b = ReadHostFile(Data("profile.sav"));
    // The protected layout keeps its stamp at an offset of its own, and the file ends right after
    // those four bytes.
    ASSERT_EQ(b.size(), static_cast<size_t>(PROTECTED_STAMP + 4));
    EXPECT_EQ(b[PROFILE_FLAG], 1);
    EXPECT_EQ(b[PROFILE_PASSWORD], PROTECTED_MARK);
    EXPECT_EQ(std::search(b.begin(), b.end(), "secret", "secret" + 6), b.end()) << "the password in the clear";
    const Read r = ReadProfile();
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.user, "alice");
    EXPECT_EQ(r.password, "secret");
    EXPECT_EQ(r.stamp, 31);
    struct stat st;
    ASSERT_EQ(::stat((m_home + "/device.key").c_str(), &st), 0);
    // Saving a remembered password has created the key file, which only its owner may read and
    // write. The mask drops the file type bits from the mode.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ServiceFiles, ALegacyPlainPasswordIsReadAndSavedProtected) {
    PutData("profile.sav", PlainProfile(1, "alice", "secret", 4, 5));
    Read r = ReadProfile();
    ASSERT_EQ(r.password, "secret");
    // Saves exactly what was read, as an upgrade from the old layout would: the password becomes
    // protected and the stamp 5 is carried over.
    ASSERT_TRUE(CQMLive::SaveUserInfo(true, r.user.c_str(), r.password.c_str(), r.stamp));
    const Bytes b = ReadHostFile(Data("profile.sav"));
    EXPECT_EQ(b[PROFILE_PASSWORD], PROTECTED_MARK);
    EXPECT_EQ(std::search(b.begin(), b.end(), "secret", "secret" + 6), b.end());
    r = ReadProfile();
    EXPECT_EQ(r.password, "secret");
    EXPECT_EQ(r.stamp, 5);
}

TEST_F(ServiceFiles, WithoutTheDevicesKeyTheRememberedPasswordIsLost) {
    ASSERT_TRUE(CQMLive::SaveUserInfo(true, "alice", "secret", 0));
    const std::string key = m_home + "/device.key";
    // Readable by others: the key is not used, and the password cannot be unprotected.
    ASSERT_EQ(::chmod(key.c_str(), 0644), 0);
    Read r = ReadProfile();
    // Losing the key costs the password alone. The profile still reads as good and keeps its user
    // name.
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.user, "alice");
    EXPECT_EQ(r.password, "");
    // Missing: likewise; the next save makes a new key of the user's alone.
    ASSERT_EQ(::unlink(key.c_str()), 0);
    EXPECT_EQ(ReadProfile().password, "");
    ASSERT_TRUE(CQMLive::SaveUserInfo(true, "alice", "secret", 0));
    struct stat st;
    ASSERT_EQ(::stat(key.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadProfile().password, "secret");
}

TEST_F(ServiceFiles, AProtectedFieldMovedToAnotherNameIsRefused) {
    ASSERT_TRUE(CQMLive::SaveUserInfo(true, "alice", "secret", 0));
    Bytes b = ReadHostFile(Data("profile.sav"));
    // The key and the protected bytes stay as they were and only the name differs, so the empty
    // password below shows that the protection covers the name it was saved for.
    b[PROFILE_NAME] = 'm';  // "mlice"
    PutData("profile.sav", b);
    const Read r = ReadProfile();
    EXPECT_EQ(r.user, "mlice");
    EXPECT_EQ(r.password, "");
}

TEST_F(ServiceFiles, TrophiesEarnedOfflineAreRecordedForNoAccount) {
    ASSERT_TRUE(CQMLive::NotifyTrophy(0));
    EXPECT_EQ(ReadHostFile(Data("trophy.sav")), TrophyRecord(-1, {0}));
    ASSERT_TRUE(CQMLive::NotifyTrophy(1004));
    // The second trophy joins the first: each call keeps the marks already in the file.
    EXPECT_EQ(ReadHostFile(Data("trophy.sav")), TrophyRecord(-1, {0, 1004}));
    // Past the record: nothing is written.
    EXPECT_FALSE(CQMLive::NotifyTrophy(1005));
    EXPECT_FALSE(CQMLive::NotifyTrophy(-1));
    EXPECT_EQ(ReadHostFile(Data("trophy.sav")), TrophyRecord(-1, {0, 1004}));
}

TEST_F(ServiceFiles, ADamagedTrophyRecordIsStartedAgain) {
    Bytes b = TrophyRecord(12, {3, 4});
    b[0] = '!';
    PutData("trophy.sav", b);
    // The account is read whatever the header says.
    EXPECT_EQ(CQMLive::ReadTrophyAccount(), 12);
    EXPECT_EQ(CQMLive::LoadTrophyData(12), nullptr);
    ASSERT_TRUE(CQMLive::NotifyTrophy(7));
    // Nothing is carried over from the damaged record: marks 3 and 4 are gone and account 12 has
    // gone back to -1.
    EXPECT_EQ(ReadHostFile(Data("trophy.sav")), TrophyRecord(-1, {7}));
}

TEST_F(ServiceFiles, TheRecordIsBoundToOneAccount) {
    EXPECT_EQ(CQMLive::ReadTrophyAccount(), -1);
    // With no file the account reads as -1, yet asking for the marks of -1 still gives null, so
    // that match alone does not produce a record.
    EXPECT_EQ(CQMLive::LoadTrophyData(-1), nullptr);
    ASSERT_TRUE(CQMLive::NotifyTrophy(2));
    ASSERT_TRUE(CQMLive::BindTrophyAccount(40));
    // Binding changes the account and keeps trophy 2, which was earned before there was one. From
    // then on the marks are handed out for account 40 and refused for 41.
    EXPECT_EQ(ReadHostFile(Data("trophy.sav")), TrophyRecord(40, {2}));
    EXPECT_EQ(CQMLive::ReadTrophyAccount(), 40);
    EXPECT_EQ(CQMLive::LoadTrophyData(41), nullptr);
    unsigned char* marks = CQMLive::LoadTrophyData(40);
    ASSERT_NE(marks, nullptr);
    EXPECT_EQ(marks[2], 1);
    EXPECT_EQ(marks[1], 0);
    // The marks come as an array that the caller owns and must free with delete[].
    delete[] marks;
}

TEST_F(ServiceFiles, BindingWithoutARecordMakesAnEmptyOne) {
    ASSERT_TRUE(CQMLive::BindTrophyAccount(5));
    EXPECT_EQ(ReadHostFile(Data("trophy.sav")), TrophyRecord(5, {}));
}

TEST_F(ServiceFiles, OneNameFindsOneFileWhoeverSavesOrLoadsIt) {
    ASSERT_TRUE(QMLiveState::SaveFileToLocal("gcTime_alice", "1700000000", 10));
    EXPECT_TRUE(ExistsOnHost(Data("gcTime_alice")));
    char* data = nullptr;
    int size = 0;
    ASSERT_TRUE(QMLiveState::LoadFileFromLocal("gcTime_alice", data, size));
    // The string is built from the returned size, so the test does not rely on a terminating zero.
    // The loaded buffer belongs to the caller.
    EXPECT_EQ(std::string(data, static_cast<size_t>(size)), "1700000000");
    delete[] data;
    EXPECT_FALSE(QMLiveState::SaveFileToLocal("empty", "x", 0));
    EXPECT_FALSE(QMLiveState::LoadFileFromLocal("missing", data, size));
}

TEST_F(ServiceFiles, ANameThatCouldLeaveTheFolderIsRefused) {
    for (const char* name : {"../profile.sav", "..", "a/b", "a\\b", "/etc/passwd", ""}) {
        // Starts as "x" so that the check for an empty path proves the refusal clears it; a caller
        // that ignores the result is then not left with an old path.
        char path[64] = "x";
        EXPECT_FALSE(CQMLive::DataFileName(name, path, sizeof path)) << name;
        EXPECT_STREQ(path, "") << name;
        EXPECT_FALSE(QMLiveState::SaveFileToLocal(name, "x", 1)) << name;
    }
    EXPECT_FALSE(QMLiveState::SavePicToLocal("../../kvbsav", "x", 1));
    EXPECT_FALSE(ExistsOnHost(m_home + "/kvbsav.png"));
    char path[64];
    // An ordinary name is still accepted, and the path comes back relative, with the data folder
    // in front.
    ASSERT_TRUE(CQMLive::DataFileName("gcTime_alice", path, sizeof path));
    EXPECT_STREQ(path, "QMLive_Data/gcTime_alice");
}

}  // namespace
