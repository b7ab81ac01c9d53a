// The in-play message on the wire: checked against a bit writer of this test's own, so a fault in
// the codec's bit order or field order cannot hide behind the same fault in its reader.
#include <gtest/gtest.h>
#include <cstring>
#include <random>
#include <vector>
#include "Wireless/MPM3Message_P_Playing.h"
#include "game/ai/ReplayRecord.h"

namespace {

using Record = _MPM3Message_P_Playing;

// MSB-first bit stream, one bit at a time.
struct Bits {
    // Starts as zeros because Put only ever sets bits. Written over an existing message, it gives
    // the right value only where the field was zero before.
    std::vector<uint8_t> bytes = std::vector<uint8_t>(MPM3_PLAYING_BYTES, 0);
    int pos = 0;
    // The highest bit goes first. Put(23, 5) at position 0 writes 10111, which makes the first
    // byte 0xB8 and leaves its low three bits for the next field.
    void Put(uint64_t v, int width) {
        for (int i = width - 1; i >= 0; --i, ++pos)
            if ((v >> i) & 1) bytes[pos / 8] |= uint8_t(0x80 >> (pos % 8));
    }
};

// The wire layout written out by hand: field order, widths and offsets from each minimum.
std::vector<uint8_t> Expected(const Record& r, uint32_t holder, uint32_t marked) {
    Bits b;
    b.Put(r.nId, 5), b.Put(r.nTime, 32), b.Put(holder, 5), b.Put(r.nSound, 32);
    b.Put(r.GetClock(), 21), b.Put(r.nEvent, 16), b.Put(marked, 6);
    // Each axis puts its 15-bit value next to its 16-bit one, instead of sending all three of one
    // kind first.
    for (int i = 0; i < 3; ++i) b.Put(r.nBall[i] + 16384, 15), b.Put(r.nBall[3 + i] + 32768, 16);
    for (const Record::Player& p : r.Players) {
        // The field d is held unsigned but sent as a signed value with an offset, so 0x8000 reads
        // as -32768 and goes out as 0.
        b.Put(p.a + 16000, 15), b.Put(p.b, 8), b.Put(p.c + 8180, 14), b.Put(int16_t(p.d) + 32768, 16);
        b.Put(p.e, 1), b.Put(p.f, 8), b.Put(uint32_t(p.g) >> 9, 6);
    }
    // The header takes 117 bits, the ball 93 and each of the 22 players 68: 117 + 93 + 1496 =
    // 1706.
    EXPECT_EQ(b.pos, 1706);
    return b.bytes;
}

std::vector<uint8_t> Packed(const Record& r) {
    // Filled with 0xEE so that a byte Pack fails to write shows up in the comparison instead of
    // passing for zero.
    std::vector<uint8_t> out(MPM3_PLAYING_BYTES, 0xEE);
    _MPM3Message_P_Playing_X::Pack(r, reinterpret_cast<char*>(out.data()));
    return out;
}

// Each field that has an offset is set to its lowest legal value, so it packs to zero bits. The
// tests below also use this record as a blank message to write single fields into.
Record AtMinimum() {
    Record r;
    r.nBallHolder = 0, r.nMarked = 0;
    for (int i = 0; i < 3; ++i) r.nBall[i] = -16384, r.nBall[3 + i] = -32768;
    for (Record::Player& p : r.Players) p = {-16000, 0, -8180, 0x8000, 0, 0, 0};
    return r;
}

// Values stay inside the wire ranges, because the sender clamps anything beyond them and the
// record would not come back equal. The last player field is a multiple of 512 since its low nine
// bits are not sent.
Record RandomRecord(std::mt19937& rng) {
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Record r;
    r.nTime = uint32_t(rng());
    r.nSound = uint32_t(rng());
    // 22 in the first draw stands for no holder, stored as 255 in the record.
    r.nBallHolder = uint16_t(in(0, 22) == 22 ? 255 : in(0, 21));
    r.SetClock(uint32_t(in(0, 1440000)));
    r.nEvent = uint16_t(in(0, 65535));
    // One record in five has no marked player. Otherwise the low byte is a player from 0 to 21,
    // and bit 8 is a flag that has to survive as well.
    r.nMarked = in(0, 4) == 0 ? uint16_t(255) : uint16_t(in(0, 21) | in(0, 1) << 8);
    for (int i = 0; i < 3; ++i) r.nBall[i] = int16_t(in(-16384, 16383)), r.nBall[3 + i] = int16_t(in(-32768, 32767));
    for (Record::Player& p : r.Players)
        p = {int16_t(in(-16000, 16000)),
             int16_t(in(0, 255)),
             int16_t(in(-8180, 8180)),
             uint16_t(in(0, 65535)),
             uint16_t(in(0, 1)),
             uint16_t(in(0, 255)),
             in(0, 63) << 9};
    return r;
}

// Compares field by field, so a failure names the value that was lost.
void ExpectSame(const Record& a, const Record& b) {
    EXPECT_EQ(a.nId, b.nId);
    EXPECT_EQ(a.nTime, b.nTime);
    EXPECT_EQ(a.nSound, b.nSound);
    EXPECT_EQ(a.nBallHolder, b.nBallHolder);
    EXPECT_EQ(a.GetClock(), b.GetClock());
    EXPECT_EQ(a.nEvent, b.nEvent);
    EXPECT_EQ(a.nMarked, b.nMarked);
    EXPECT_EQ(0, std::memcmp(a.nBall, b.nBall, sizeof a.nBall));
    for (int i = 0; i < MPM3_PLAYING_PLAYERS; ++i) {
        const Record::Player &p = a.Players[i], &q = b.Players[i];
        EXPECT_EQ(p.a, q.a);
        EXPECT_EQ(p.b, q.b);
        EXPECT_EQ(p.c, q.c);
        EXPECT_EQ(p.d, q.d);
        EXPECT_EQ(p.e, q.e);
        EXPECT_EQ(p.f, q.f);
        EXPECT_EQ(p.g, q.g) << "player " << i;
    }
}

TEST(PlayingMessage, CodecHolds167FieldsIn214Bytes) {
    _MPM3Message_P_Playing_X codec;
    // Seven header fields, six for the ball and seven for each of 22 players: 7 + 6 + 154 = 167.
    EXPECT_EQ(codec.GetCount(), 167);
    EXPECT_EQ(codec.GetPackedBytes(), MPM3_PLAYING_BYTES);
}

TEST(PlayingMessage, EveryFieldAtItsMinimumIsTheIdThenZeros) {
    const std::vector<uint8_t> out = Packed(AtMinimum());
    // The id 23 fills the top five bits, 10111, and the time's first three bits are zero.
    EXPECT_EQ(out[0], 0xB8);
    for (int i = 1; i < MPM3_PLAYING_BYTES; ++i) ASSERT_EQ(out[i], 0) << "byte " << i;
}

TEST(PlayingMessage, RandomRecordsPackAsLaidOutAndComeBackExactly) {
    // A fixed seed lets a failing record be produced again by number with the same standard
    // library.
    std::mt19937 rng(57);
    for (int n = 0; n < 200; ++n) {
        const Record r = RandomRecord(rng);
        const uint32_t holder = r.nBallHolder == 255 ? 22 : r.nBallHolder;
        // The flag moves from bit 8 of the record to bit 5 on the wire: 5 | 256 becomes 5 | 32 =
        // 37.
        const uint32_t marked = r.nMarked == 255 ? 22 : (r.nMarked & 0x1F) | (r.nMarked >> 8) << 5;
        const std::vector<uint8_t> out = Packed(r);
        ASSERT_EQ(out, Expected(r, holder, marked)) << "record " << n;
        // 1706 bits are 213 whole bytes and two more bits, so the low six bits of the last byte
        // are padding and must be zero.
        EXPECT_EQ(out[213] & 0x3F, 0);
        Record back;
        back.nTime = 1;
        ASSERT_TRUE(_MPM3Message_P_Playing_X::Unpack(out.data(), int(out.size()), &back));
        ExpectSame(r, back);
    }
}

TEST(PlayingMessage, NoneMappingsAndTheFrameKeepOnlyWhatFits) {
    // Each value going in is paired with the value expected back. For example, 3884 in the frame
    // field is 7 * 512 + 300 and returns as 3584.
    struct Case {
        uint16_t holder, holderBack, marked, markedBack;
        int32_t frame, frameBack;
    };
    const Case cases[] = {
        {255, 255, 255, 255, 0, 0},
        {22, 255, 5 | 256, 5 | 256, 511, 0},       // 22 is the wire's none
        {21, 21, 21, 21, 512 * 7 + 300, 512 * 7},  // low 9 bits of the frame are lost
        {0, 0, 0 | 256, 256, 32767, 63 * 512},     // the largest that fits
        {100, 255, 0, 0, 40000, 63 * 512},         // beyond the range: clamped by the sender
        {3, 3, 0, 0, -512, 0},
    };
    for (const Case& c : cases) {
        Record r = AtMinimum();
        r.nBallHolder = c.holder, r.nMarked = c.marked, r.Players[7].g = c.frame;
        Record back;
        const std::vector<uint8_t> out = Packed(r);
        ASSERT_TRUE(_MPM3Message_P_Playing_X::Unpack(out.data(), int(out.size()), &back));
        EXPECT_EQ(back.nBallHolder, c.holderBack) << c.holder;
        EXPECT_EQ(back.nMarked, c.markedBack) << c.marked;
        EXPECT_EQ(back.Players[7].g, c.frameBack) << c.frame;
    }
}

TEST(PlayingMessage, OutOfRangeValuesAreClampedBySender) {
    Record r = AtMinimum();
    r.SetClock(2000000);
    // Unclamped, 20000 + 16384 = 36384 would need more than the 15 bits the field has.
    r.nBall[0] = 20000, r.nBall[1] = -20000;
    r.Players[0].a = 30000, r.Players[0].c = -9000, r.Players[0].e = 7, r.Players[0].f = 999, r.Players[0].b = -3;
    Record back;
    const std::vector<uint8_t> out = Packed(r);
    ASSERT_TRUE(_MPM3Message_P_Playing_X::Unpack(out.data(), int(out.size()), &back));
    EXPECT_EQ(back.GetClock(), 1440000u);
    EXPECT_EQ(back.nBall[0], 16383);
    EXPECT_EQ(back.nBall[1], -16384);
    EXPECT_EQ(back.Players[0].a, 16000);
    EXPECT_EQ(back.Players[0].b, 0);
    EXPECT_EQ(back.Players[0].c, -8180);
    EXPECT_EQ(back.Players[0].e, 1);
    EXPECT_EQ(back.Players[0].f, 255);
}

TEST(PlayingMessage, RefusesWhatAHostWouldNotSend) {
    const std::vector<uint8_t> good = Packed(AtMinimum());
    Record back;
    // The good message carries time 0, so 4242 surviving proves that a refused message did not
    // touch this field.
    back.nTime = 4242;
    auto refused = [&](std::vector<uint8_t> bytes, const char* why) {
        EXPECT_FALSE(_MPM3Message_P_Playing_X::Unpack(bytes.data(), int(bytes.size()), &back)) << why;
        EXPECT_EQ(back.nTime, 4242u) << why;
    };
    refused(std::vector<uint8_t>(good.begin(), good.end() - 1), "one byte short");
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    refused(longer, "one byte long");
    refused({}, "empty");
    std::vector<uint8_t> other = good;
    // The id sits in the top five bits; the three below belong to the time and stay zero.
    other[0] = uint8_t(22 << 3);
    refused(other, "id 22");
    // Ball holder bits 5..9 (after 5 + 32 id and time bits): 31 is past the range's 22.
    Bits holder;
    // Writing over the good message works because each of its fields after the id is zero, and Put
    // cannot clear bits.
    holder.bytes = good;
    holder.pos = 37;
    holder.Put(31, 5);
    refused(holder.bytes, "ball holder 31");
    // The clock field at bit 74 (21 bits), all ones: 2,097,151 > 1,440,000.
    Bits clock;
    clock.bytes = good;
    clock.pos = 74;
    clock.Put(0x1FFFFF, 21);
    refused(clock.bytes, "clock beyond the match");
    // Marked player 25 (bits 111..116): no such player.
    Bits marked;
    marked.bytes = good;
    // The offset is the clock's start plus its 21 bits and the event's 16: 74 + 21 + 16 = 111.
    marked.pos = 111;
    marked.Put(25, 6);
    refused(marked.bytes, "marked player 25");
    // The length is right here, so only the null pointer can cause the refusal.
    EXPECT_FALSE(_MPM3Message_P_Playing_X::Unpack(nullptr, MPM3_PLAYING_BYTES, &back));
}

TEST(PlayingMessage, RemoteFrameGoesThroughTheRecord) {
    // The values stay within the wire ranges, so nothing is clamped. The frame word has bits above
    // the low 16, which must be lost, and a multiple of 512 below them, which must survive.
    _ReplayInfo_Remote remote{};
    for (int i = 0; i < REPLAY_PLAYERS; ++i)
        remote.Player[i] = {int16_t(i * 100 - 1000),      int16_t(i),     int16_t(-i * 50),
                            uint16_t(i * 3000),           int16_t(i & 1), int16_t(i + 40),
                            uint32_t(0x70000 | (i * 512))};
    remote.nBallX = -300, remote.nBallY = 12, remote.nBallZ = 4000, remote.nBallRotX = -7, remote.nBallSpinY = 9000;
    Record r;
    r.SetRemote(remote);
    Record back;
    const std::vector<uint8_t> out = Packed(r);
    ASSERT_TRUE(_MPM3Message_P_Playing_X::Unpack(out.data(), int(out.size()), &back));
    _ReplayInfo_Remote got{};
    back.GetRemote(&got);
    // Only the frame word's low 16 bits travel.
    _ReplayInfo_Remote expected = remote;
    for (_ReplayPlayerInfo& e : expected.Player) e.nFrame &= 0xFFFF;
    EXPECT_EQ(0, std::memcmp(got.Player, expected.Player, sizeof got.Player));
    EXPECT_EQ(got.nBallX, -300);
    EXPECT_EQ(got.nBallY, 12);
    EXPECT_EQ(got.nBallZ, 4000);
    EXPECT_EQ(got.nBallRotX, -7);
    EXPECT_EQ(got.nBallSpinY, 9000);
}

}  // namespace
