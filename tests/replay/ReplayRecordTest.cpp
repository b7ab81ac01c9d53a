// The replay records' bytes: a frame and an image written and read against buffers built by hand,
// little-endian at the offsets the replay file keeps.
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <vector>
#include "game/ai/ReplayRecord.h"

namespace {

// Shifting puts the low byte first whatever the host's byte order. The helper writes in place and
// never grows b, so at + 1 must already lie inside the buffer.
void Le16(std::vector<uint8_t>& b, size_t at, uint16_t v) { b[at] = uint8_t(v), b[at + 1] = uint8_t(v >> 8); }
void Le32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    Le16(b, at, uint16_t(v)), Le16(b, at + 2, uint16_t(v >> 16));
}

// A frame with a value in every kind of field, and the bytes it must give.
struct FrameCase {
    _ReplayInfo_OneFrame frame{};
    std::vector<uint8_t> bytes = std::vector<uint8_t>(REPLAY_FRAME_BYTES, 0);
    FrameCase() {
        for (int i = 0; i < REPLAY_PLAYERS; ++i) {
            _ReplayPlayerInfo& p = frame.Player[i];
            // Most values change with i, so a wrong stride shows up: player 1 has x = -101, facing
            // 0xF001 and frame 0x12345601. Negative x and the set top bit of the facing catch sign
            // mistakes.
            p.x = int16_t(-100 * i - 1), p.y = int16_t(i), p.z = int16_t(300 + i), p.nFacing = uint16_t(0xF000 + i);
            p.nMirror = int16_t(i & 1), p.nAction = int16_t(137 - i), p.nFrame = 0x12345600u + uint32_t(i);
            // A player takes 16 bytes, six 16-bit fields and then nFrame at 12, so 22 players end
            // at 352, where the ball begins.
            size_t o = size_t(i) * 16;
            Le16(bytes, o, uint16_t(p.x)), Le16(bytes, o + 2, uint16_t(p.y)), Le16(bytes, o + 4, uint16_t(p.z));
            Le16(bytes, o + 6, p.nFacing), Le16(bytes, o + 8, uint16_t(p.nMirror));
            Le16(bytes, o + 10, uint16_t(p.nAction)), Le32(bytes, o + 12, p.nFrame);
        }
        frame.nBallX = -2, frame.nBallY = 40, frame.nBallZ = 7000;
        frame.nBallRotX = -32768, frame.nBallSpinY = 32767, frame.nBallRotZ = 5;
        const int16_t ball[6] = {-2, 40, 7000, -32768, 32767, 5};
        for (int k = 0; k < 6; ++k) Le16(bytes, 352 + size_t(k) * 2, uint16_t(ball[k]));
        frame.Net.nColumns = 14, frame.Net.nRows = 14, frame.Net.nSubNet = REPLAY_NET_SIDE_POS_Z, frame.Net.nGoal = 1;
        // The sub-net is a plain 4 here and a constant in the frame, so renumbering
        // REPLAY_NET_SIDE_POS_Z fails the test instead of quietly changing the file format.
        Le32(bytes, 364, 14), Le32(bytes, 368, 14), bytes[372] = 4, bytes[373] = 1;
        for (int n = 0; n < REPLAY_NET_NODES; ++n) {
            frame.Net.nNode[n] = int16_t(n * 37 - 9000);
            Le16(bytes, 374 + size_t(n) * 2, uint16_t(frame.Net.nNode[n]));
        }
    }
};

TEST(ReplayRecord, FrameWritesItsExactBytesAndReadsBack) {
    FrameCase c;
    // With 0xAA underneath, a byte the writer leaves untouched differs from the expected one, even
    // where that is zero.
    std::vector<uint8_t> out(REPLAY_FRAME_BYTES, 0xAA);
    WriteReplayFrame(c.frame, out.data());
    EXPECT_EQ(out, c.bytes);
    EXPECT_EQ(out[1550], 0);  // the padding is written as zeros
    EXPECT_EQ(out[1551], 0);

    _ReplayInfo_OneFrame back;
    // A field the reader skips keeps this junk, which then appears in the second write. Comparing
    // written bytes also keeps the struct's own padding out of the result.
    std::memset(&back, 0x55, sizeof back);
    ReadReplayFrame(c.bytes.data(), &back);
    std::vector<uint8_t> again(REPLAY_FRAME_BYTES);
    WriteReplayFrame(back, again.data());
    EXPECT_EQ(again, c.bytes);
    EXPECT_EQ(back.Player[21].nFrame, 0x12345615u);
    EXPECT_EQ(back.Net.nGoal, 1);
}

