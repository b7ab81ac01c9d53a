// The sound manager over the real engine and mixer: volumes, silent mode, lazy loading, the stream
// rules, the crowd banks and the quit confirmation that must end.
#include "SoundFixture.h"
#include "WavWriter.h"
#include "Wireless/MultiPlayerManager3.h"
#include "Zimal/Zimal.h"
#include "bada/Kavrin.h"
#include "system/SoundManager.h"

namespace {

using soundtest::MatchSound;

class SoundManager : public soundtest::ContentFolder {
protected:
    void SetUp() override {
        ContentFolder::SetUp();
        isSilentMode = false;
    }
    void TearDown() override { isSilentMode = false; }
    void Sound(const char* name, int frames, int rate = 22050, int channels = 1, int16_t level = 20000) {
        Put(std::string("sound/") + name + ".wav",
            kvtools::WriteWav16(std::vector<int16_t>(static_cast<size_t>(frames) * channels, level), rate, channels));
    }
    // Plays the output on for n samples; returns the last sample.
    int16_t Run(int n) {
        std::vector<int16_t> out(n, 0);
        for (int done = 0; done < n; done += kZimalMaxMix)
            zimalMixMono16(out.data() + done, std::min(kZimalMaxMix, n - done));
        return out.back();
    }
};

TEST_F(SoundManager, VolumesMoveInStepsAndStayBelow100) {
    CSoundManager sm;
    EXPECT_EQ(sm.GetMusicVolume(), -1);
    sm.SetVolume(66);
    EXPECT_EQ(sm.GetMusicVolume(), 66);
    EXPECT_EQ(sm.GetSfxVolume(), 66);
    EXPECT_EQ(sm.GetVoiceVolume(), 66);
    EXPECT_EQ(sm.GetEngine()->getMasterVolume(), 8);
    sm.SetMusicVolume(132, -1);
    EXPECT_EQ(sm.GetMusicVolume(), 99);
    sm.SetVoiceVolume(40);
    EXPECT_EQ(sm.GetVoiceVolume(), 40);
    EXPECT_EQ(sm.GetSfxVolume(), 66);
}

// The gain an effect plays at, read from the mixed output of a constant sound.
TEST_F(SoundManager, EffectsPlayAtTheirVolumeAndCrowdOneAbove) {
    Sound("sfx_pass", 1000, 22050, 1, 10000);
    Sound("sfx_busy_crowd_1", 1000, 22050, 1, 10000);
    struct Case {
        unsigned id;
        int volume;
        float gain;
    } cases[] = {{5, 33, 0.06f}, {5, 66, 0.08f}, {5, 99, 0.11f}, {135, 66, 0.08f}, {135, 33, 0.06f}};
    for (const Case& c : cases) {
        CSoundManager sm;
        sm.SetVolume(c.volume);
        sm.PlaySFX(c.id, 0, 0, 1);
        ASSERT_TRUE(sm.IsEffectPlaying(c.id));
        int g = static_cast<int>(c.gain * 0x4000);
        EXPECT_EQ(Run(1), (g * 10000) >> 14) << c.id << " at " << c.volume;
    }
}

TEST_F(SoundManager, SilentModePlaysNothingAndLoadsNothing) {
    Sound("m_menu2", 100);
    Sound("sfx_menu_browse", 100);
    isSilentMode = true;
    CSoundManager sm;
    sm.SetVolume(99);
    sm.PlayMusic(1, true);
    sm.PlaySFX(783, 0, 0, 1);
    EXPECT_EQ(sm.GetMusicState(1), CSoundManager::LOAD_NONE);
    EXPECT_EQ(sm.GetEffectState(783), CSoundManager::LOAD_NONE);
    EXPECT_EQ(sm.GetCurrentMusic(), -1);
    isSilentMode = false;
    sm.PlayMusic(1, true);
    EXPECT_TRUE(sm.GetEngine()->isPlaying(1));
    EXPECT_EQ(sm.GetCurrentMusic(), 1);
}

TEST_F(SoundManager, LoadsLazilyAndNeverRetriesAFailure) {
    CSoundManager sm;
    sm.SetVolume(66);
    sm.PlaySFX(0, 0, 0, 1);
    EXPECT_EQ(sm.GetEffectState(0), CSoundManager::LOAD_FAILED);
    Sound("sfx_block_ball", 100);
    sm.PlaySFX(0, 0, 0, 1);
    EXPECT_FALSE(sm.IsEffectPlaying(0));
    EXPECT_EQ(sm.GetEffectState(1), CSoundManager::LOAD_NONE);
    // Ids past the tables do nothing.
    sm.PlaySFX(787, 0, 0, 1);
    sm.PlayStream(800);
    sm.PlayMusic(4, true);
    EXPECT_EQ(sm.GetStream(), -1);
    EXPECT_EQ(sm.GetCurrentMusic(), -1);
}

TEST_F(SoundManager, MutedGroupsSetTheirVolumeToZero) {
    Sound("sfx_pass", 100);
    Sound("vfx_cross", 100);
    CSoundManager sm;
    sm.SetVolume(66);
    sm.SetSfxVolume(0);
    sm.PlaySFX(5, 0, 0, 1);
    EXPECT_FALSE(sm.IsEffectPlaying(5));
    EXPECT_EQ(sm.GetSfxVolume(), 0);
    sm.PlaySFX(25, 0, 0, 2);  // commentary needs the voice volume only
    EXPECT_TRUE(sm.IsEffectPlaying(25));
}

// The quit confirmation at another rate and in stereo must still end, or the program never quits.
TEST_F(SoundManager, QuitConfirmationEnds) {
    struct Case {
        int rate, channels;
    } cases[] = {{22050, 1}, {44100, 2}, {11025, 2}, {8000, 1}};
    for (const Case& c : cases) {
        Sound("sfx_menu_confirm", c.rate / 4, c.rate, c.channels);  // a quarter of a second
        CSoundManager sm;
        sm.SetVolume(66);
        sm.PlaySFX(784, 0, 0, 1);
        ASSERT_TRUE(sm.GetEngine()->isPlaying(4 + 784)) << c.rate;
        Run(22050 / 4 - 400);
        EXPECT_TRUE(sm.GetEngine()->isPlaying(4 + 784)) << c.rate << " Hz ended early";
        Run(800);
        EXPECT_FALSE(sm.GetEngine()->isPlaying(4 + 784)) << c.rate << " Hz, " << c.channels << " channels";
    }
}

TEST_F(SoundManager, OneCommentaryLineAtATime) {
    for (const char* n :
         {"vfx_goal1.2", "vfx_goal1", "vfx_cross", "vfx_end", "vfx_team_kv_player000", "vfx_team_kv_player001"})
        Sound(n, 22050);
    CSoundManager sm;
    sm.SetVolume(66);
    // A name call never interrupts another; any other line interrupts a name call.
    sm.PlayStream(154);
    sm.PlayStream(155);
    EXPECT_EQ(sm.GetStream(), 154);
    sm.PlayStream(41);
    EXPECT_EQ(sm.GetStream(), 41);
    EXPECT_FALSE(sm.IsEffectPlaying(154));
    // A goal line does not interrupt "vfx_goal1.2" nor is another line started over it...
    sm.StopStream();
    sm.PlayStream(39);
    sm.PlayStream(41);
    sm.PlayStream(25);
    EXPECT_EQ(sm.GetStream(), 39);
    // ...except the lines that always cut in.
    sm.PlayStream(35);
    EXPECT_EQ(sm.GetStream(), 35);
    EXPECT_FALSE(sm.IsEffectPlaying(39));
    // Within 30 frames another line is dropped; after that the line may be followed at once.
    for (int f = 0; f < 30; ++f) sm.Update(0);
    sm.PlayStream(25);
    EXPECT_EQ(sm.GetStream(), 35);
    sm.Update(0);
    sm.PlayStream(25);
    EXPECT_EQ(sm.GetStream(), 25);
    sm.StopStream();
    EXPECT_EQ(sm.GetStream(), -1);
}

TEST_F(SoundManager, CrowdBanksRunOnlyInARunningMatch) {
    for (const char* n : {"sfx_quiet2busy", "sfx_busy_crowd_1", "sfx_busy2quiet", "sfx_quiet_crowd_1"}) Sound(n, 2205);
    MatchSound sm;
    sm.SetVolume(66);
    sm.StartBankBGM(true);
    EXPECT_EQ(sm.GetBankSound(), -1);
    sm.running = true;
    sm.StartBankBGM(true);
    EXPECT_EQ(sm.GetNoise(), CSoundManager::NOISE_QUIET2BUSY);
    EXPECT_TRUE(sm.IsEffectPlaying(150));
    // The transition ends into the busy loop.
    Run(2205 + 10);
    sm.Update(0);
    EXPECT_EQ(sm.GetNoise(), CSoundManager::NOISE_BUSY);
    EXPECT_TRUE(sm.IsEffectPlaying(135));
    Run(5000);
    EXPECT_TRUE(sm.IsEffectPlaying(135));  // loops
    // Quiet: busy to quiet, then the quiet loop; the busy loop stops.
    sm.SetBusyNoiseFlag(false);
    sm.Update(0);
    EXPECT_EQ(sm.GetNoise(), CSoundManager::NOISE_BUSY2QUIET);
    EXPECT_FALSE(sm.IsEffectPlaying(135));
    Run(2205 + 10);
    sm.Update(0);
    EXPECT_EQ(sm.GetNoise(), CSoundManager::NOISE_QUIET);
    EXPECT_TRUE(sm.IsEffectPlaying(151));
    sm.StopBankSound(0);
    EXPECT_FALSE(sm.IsEffectPlaying(151));
}

TEST_F(SoundManager, MutedCrowdAdvancesThroughSimulatedDurations) {
    MatchSound sm;
    sm.running = true;
    sm.SetVolume(66);
    sm.SetSfxVolume(0);
    sm.StartBankBGM(true);
    EXPECT_EQ(sm.GetNoise(), CSoundManager::NOISE_QUIET2BUSY);
    for (int f = 0; f < 118; ++f) sm.Update(0);
    EXPECT_EQ(sm.GetNoise(), CSoundManager::NOISE_QUIET2BUSY);
    sm.Update(0);
    EXPECT_EQ(sm.GetNoise(), CSoundManager::NOISE_BUSY);
}

TEST_F(SoundManager, HostCollectsPeerSoundsInPlay) {
    Sound("sfx_pass", 100);
    Sound("sfx_shoot", 100);
    Sound("sfx_net", 100);
    MatchSound sm;
    sm.SetVolume(66);
    sm.host = true;
    sm.running = true;
    sm.matchState = 1;
    sm.PlaySFX(5, 0, 0, 1);
    sm.PlaySFX(6, 1, 0, 1);
    sm.PlaySFX(4, 0, 0, 1);  // the list holds two
    EXPECT_EQ(sm.GetCurrnetSound(), 6 | (7 << 8) | (0 << 16) | (1 << 24));
    EXPECT_EQ(sm.GetCurrnetSound(), 0);
    sm.matchState = 2;
    sm.UpdateCurrnetSound(9, 0);
    EXPECT_EQ(sm.GetCurrnetSound(), 0);
}

TEST_F(SoundManager, PauseStopsEverythingAndResumeGoesOn) {
    Sound("m_menu2", 22050);
    Sound("sfx_menu_back", 22050);
    CSoundManager sm;
    sm.SetVolume(66);
    sm.PlayMusic(1, true);
    sm.PlaySFX(782, 0, 0, 1);
    sm.Pause(0);
    EXPECT_FALSE(sm.GetEngine()->isPlaying(1));
    EXPECT_FALSE(sm.IsEffectPlaying(782));
    sm.PlaySFX(782, 0, 0, 1);
    EXPECT_FALSE(sm.IsEffectPlaying(782));
    sm.UnLoadMusicFile(1);
    EXPECT_EQ(sm.GetMusicState(1), CSoundManager::LOAD_NONE);
    sm.Resume(0);
    sm.PlayMusic(sm.GetCurrentMusic(), true);
    EXPECT_TRUE(sm.GetEngine()->isPlaying(1));
    sm.StopBGM();
    EXPECT_EQ(sm.GetCurrentMusic(), -1);
    EXPECT_FALSE(sm.GetEngine()->isPlaying(1));
}

}  // namespace
