// The built sample sounds: every music track and every effect, crowd and menu sound that the menus
// and the match play is there, reads as mono 22,050 Hz and is not silent.
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "bada/WavFile.h"
#include "system/SoundManager.h"

namespace {

void ExpectSound(const std::string& name) {
    std::ifstream f(std::string(KAVRIN_TEST_RES_DIR) + "/sound/" + name + ".wav", std::ios::binary);
    ASSERT_TRUE(f) << name;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    _WavInfo w;
    ASSERT_TRUE(ReadWav(bytes.data(), bytes.size(), w)) << name;
    EXPECT_EQ(w.channels, 1) << name;
    EXPECT_EQ(w.sampleRate, 22050) << name;
    EXPECT_EQ(w.bitsPerSample, 16) << name;
    int peak = 0;
    for (int i = 0; i + 1 < w.dataSize; i += 2)
        peak = std::max(peak, std::abs(static_cast<int16_t>(w.data[i] | (w.data[i + 1] << 8))));
    EXPECT_GT(peak, 20000) << name << " is too quiet for the engine's gains";
}

TEST(SampleSounds, EveryMusicEffectCrowdAndMenuSoundIsThere) {
    for (const char* m : kcMusicFiles) ExpectSound(m);
    for (unsigned id = 0; id <= 13; ++id) ExpectSound(GetSFXFileName(id));
    for (unsigned id = 129; id <= 153; ++id) ExpectSound(GetSFXFileName(id));
    for (unsigned id = 782; id <= 786; ++id) ExpectSound(GetSFXFileName(id));
}

}  // namespace
