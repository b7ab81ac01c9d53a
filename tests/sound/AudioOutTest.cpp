// The whole game headless with --audio-out: the WAV file holds the sounds played, at their times.
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include "HeadlessGame.h"
#include "bada/Kavrin.h"
#include "bada/WavFile.h"
#include "game/Game.h"
#include "system/SoundManager.h"

namespace {

TEST(AudioOut, HeadlessRunWritesTheMixAtItsTimes) {
    kvtest::RunOptions o;
    o.frames = 90;
    o.audioOut = kvtest::OutDir() + "/audio_out_test.wav";
    int64_t playedAtMs = -1;
    o.onFrame = [&](int frame) {
        if (frame != 40 || !g_pGameApp) return;
        CSoundManager* sm = g_pGameApp->GetSoundManager();
        sm->SetVolume(99);
        sm->PlaySFX(784, 0, 0, 1);
        ASSERT_TRUE(sm->GetEngine()->isPlaying(4 + 784));
        playedAtMs = host::NowMs();
    };
    kvtest::RunGame(o);
    ASSERT_GE(playedAtMs, 0);
    std::ifstream f(o.audioOut, std::ios::binary);
    ASSERT_TRUE(f);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    _WavInfo w;
    ASSERT_TRUE(ReadWav(bytes.data(), bytes.size(), w));
    EXPECT_EQ(w.sampleRate, 22050);
    EXPECT_EQ(w.channels, 1);
    // Whole buffers of 3,675 samples, as many as the run's time allows.
    int samples = w.dataSize / 2;
    EXPECT_EQ(samples % 3675, 0);
    int64_t endMs = host::NowMs();
    EXPECT_NEAR(samples, endMs * 22050 / 1000, 3675 * 2);
    int first = -1;
    for (int i = 0; i < samples && first < 0; ++i)
        if (static_cast<int16_t>(w.data[2 * i] | (w.data[2 * i + 1] << 8)) != 0) first = i;
    ASSERT_GE(first, 0) << "the confirmation sound is not in the output";
    int64_t heardMs = static_cast<int64_t>(first) * 1000 / 22050;
    // Three queued buffers keep the output a third of a second ahead of the mixer, and the sound
    // joins at the next refill: it is heard within about half a second of its start.
    EXPECT_GE(heardMs, playedAtMs);
    EXPECT_LE(heardMs, playedAtMs + 550);
}

}  // namespace
