// The software mixer run offline into a buffer, compared sample by sample with hand-computed values.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "Zimal/Zimal.h"
#include "host/Host.h"

namespace {

// Gives each test a newly initialized mixer. Tests that restart it midway must leave it
// initialized for TearDown, and must create their buffers and sources again.
class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        host::GetConfig().headless = true;
        zimalInitialize();
    }
    void TearDown() override { zimalDestroy(); }

    unsigned Buffer(const std::vector<int16_t>& s, int rate, int format = ZM_FORMAT_MONO16) {
        unsigned id = 0;
        // Starts at 0, which is not a valid id, so a failed create cannot pass for a buffer.
        zimalCreateBuffers(1, &id);
        zimalSetBufferData(id, format, s.data(), static_cast<int>(s.size() * 2), rate);
        return id;
    }
    // Returns a source that is set up but not started; the test calls zimalSoundPlay when it wants
    // sound.
    unsigned Source(unsigned buffer, float gain, bool loop = false) {
        unsigned id = 0;
        zimalCreateSounds(1, &id);
        zimalSetSoundi(id, ZM_BUFFER, static_cast<int>(buffer));
        zimalSetSoundf(id, ZM_GAIN, gain);
        zimalSetSoundi(id, ZM_LOOPING, loop ? 1 : 0);
        return id;
    }
    std::vector<int16_t> Mix(int n) {
        // Filled with a non-zero pattern, so the zeros a test expects must have been written by
        // the mixer.
        std::vector<int16_t> out(n, 0x5555);
        zimalMixMono16(out.data(), n);
        return out;
    }
    static int State(unsigned src) {
        int s = 0;
        zimalGetSoundi(src, ZM_SOURCE_STATE, &s);
        return s;
    }
};

TEST_F(Mixer, TwoSourcesAddWithTheirGains) {
    std::vector<int16_t> a = {1000, -2000, 3000, 4000, 100, -7}, b = {400, 400, -800, 1200, 9, 9};
    unsigned sa = Source(Buffer(a, 22050), 0.5f), sb = Source(Buffer(b, 22050), 0.25f);
    zimalSoundPlay(sa);
    zimalSoundPlay(sb);
    std::vector<int16_t> out = Mix(6);
    // Gains have 14 fractional bits: 0.5 is 8192 and 0.25 is 4096. Each source is scaled and
    // shifted before the sum, so the first sample is 500 + 100. The shift rounds down: -7 at half
    // gain gives -4.
    int ga = static_cast<int>(0.5 * 0x4000), gb = static_cast<int>(0.25 * 0x4000);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], ((ga * a[i]) >> 14) + ((gb * b[i]) >> 14)) << i;
}

TEST_F(Mixer, FullScaleSourcesClamp) {
    std::vector<int16_t> hi(8, 32000), lo(8, -32000);
    zimalSoundPlay(Source(Buffer(hi, 22050), 1.0f));
    zimalSoundPlay(Source(Buffer(hi, 22050), 1.0f));
    // The sum is 64000; cut to 16 bits without the clamp it would come out as -1536.
    EXPECT_EQ(Mix(4)[0], 32767);
    // Without the restart the two loud positive sources would still be playing and would cancel
    // the negative ones to 0.
    zimalDestroy();
    zimalInitialize();
    zimalSoundPlay(Source(Buffer(lo, 22050), 1.0f));
    zimalSoundPlay(Source(Buffer(lo, 22050), 1.0f));
    EXPECT_EQ(Mix(4)[0], -32768);
}

TEST_F(Mixer, NonLoopingSourceStopsExactlyAtItsEnd) {
    std::vector<int16_t> s = {10, 20, 30, 40, 50};
    unsigned src = Source(Buffer(s, 22050), 1.0f);
    zimalSoundPlay(src);
    // Three samples more than the source holds: the rest must be silence, and the state must
    // change within this same mix.
    std::vector<int16_t> out = Mix(8);
    EXPECT_EQ(out, (std::vector<int16_t>{10, 20, 30, 40, 50, 0, 0, 0}));
    EXPECT_EQ(State(src), ZM_STOPPED);
    // Played again, it starts from the beginning.
    zimalSoundPlay(src);
    EXPECT_EQ(Mix(2), (std::vector<int16_t>{10, 20}));
}

TEST_F(Mixer, LoopingSourceWrapsAround) {
    std::vector<int16_t> s = {1, 2, 3, 4};
    unsigned src = Source(Buffer(s, 22050), 1.0f, true);
    zimalSoundPlay(src);
    EXPECT_EQ(Mix(10), (std::vector<int16_t>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2}));
    // The position carries over between mixes: ten samples are two and a half passes, so this one
    // goes on at the third sample.
    EXPECT_EQ(Mix(3), (std::vector<int16_t>{3, 4, 1}));
    EXPECT_EQ(State(src), ZM_PLAYING);
}

