// A headless host with an empty content folder that the sound tests fill with WAV files.
#pragma once
#include <gtest/gtest.h>
#include <cstdio>
#include <deque>
#include <string>
#include <utility>
#include <vector>
#include "HeadlessGame.h"
#include "host/Host.h"
#include "system/SoundManager.h"

namespace soundtest {

class ContentFolder : public ::testing::Test {
protected:
    void SetUp() override {
        host::ResetConfig();
        host::GetConfig().headless = true;
        m_home = kvtest::FreshHome();
        m_res = m_home + "/res";
        std::string cmd = "mkdir -p '" + m_res + "/sound'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        host::GetConfig().resDir = m_res;
        host::GetConfig().homeDir = m_home;
    }
    // Writes a file under the content folder ("sound/x.wav").
    void Put(const std::string& rel, const std::vector<uint8_t>& bytes) {
        FILE* f = std::fopen((m_res + "/" + rel).c_str(), "wb");
        ASSERT_TRUE(f);
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::string m_home, m_res;
};

// The sound manager in a match we describe ourselves. Its random numbers come from a script of
// (range, value) draws; a draw the script does not expect fails the test.
class MatchSound : public CSoundManager {
public:
    bool running = false, host = false, guest = false, replay = false;
    int matchState = 0, lesson = 0, homeTeam = 0, ballX = 0;
    mutable std::deque<std::pair<int, int>> draws;

    // The crowd's state, put where a test wants to look.
    void SetCrowd(int noise, int next, int armed, int noiseFrames) {
        m_bCrowdOn = 1;
        m_nNoise = noise;
        m_nNextNoise = next;
        m_nNoiseArmed = armed;
        m_nNoiseFrames = noiseFrames;
    }
    int NoiseArmed() const { return m_nNoiseArmed; }
    int SimulatedNoiseFrames() const { return m_nNoiseFrames; }
    int Chant() const { return m_nChant; }
    int ChantLoop() const { return m_nChantLoop; }
    int TeamChant() const { return m_nTeamChant; }
    int TeamChantLoop() const { return m_nTeamChantLoop; }
    int LastChant() const { return m_nLastChant; }
    int ChantTimer() const { return m_nChantTimer; }
    void SetLastChant(int id) { m_nLastChant = id; }

protected:
    bool InRunningMatch() const override { return running; }
    int MatchState() const override { return matchState; }
    bool InUnsavedReplay() const override { return replay; }
    bool IsFastComputerMatch() const override { return false; }
    int TrainingLesson() const override { return lesson; }
    bool IsMultiplayerGuest() const override { return guest; }
    bool IsMultiplayerHost() const override { return host; }
    int HomeTeamNumber() const override { return homeTeam; }
    int BallRenderX() const override { return ballX; }
    int FrameRateFactor() const override { return 30; }
    int Random(int n) const override {
        if (draws.empty() || draws.front().first != n) {
            ADD_FAILURE() << "unplanned draw Random(" << n << ")";
            return 0;
        }
        int v = draws.front().second;
        draws.pop_front();
        return v;
    }
};

}  // namespace soundtest
