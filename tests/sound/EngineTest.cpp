// The WAV reader's accepted and refused headers, and the slot engine over the mixer.
#include <cstring>
#include "SoundFixture.h"
#include "WavWriter.h"
#include "Zimal/Zimal.h"
#include "bada/WavFile.h"
#include "bada/openALSoundEngine.h"

namespace {

using soundtest::ContentFolder;

// The length is passed in because the "not RIFF" bytes hold NULs: measured as a C string they
// would end after "RIFX".
std::vector<uint8_t> Bytes(const char* s, size_t n) { return std::vector<uint8_t>(s, s + n); }

// Writes v low byte first, as WAV fields are stored: 1000000 (0x000F4240) becomes 40 42 0F 00.
// Nothing checks the range, so at + 4 must not pass the end of b.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Eight bytes of sample data behind a 44-byte header. The tests patch it at fixed offsets: 20 for
// the format tag, 22 for the channels, 34 for the bits per sample and 40 for the data size.
std::vector<uint8_t> Good() { return kvtools::WriteWav16({100, 200, 300, 400}, 22050); }

// A chunk inserted before "data" (offset 36 of the canonical layout).
std::vector<uint8_t> WithChunk(const char* tag, uint32_t size) {
    std::vector<uint8_t> b = Good(), chunk(8 + size, 'x');
    std::memcpy(chunk.data(), tag, 4);
    Put32(chunk, 4, size);
    // The RIFF size at offset 4 is not raised to match, so the accepted "LIST before data" case
    // also needs a reader that tolerates a stale total.
    b.insert(b.begin() + 36, chunk.begin(), chunk.end());
    return b;
}

TEST(WavReader, AcceptsAndRefusesHeaders) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        bool ok;
        int dataSize;
    };
    std::vector<uint8_t> lower = Good();
    std::memcpy(lower.data(), "riff", 4);
    std::memcpy(lower.data() + 12, "FMT ", 4);
    std::vector<uint8_t> extensible = Good();
    // 0xFFFE, low byte first. Only the tag changes; the fmt chunk keeps its plain 16-byte form
    // without the extension fields.
    extensible[20] = 0xFE, extensible[21] = 0xFF;
    std::vector<uint8_t> adpcm = Good();
    adpcm[20] = 2;
    std::vector<uint8_t> bits24 = Good();
    bits24[34] = 24;
    std::vector<uint8_t> channels6 = Good();
    channels6[22] = 6;
    std::vector<uint8_t> longData = Good();
    Put32(longData, 40, 1000000);  // the file ends first: what is there is used
    std::vector<uint8_t> hugeChunk = WithChunk("LIST", 4);
    // Offset 40 is now the size of the inserted LIST chunk, not of "data". Its body starts at 44,
    // and a 32-bit sum 44 + 0xFFFFFFF0 would wrap back to 28, inside the file.
    Put32(hugeChunk, 40, 0xFFFFFFF0u);
    std::vector<uint8_t> zeroBeforeFmt = Good(), zero(8, 0);  // a chunk of size 0 ends the walk
    std::memcpy(zero.data(), "junk", 4);
    // Offset 12 is where the first chunk starts, straight after "WAVE", so the walk meets the
    // empty chunk before it has seen a format.
    zeroBeforeFmt.insert(zeroBeforeFmt.begin() + 12, zero.begin(), zero.end());
    std::vector<uint8_t> noData = Good();
    // Cuts just before the "data" tag and leaves a complete fmt chunk.
    noData.resize(36);
    // The stereo row has five one-byte samples but expects 4: only two whole frames of two bytes
    // count.
    Case cases[] = {
        {"canonical", Good(), true, 8},
        {"names in any case", lower, true, 8},
        {"LIST before data", WithChunk("LIST", 10), true, 8},
        {"extensible tag", extensible, true, 8},
        {"8-bit stereo", kvtools::WriteWav8({1, 2, 3, 4, 5}, 11025, 2), true, 4},
        {"data longer than the file", longData, true, 8},
        {"empty", {}, false, 0},
        {"not RIFF", Bytes("RIFX\0\0\0\0WAVE", 12), false, 0},
        {"compressed format", adpcm, false, 0},
        {"24-bit", bits24, false, 0},
        {"six channels", channels6, false, 0},
        {"zero-size chunk before fmt", zeroBeforeFmt, false, 0},
        {"chunk past the end", hugeChunk, false, 0},
        {"no data chunk", noData, false, 0},
    };
    for (const Case& c : cases) {
        _WavInfo w;
        EXPECT_EQ(ReadWav(c.file.data(), c.file.size(), w), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(w.dataSize, c.dataSize) << c.name;
        }
    }
}

// Gains are in hundredths, so 11 means 0.11. Volumes outside 0 to 100 take the gain of the nearer
// end: 500 gives 11 and -4 gives 0.
TEST(EngineVolume, MapRisesWithTheVolume) {
    struct Case {
        int volume, gain;
    } cases[] = {{0, 0}, {33, 6}, {34, 6}, {66, 8}, {67, 8}, {99, 11}, {100, 11}, {500, 11}, {-4, 0}};
    for (const Case& c : cases) EXPECT_EQ(openALSoundEngine::AdjustVol(c.volume), c.gain) << c.volume;
    for (int v = 1; v <= 100; ++v) EXPECT_GE(openALSoundEngine::AdjustVol(v), openALSoundEngine::AdjustVol(v - 1)) << v;
}

