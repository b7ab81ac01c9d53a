// kvreplay on replay files the game wrote, on files cut short or damaged, and on what is not a
// replay file at all.
#include <sys/stat.h>
#include <cstring>
#include <memory>
#include "FolderFixture.h"
#include "ToolRun.h"
#include "game/ReplaySave.h"
#include "game/ai/ReplayRecord.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Runs kvreplay as a separate program and judges it by exit code and printed text. The tests
// expect 0 when a file is listed or found sound, 1 when check finds it unsound, and 2 when the
// arguments or the file are refused.
class KvreplayTest : public kvtest::FolderFixture {
protected:
    void SetUp() override {
        kvtest::FolderFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a tool that can't be found
        // is reported here and not as wrong output.
        ASSERT_FALSE(kvtest::ToolPath("kvreplay").empty());
    }
    // An image of a goal: teams, score, clock, names and a ring of count frames.
    static Bytes Image(int home, int away, int goals0, int goals1, int clock, const char* scorer, int count) {
        auto img = std::make_unique<_ReplayInHalfMatch>();
        std::memset(img.get(), 0, sizeof *img);
        img->MatchInfo.nTeamID[0] = static_cast<uint16_t>(home);
        img->MatchInfo.nTeamID[1] = static_cast<uint16_t>(away);
        img->MatchInfo.nStadium = 3;
        // Zero would not do: check rejects a leniency of 0, as the wholly zeroed image below
        // shows.
        img->MatchInfo.nRefereeLeniency = 10;
        img->nGoals[0] = static_cast<int16_t>(goals0);
        img->nGoals[1] = static_cast<int16_t>(goals1);
        img->nClock = clock;
        // Copying at most REPLAY_NAME_SIZE - 1 characters leaves the last byte zero from the
        // memset, so even a long scorer stays terminated.
        std::strncpy(img->szName[0], scorer, REPLAY_NAME_SIZE - 1);
        img->Ring.nCount = count;
        // The write index wraps: 37 frames give 37, while a full ring of 150 gives 0. The frames
        // themselves stay zeroed.
        img->Ring.nWrite = count % REPLAY_RING_FRAMES;
        img->Squad[0].nTeamID = img->MatchInfo.nTeamID[0];
        img->Squad[1].nTeamID = img->MatchInfo.nTeamID[1];
        Bytes bytes(REPLAY_IMAGE_BYTES);
        WriteReplayImage(*img, bytes.data());
        return bytes;
    }
    kvtest::ToolResult Run(const std::string& command, const std::string& file) {
        return kvtest::RunTool("kvreplay", command + " '" + file + "'");
    }
    std::string Path() const { return m_home + "/replay"; }
};

}  // namespace