TEST_F(Mixer, QueuedBuffersPlayInOrderAndUnqueue) {
    unsigned b1 = Buffer({1, 2, 3}, 22050), b2 = Buffer({7, 8}, 22050), b3 = Buffer({5, 5}, 11025);
    unsigned src = 0;
    // Created by hand because Source() would attach a single buffer, while this source has to be
    // fed through its queue.
    zimalCreateSounds(1, &src);
    unsigned q[2] = {b1, b2};
    zimalSoundQueue(src, 2, q);
    zimalSoundQueue(src, 1, &b3);  // another rate: refused
    int queued = 0;
    zimalGetSoundi(src, ZM_BUFFERS_QUEUED, &queued);
    EXPECT_EQ(queued, 2);
    zimalSetSoundf(src, ZM_GAIN, 1.0f);
    zimalSoundPlay(src);
    // Four samples cross from b1 into b2 without a gap, which leaves b1 as the one processed
    // buffer.
    EXPECT_EQ(Mix(4), (std::vector<int16_t>{1, 2, 3, 7}));
    int processed = 0;
    zimalGetSoundi(src, ZM_BUFFERS_PROCESSED, &processed);
    EXPECT_EQ(processed, 1);
    unsigned back[2] = {};
    zimalSoundUnqueue(src, 2, back);  // only one is processed: refused
    // A refused unqueue takes nothing, not even the one buffer that was ready, so back keeps its
    // zeros.
    EXPECT_EQ(back[0], 0u);
    zimalSoundUnqueue(src, 1, back);
    EXPECT_EQ(back[0], b1);
    // Removing b1 must not disturb the position in b2: its 7 has been played, so 8 comes next.
    EXPECT_EQ(Mix(3), (std::vector<int16_t>{8, 0, 0}));
    EXPECT_EQ(State(src), ZM_STOPPED);
    int type = 0;
    zimalGetSoundi(src, ZM_SOURCE_TYPE, &type);
    EXPECT_EQ(type, ZM_STREAMING);
}

// Sounds at other rates are resampled to the output's, so they keep their own pitch.
TEST_F(Mixer, RatesAndPitchStepThroughTheSamples) {
    // clang-format off
    struct Case {
        // The step through the samples is rate / 22050 * pitch, with 0x4000 as one whole sample.
        // Half the rate and half the pitch therefore expect the same output.
        int rate;
        float pitch;
        // Half steps land midway between two neighbours, hence 500 between 0 and 1000. At double
        // step the positions are 0, 2, 4 and 6; the next is 8, past the ramp's end, so silence
        // follows.
        std::vector<int16_t> want;
    } cases[] = {
        {22050, 1.0f, {0, 1000, 2000, 3000, 4000, 5000}},
        {11025, 1.0f, {0, 500, 1000, 1500, 2000, 2500}},  // step 0x2000: each sample serves twice
        {44100, 1.0f, {0, 2000, 4000, 6000, 0, 0}},        // step 0x8000: every second sample
        {22050, 0.5f, {0, 500, 1000, 1500, 2000, 2500}},
        {22050, 2.0f, {0, 2000, 4000, 6000, 0, 0}},
    };
    // clang-format on
    std::vector<int16_t> ramp = {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000};
    for (const Case& c : cases) {
        // Six outputs do not use up the ramp in the slower cases, so without a restart an earlier
        // source would add to the next result.
        zimalDestroy();
        zimalInitialize();
        unsigned src = Source(Buffer(ramp, c.rate), 1.0f);
        zimalSetSoundf(src, ZM_PITCH, c.pitch);
        zimalSoundPlay(src);
        EXPECT_EQ(Mix(6), c.want) << c.rate << " Hz at pitch " << c.pitch;
    }
}

TEST_F(Mixer, StereoIsMixedDownAndEnds) {
    std::vector<int16_t> s = {100, 300, -50, -150, 8, 2};  // three frames L, R
    unsigned src = Source(Buffer(s, 22050, ZM_FORMAT_STEREO16), 1.0f);
    zimalSoundPlay(src);
    // Each output is the mean of left and right: (100 + 300) / 2 is 200. The six values last three
    // outputs, since the position moves by frames.
    EXPECT_EQ(Mix(5), (std::vector<int16_t>{200, -100, 5, 0, 0}));
    EXPECT_EQ(State(src), ZM_STOPPED);
}

// Eight-bit samples are unsigned with 128 as silence, and become (v - 128) * 256: 255 gives 32512
// and 64 gives -16384. Buffer() does not fit here because it takes 16-bit samples and doubles the
// count to get bytes.
TEST_F(Mixer, EightBitSamplesBecomeSixteenBit) {
    std::vector<uint8_t> s = {0, 128, 255, 64};
    unsigned id = 0;
    zimalCreateBuffers(1, &id);
    zimalSetBufferData(id, ZM_FORMAT_MONO8, s.data(), 4, 22050);
    zimalSoundPlay(Source(id, 1.0f));
    EXPECT_EQ(Mix(4), (std::vector<int16_t>{-32768, 0, 32512, -16384}));
}