class Engine : public ContentFolder {
protected:
    // The test pulls the samples itself, so playback moves on by exactly n samples per call.
    std::vector<int16_t> Mix(int n) {
        std::vector<int16_t> out(n, 0);
        zimalMixMono16(out.data(), n);
        return out;
    }
};

TEST_F(Engine, LoadsPlaysAndReportsTheEnd) {
    Put("sound/a.wav", WithChunk("LIST", 6));
    Put("sound/bad.wav", Bytes("RIFF....WAVEjunk", 16));
    openALSoundEngine e(8);
    EXPECT_EQ(e.loadSound(2, "sound/a.wav"), 1);
    EXPECT_EQ(e.loadSound(3, "sound/missing.wav"), -1);
    EXPECT_EQ(e.loadSound(3, "sound/bad.wav"), -1);
    // Eight slots are numbered 0 to 7, so 9 is refused although the file is good.
    EXPECT_EQ(e.loadSound(9, "sound/a.wav"), -1);
    EXPECT_FALSE(e.isLoaded(3));
    EXPECT_EQ(e.playSound(2, false), 0);
    EXPECT_TRUE(e.isPlaying(2));
    e.setVoiceVolume(2, 99);  // gain 0.11
    // Repeats the mixer's fixed-point steps, truncation included: 0.11 * 16384 gives 1802, and
    // (1802 * 100) >> 14 is 10, not 11.
    int g = static_cast<int>(0.11f * 0x4000);
    // Two samples more than the sound has, so the mix runs past its end and the slot reports that
    // it stopped.
    std::vector<int16_t> out = Mix(6);
    EXPECT_EQ(out, (std::vector<int16_t>{static_cast<int16_t>((g * 100) >> 14), static_cast<int16_t>((g * 200) >> 14),
                                         static_cast<int16_t>((g * 300) >> 14), static_cast<int16_t>((g * 400) >> 14),
                                         0, 0}));
    EXPECT_FALSE(e.isPlaying(2));
    EXPECT_FALSE(e.isPlaying(-1));
    EXPECT_FALSE(e.isPlaying(100));
}

TEST_F(Engine, TenVoicesThenRefusal) {
    Put("sound/a.wav", kvtools::WriteWav16(std::vector<int16_t>(100, 5), 22050));
    openALSoundEngine e(16);
    for (int s = 0; s < 11; ++s) ASSERT_EQ(e.loadSound(s, "sound/a.wav"), 1);
    // Looping keeps all ten voices taken. playSound returns the voice, which equals the slot here
    // only because the voices are handed out in order.
    for (int s = 0; s < 10; ++s) EXPECT_EQ(e.playSound(s, true), s);
    EXPECT_EQ(e.playSound(10, false), -1);
    e.stopSound(4);
    EXPECT_FALSE(e.isPlaying(4));
    // The freed voice goes to the next start; the handle table hears that slot 4 ended.
    int handles[16];
    // 7 is just a value other than -1, so that the engine's write to entry 2 shows.
    for (int& h : handles) h = 7;
    // Returns voice 4 for slot 10. isPlaying asks by slot, so it is true for 10.
    EXPECT_EQ(e.playSound(10, false, handles, 2), 4);
    EXPECT_EQ(handles[2], -1);
    EXPECT_TRUE(e.isPlaying(10));
    e.stopAllVoices();
    for (int s = 0; s < 11; ++s) EXPECT_FALSE(e.isPlaying(s)) << s;
}

TEST_F(Engine, UnloadRefusedWhilePlaying) {
    Put("sound/a.wav", kvtools::WriteWav16(std::vector<int16_t>(100, 5), 22050));
    openALSoundEngine e(4);
    e.loadSound(1, "sound/a.wav");
    // Looped, so the sound cannot run out before unLoad is tried.
    e.playSound(1, true);
    e.unLoad(1);
    EXPECT_TRUE(e.isLoaded(1));
    e.stopSound(1);
    e.unLoad(1);
    EXPECT_FALSE(e.isLoaded(1));
    EXPECT_EQ(e.playSound(1, false), 0);  // an empty slot plays nothing and ends at once
    EXPECT_FALSE(e.isPlaying(1));
}

TEST_F(Engine, MasterVolumeAppliesToPlayingSlots) {
    Put("sound/a.wav", kvtools::WriteWav16(std::vector<int16_t>(100, 10000), 22050));
    openALSoundEngine e(4);
    e.loadSound(0, "sound/a.wav");
    e.playSound(0, true);
    EXPECT_EQ(Mix(1)[0], 10000);  // master starts at full
    e.setMasterVolume(66);
    // The getter returns the mapped gain, not the 66 that was set.
    EXPECT_EQ(e.getMasterVolume(), 8);
    int g = static_cast<int>(0.08f * 0x4000);
    // The voice was started before the change and still follows it: 0.08 * 16384 gives 1310, and
    // (1310 * 10000) >> 14 is 799.
    EXPECT_EQ(Mix(1)[0], (g * 10000) >> 14);
}

}  // namespace