TEST_F(KvreplayTest, ListsTheSlotsTheGameWrote) {
    CReplaySave save("replay");
    // The start-up check makes the missing file, which then holds only the four-byte bitmap. The
    // level bytes are not there yet, and list shows them as zeros.
    ASSERT_EQ(save.SaveStartUpCheck(), 1);
    kvtest::ToolResult r = Run("list", Path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output,
              "file size 4 bytes; slot bitmap 0x00000000 (0 of 32 used)\n"
              "levels: 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
    EXPECT_EQ(Run("check", Path()).output, "sound\n");

    Bytes goal = Image(12, 40, 1, 0, 23 * 12000 + 3000, "Okonkwo-Brand", 150);
    // Without a slot argument the replay goes into the first slot of the empty file, and the
    // return value is that slot's number.
    ASSERT_EQ(save.SaveReplay(goal.data(), REPLAY_IMAGE_BYTES), 0);
    // Slot 1 is passed over on purpose, leaving a gap that list must not show as a replay.
    ASSERT_EQ(save.SaveReplay(2, Image(7, 8, 2, 3, 90 * 12000, "", 37).data(), REPLAY_IMAGE_BYTES), 2);
    ASSERT_EQ(save.SetReplayLevel(2, 4), 1);
    r = Run("list", Path());
    EXPECT_EQ(r.exitCode, 0);
    // Bits 0 and 2 give 0x5. The size still covers the unused slot 1: 36 + 3 * 236520 = 709596.
    // The clock runs at 12000 a minute, so the extra 3000 are 15 seconds.
    EXPECT_EQ(r.output,
              "file size 709596 bytes; slot bitmap 0x00000005 (2 of 32 used)\n"
              "levels: 0 0 4 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
              "slot  0: level 0, teams 12 v 40, score 1-0, clock 23:15, names \"Okonkwo-Brand\" \"\", 150 frames\n"
              "slot  2: level 4, teams 7 v 8, score 2-3, clock 90:00, names \"\" \"\", 37 frames\n");
    r = Run("check", Path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, "sound\n");
}

TEST_F(KvreplayTest, FilesThatAreNotSound) {
    // The header is the little-endian bitmap, here with slot 0 used, followed by 32 level bytes,
    // one per slot. Slot 0's image therefore starts at 36.
    Bytes sound = {1, 0, 0, 0};
    sound.resize(36, 0);
    Bytes image = Image(1, 2, 0, 0, 0, "", 10);
    sound.insert(sound.end(), image.begin(), image.end());
    // Each call patches a fresh copy of the sound file, so a case carries only its own damage. The
    // offset counts from the start of the image, and the 36 header bytes are added here.
    auto edited = [&](int at, std::initializer_list<unsigned char> bytes) {
        Bytes b = sound;
        std::copy(bytes.begin(), bytes.end(), b.begin() + 36 + at);
        return b;
    };
    Bytes cut = sound;
    cut.resize(cut.size() - 1);
    Bytes noName = sound;
    // All 16 bytes of the first name are filled, leaving no terminator. The tool has to stop at
    // the field's end and not run on into the second name.
    std::memset(&noName[36 + 624], 'A', 16);
    Bytes zeroed = sound;
    std::memset(&zeroed[36], 0, REPLAY_IMAGE_BYTES);
    struct Case {
        const char* what;
        Bytes file;
        std::string listed;  // a line list prints
        std::string reason;
    } cases[] = {
        {"a slot cut short", cut, "slot  0: cut short, 236519 of 236520 bytes in the file",
         "not sound: slot 0 is cut short, 236519 of 236520 bytes in the file"},
        {"shorter than its bitmap",
         {1, 0},
         "file size 2 bytes; slot bitmap 0x00000001 (1 of 32 used)",
         "not sound: 2 bytes, shorter than the slot bitmap"},
        {"a frame count above the ring", edited(233528, {151, 0, 0, 0}), "151 frames",
         "not sound: slot 0: ring counters out of range"},
        {"a negative write index", edited(233524, {0xFF, 0xFF, 0xFF, 0xFF}), "10 frames",
         "not sound: slot 0: ring counters out of range"},
        {"a name without its end", noName, "names \"AAAAAAAAAAAAAAAA\" \"\"", "not sound: slot 0: name not terminated"},
        {"a stadium past the last", edited(18, {13, 0}), "teams 1 v 2", "not sound: slot 0: stadium out of range"},
        {"an action past the last in the first frame", edited(724 + 10, {138, 0}), "teams 1 v 2",
         "not sound: slot 0: action out of range"},
        {"weather 255", edited(4, {255}), "teams 1 v 2", "not sound: slot 0: weather out of range"},
        {"a score of -1", edited(REPLAY_IMAGE_BYTES - 4, {0xFF, 0xFF}), "teams 1 v 2",
         "not sound: slot 0: score out of range"},
        {"a clock of -2^31", edited(620, {0, 0, 0, 0x80}), "teams 1 v 2", "not sound: slot 0: clock out of range"},
        {"a wholly zeroed image", zeroed, "teams 0 v 0", "not sound: slot 0: referee leniency out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteHostFile(Path(), c.file);
        kvtest::ToolResult r = Run("list", Path());
        // Listing succeeds even on damaged files and shows the values as stored, such as 151
        // frames; only check passes judgement.
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_NE(r.output.find(c.listed), std::string::npos) << r.output;
        r = Run("check", Path());
        EXPECT_EQ(r.exitCode, 1);
        // The whole output is compared, so check must print one reason and nothing after it.
        EXPECT_EQ(r.output, c.reason + "\n");
    }
}

TEST_F(KvreplayTest, ReadsNothingThatIsNotAReplayFile) {
    const std::string folder = m_home + "/folder", longer = m_home + "/longer";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    // One byte over the limit, to be refused for its size alone.
    Bytes big(CReplaySave::FILE_MAX + 1, 0);
    WriteHostFile(longer, big);
    // The dump case names the oversized file yet expects the usage text, so an unknown command
    // must be refused ahead of the file's size.
    struct Case {
        std::string args, reason;
    } cases[] = {
        {"check /dev/zero", "not a plain file"},
        {"list '" + folder + "'", "is a folder"},
        {"check '" + longer + "'", "at most " + std::to_string(CReplaySave::FILE_MAX)},
        {"list '" + m_home + "/missing'", "cannot open"},
        {"dump '" + longer + "'", "usage: kvreplay list FILE | kvreplay check FILE"},
        {"list", "usage:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        kvtest::ToolResult r = kvtest::RunTool("kvreplay", c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << r.output;
    }
    // A file of the largest size is read.
    big.resize(CReplaySave::FILE_MAX);
    WriteHostFile(longer, big);
    // The zero bitmap marks no slot as used, so the zeros behind it are not judged as images,
    // although a zeroed image in a used slot is unsound.
    EXPECT_EQ(kvtest::RunTool("kvreplay", "check '" + longer + "'").output, "sound\n");
}