TEST_F(Mixer, DistantSourcesFallSilent) {
    std::vector<int16_t> s(8, 1000);
    struct Case {
        float x;
        // Full level is expected up to 4 and silence at 8; no row fixes what happens in between.
        int16_t want;
    } cases[] = {{0, 1000}, {2, 1000}, {4, 1000}, {8, 0}};
    for (const Case& c : cases) {
        // Each source has played only one of its eight samples, so it would still add its 1000 to
        // the next case.
        zimalDestroy();
        zimalInitialize();
        unsigned src = Source(Buffer(s, 22050), 1.0f);
        zimalSetSound3f(src, ZM_POSITION, c.x, 0, 0);
        zimalSoundPlay(src);
        EXPECT_EQ(Mix(1)[0], c.want) << "at x " << c.x;
    }
}

TEST_F(Mixer, PausedSourcesHoldAndResume) {
    std::vector<int16_t> s = {1, 2, 3, 4, 5, 6};
    unsigned src = Source(Buffer(s, 22050), 1.0f);
    zimalSoundPlay(src);
    EXPECT_EQ(Mix(2), (std::vector<int16_t>{1, 2}));
    zimalSoundPause(src);
    EXPECT_EQ(Mix(2), (std::vector<int16_t>{0, 0}));
    // Play resumes a paused source where it was held, whereas a stopped one starts over.
    zimalSoundPlay(src);
    EXPECT_EQ(Mix(2), (std::vector<int16_t>{3, 4}));
    // Rewind drops the position as well as the state, so the next play begins with sample 1 again
    // and not with 5.
    zimalSoundRewind(src);
    EXPECT_EQ(State(src), ZM_INITIAL);
    zimalSoundPlay(src);
    EXPECT_EQ(Mix(1)[0], 1);
}

TEST_F(Mixer, TablesRefuseBadIdsAndStayBounded) {
    EXPECT_FALSE(zimalValidBuffer(0));
    EXPECT_FALSE(zimalValidSound(0));
    EXPECT_FALSE(zimalValidSound(9999));
    // Nothing is checked after these two calls: the test only needs them to return with an unknown
    // id.
    zimalSoundPlay(9999);
    zimalSetSoundf(0, ZM_GAIN, 1.0f);
    // More than the table can hold. Entries that get no buffer keep the 0 set here, which is how
    // the limit shows.
    std::vector<unsigned> ids(600, 0);
    zimalCreateBuffers(600, ids.data());
    EXPECT_NE(ids[510], 0u);
    EXPECT_EQ(ids[511], 0u);  // 511 usable buffers
    std::vector<unsigned> srcs(70, 0);
    zimalCreateSounds(70, srcs.data());
    EXPECT_NE(srcs[62], 0u);
    EXPECT_EQ(srcs[63], 0u);  // 63 usable sources
    // Killed buffers go to the garbage list and are freed one per mix.
    std::vector<int16_t> s(16, 1);
    for (unsigned id : ids)
        if (id) zimalSetBufferData(id, ZM_FORMAT_MONO16, s.data(), 32, 22050);
    // The list still contains the 89 zeros of the refused entries, so killing has to pass over
    // them. The ids become invalid at once, before the storage is freed.
    zimalKillBuffers(600, ids.data());
    EXPECT_FALSE(zimalValidBuffer(ids[0]));
    // Ten mixes free only ten of the 511 buffers; the others are still waiting when TearDown
    // destroys the mixer.
    for (int i = 0; i < 10; ++i) Mix(16);
}

TEST_F(Mixer, TheListenerTakesThreeValuesOnlyWhereThreeAreOne) {
    const float facing[6] = {0, 0, -1, 0, 1, 0};
    // A valid orientation goes in first, so the refused call below has something it could have
    // overwritten.
    zimalSetEarfv(ZM_ORIENTATION, facing);
    zimalSetEar3f(ZM_POSITION, 1, 2, 3);
    zimalSetEar3f(ZM_ORIENTATION, 7, 8, 9);  // six values make an orientation: refused
    // The orientation array needs room for all six values, since the getter takes no length.
    float position[3] = {}, orientation[6] = {};
    zimalGetEarfv(ZM_POSITION, position);
    zimalGetEarfv(ZM_ORIENTATION, orientation);
    EXPECT_EQ(std::vector<float>(position, position + 3), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(std::vector<float>(orientation, orientation + 6), std::vector<float>(facing, facing + 6));
}

TEST_F(Mixer, InverseSquareRootIsClose) {
    // Dividing the tolerance by the root makes it relative, 0.2 percent of the result: 0.004
    // around 2 for 0.25, but 0.0002 around 0.1 for 100.
    for (float v : {0.25f, 1.0f, 2.0f, 100.0f}) EXPECT_NEAR(invSqrt(v), 1.0 / std::sqrt(v), 0.002 / std::sqrt(v)) << v;
}

}  // namespace