TEST(ReplayRecord, ImageFieldsLandAtTheirOffsets) {
    auto img = std::make_unique<_ReplayInHalfMatch>();
    std::memset(img.get(), 0, sizeof *img);
    img->MatchInfo.nRefereeLeniency = 0x0A0B;
    img->MatchInfo.nStadium = 12;
    img->MatchInfo.nTeamID[0] = 0x0102, img->MatchInfo.nTeamID[1] = 0x0304;
    // Last elements of the second team are used here and below because their offsets depend on the
    // size of everything before them.
    img->MatchInfo.Squad[1][25].nMember = 0x77;
    img->MatchInfo.Discipline[0][0].nYellowCards = 0x01020304;
    img->MatchInfo.nInjury[1][25] = 0x66;
    img->nClock = 12000 * 45 + 1;
    std::strcpy(img->szName[0], "Scorer");
    std::strcpy(img->szName[1], "Other");
    img->LineUp[0][0] = 0x11, img->LineUp[1][32] = 0x22;
    FrameCase c;
    img->Ring.Frame[149] = c.frame;
    img->Ring.nWrite = 149, img->Ring.nCount = 150, img->Ring.nCursor = -1, img->Ring.nSteps = 0x7FFFFFFF;
    img->Squad[1].nTeamID = 0xBEEF, img->Squad[1].nKeeperKit = 4, img->Squad[1].Squad[25][2] = 25;
    img->Squad[1].Member[25].nPlayerID = 0x1234, img->Squad[1].Member[25].nPosFlags = 0xA55A;
    std::strcpy(img->Squad[1].Member[25].szName, "Sixteen chars...");
    img->nGoals[0] = 3, img->nGoals[1] = -1;

    std::vector<uint8_t> want(REPLAY_IMAGE_BYTES, 0);
    Le16(want, 0, 0x0A0B), Le16(want, 18, 12), Le16(want, 28, 0x0102), Le16(want, 30, 0x0304);
    // Entries are two bytes with nMember second, 26 to a team: 38 + 52 = 90 starts team 1, and
    // byte 51 from there belongs to entry 25.
    want[38 + 52 + 51] = 0x77;
    Le32(want, 148, 0x01020304);
    want[564 + 51] = 0x66;
    Le32(want, 620, 12000 * 45 + 1);
    std::memcpy(&want[624], "Scorer", 6), std::memcpy(&want[640], "Other", 5);
    want[656] = 0x11, want[689 + 32] = 0x22;
    std::memcpy(&want[724 + 149 * size_t(REPLAY_FRAME_BYTES)], c.bytes.data(), REPLAY_FRAME_BYTES);
    Le32(want, 233524, 149), Le32(want, 233528, 150), Le32(want, 233532, 0xFFFFFFFFu), Le32(want, 233536, 0x7FFFFFFF);
    const size_t team1 = 235028;
    Le16(want, team1, 0xBEEF), want[team1 + 3] = 4, want[team1 + 8 + 25 * 3 + 2] = 25;
    // The 26 three-byte squad rows start at 8 and end at 86. Members follow at 88, 52 bytes each,
    // which puts member 25 at 1388 within its team.
    const size_t member = team1 + 88 + 25 * 52;
    Le16(want, member, 0x1234), Le16(want, member + 50, 0xA55A);
    // The text fills 16 bytes, so its terminator is the zero already in want at the 17th.
    std::memcpy(&want[member + 4], "Sixteen chars...", 16);
    Le16(want, 236516, 3), Le16(want, 236518, 0xFFFF);

    std::vector<uint8_t> out(REPLAY_IMAGE_BYTES, 0xAA);
    WriteReplayImage(*img, out.data());
    ASSERT_EQ(out.size(), want.size());
    // Stopping at the first difference gives its offset, where comparing whole vectors would print
    // a huge dump.
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], want[i]) << "byte " << i;

    auto back = std::make_unique<_ReplayInHalfMatch>();
    std::memset(back.get(), 0x5A, sizeof *back);
    ReadReplayImage(want.data(), back.get());
    std::vector<uint8_t> again(REPLAY_IMAGE_BYTES);
    WriteReplayImage(*back, again.data());
    EXPECT_TRUE(again == want);
    EXPECT_EQ(back->Ring.nCursor, -1);
    EXPECT_EQ(back->nGoals[1], -1);
    EXPECT_STREQ(back->szName[0], "Scorer");
    EXPECT_EQ(back->Squad[1].Member[25].nPosFlags, 0xA55A);
}

}  // namespace
