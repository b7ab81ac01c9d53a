// The game's one sound front end: four music tracks and 787 effect, commentary and crowd sounds by
// number, three user volumes 0 to 99 (moved in steps of 33), the crowd atmosphere and chants of a
// match, one commentary line at a time, and the sounds a multiplayer host passes to its guest.
// Created by CGame at start-up and updated once per frame; match code, menus and the shell call it.
#pragma once
#include <cstdint>
#include "bada/openALSoundEngine.h"

class CTeamManager;

// Number of music tracks.
constexpr int g_totalMusic = 4;
constexpr int kSoundSFXCount = 787;

// File names (without "sound/" and ".wav") of the music tracks and the effects.
extern const char* const kcMusicFiles[g_totalMusic];
const char* GetSFXFileName(unsigned id);

class CSoundManager {
public:
    enum { LOAD_NONE = -2, LOAD_FAILED = -1, LOAD_OK = 1 };
    // Volumes run from 0 to VOLUME_MAX in steps of VOLUME_STEP: the settings keep the step (0 to 3),
    // a side key moves one step.
    enum { VOLUME_STEP = 33, VOLUME_MAX = 3 * VOLUME_STEP };
    // Effects (PlaySFX) that the match plays by name.
    enum {
        SFX_BLOCK_BALL = 0,
        SFX_CATCH_SLOW = 1,
        SFX_HEAD = 2,
        SFX_HIT_GOALPOST = 3,
        SFX_NET = 4,
        SFX_PASS = 5,
        SFX_SHOOT = 6,
        SFX_WHISTLE_BIG_FAULT = 8,
        SFX_WHISTLE_END = 9,
        SFX_WHISTLE_KICKOFF = 10,
        SFX_WHISTLE_FAULT = 11,
        SFX_WHISTLE_HALF_TIME = 12,
        SFX_WHISTLE_OUT = 13,
    };
    // Commentary lines (PlayStream) that the stream rules and the match name; a line with other
    // wordings names the first, the others follow it.
    enum {
        VOICE_ACROBATIC_SHOT = 14,  // and 15
        VOICE_AMBITIOUS_PASS = 16,  // and 17
        VOICE_BALL_OUT = 18,
        VOICE_CLEARED_IT = 19,  // and 20
        VOICE_CORNER_KICK = 21,
        VOICE_COUNTER_ATTACK = 22,   // and 23
        VOICE_CROSS = 24,            // and 25
        VOICE_DANGEROUS_CROSS = 26,  // and 27
        VOICE_DIVING_HEADER = 30,    // and 31
        VOICE_END = 32,              // the match's end, four wordings, 32 to 35
        VOICE_FLAG = 36,
        VOICE_FREE_KICK = 37,   // and 38
        VOICE_GOAL_FIRST = 39,  // the goal lines, 39 to 44
        VOICE_GOAL_LAST = 44,
        VOICE_GOAL_KICK = 45,  // and 46
        VOICE_GOAL_POST = 47,  // and 48
        VOICE_GOOD_PASS = 52,  // and 53, the other wording
        VOICE_GOOD_SOLUTION = 55,
        VOICE_GOOD_THROUGH_PASS = 56,
        VOICE_HALF_TIME = 60,         // three wordings, 60 to 62
        VOICE_HERE_WE_GO_AGAIN = 67,  // three wordings, 67 to 69
        VOICE_INJURED = 71,           // and 72
        VOICE_KICKOFF = 74,           // and 75
        VOICE_LONG_PASS = 76,
        VOICE_MISSED_TARGET = 77,
        VOICE_NICE_CURVE = 78,       // and 79
        VOICE_NICE_SHOT = 81,        // three wordings, 81 to 83
        VOICE_OBVIOUS_FOUL = 87,     // then the two offside lines, 88 and 89
        VOICE_ONE_TWO = 90,          // and 91
        VOICE_PENALTY = 92,          // and 93
        VOICE_POWERFUL_HEADER = 95,  // and 96
        VOICE_POWERFUL_SHOT = 97,
        VOICE_RED_CARD = 99,       // and 100
        VOICE_SMART_PASS = 103,    // and 104
        VOICE_SUBSTITUTION = 105,  // and 106
        VOICE_THROW_IN = 109,      // and 110
        VOICE_WHATS_THE_DECISION = 117,
        VOICE_WHAT_A_HEADER = 121,  // three wordings, 121 to 123
        VOICE_WONDERFUL = 124,      // three wordings, 124 to 126
        VOICE_YELLOW_CARD = 127,    // and 128
        VOICE_NAME_FIRST = 154,     // the name calls, one per commentated player
        VOICE_NAME_LAST = 768,
    };
    // Crowd sounds (PlayBankSound).
    enum {
        CROWD_APPLAUSE_LIGHT = 129,
        CROWD_APPLAUSE_MEDIUM = 130,
        CROWD_BOO_LARGE = 131,
        CROWD_BOO_MEDIUM = 132,
        CROWD_EXCITEMENT = 141,
        CROWD_SCORE = 143,
        CROWD_SCORE_VS_OWN_TEAM = 152,
    };
    enum { NOISE_BUSY2QUIET = 134, NOISE_BUSY = 135, NOISE_QUIET2BUSY = 150, NOISE_QUIET = 151 };

    CSoundManager();
    virtual ~CSoundManager();
    // No effect on this device: the constructor sets everything up.
    void Initialize() {}

    void PlayMusic(unsigned track, bool loop);
    void PlaySFX(unsigned id, int loop, int unused = 0, int volumeKind = 1);
    void PlayStream(int id, int unused = 0);
    void StopStream(int unused = 0);

    void PlayBankSound(int id);
    void StopBankSound(int unused);
    void ResumeBankBGM();
    void StartBankBGM(bool unused);
    void SetBusyNoiseFlag(bool busy);
    void DecideChants();
    // The chant of the home team's country for its number (database team id + 1).
    static int TeamChantFor(int homeTeamNumber);
    void SetBeginBGSFX() { m_nChantTimer = 400; }

    void StopSFX(int id);
    void StopBGM();
    void Stop();
    void UnloadAllEffect() { Stop(); }
    void StopBGSFX() { Stop(); }
    void StopAllSound() { Stop(); }
    // No effect on this device: these forms stop nothing; Stop, StopSFX(id) and StopBGM() do.
    void CloseBGM() {}
    void StopSFX() {}
    void StopBGM(int) {}

    void LoadSFXFile(unsigned id);
    void UnLoadSFXFile(unsigned id);
    void UnLoadMusicFile(unsigned track);

    void SetVolume(unsigned v);
    void SetMusicVolume(unsigned v, int unused);
    void SetSfxVolume(unsigned v);
    void SetVoiceVolume(unsigned v);
    int GetMusicVolume() const { return m_nMusicVolume; }
    int GetSfxVolume() const { return m_nSfxVolume; }
    int GetVoiceVolume() const { return m_nVoiceVolume; }

    void Pause(int tick);
    void Resume(int tick);
    void Update(int tick);

    void UpdateCurrnetSound(int idPlusOne, int loop);
    int GetCurrnetSound();
    // No effect on this device: the peer's sounds play through UpdateCurrnetSound.
    void PlaySoundForClient(unsigned) {}

    void SetTeamManager(CTeamManager* tm) { m_pTeamManager = tm; }
    int GetCurrentMusic() const { return m_nCurrentMusic; }
    int GetStream() const { return m_nStream; }
    int GetBankSound() const { return m_nBankSound; }
    int GetNoise() const { return m_nNoise; }
    int GetNextNoise() const { return m_nNextNoise; }
    int GetEffectState(unsigned id) const { return id < kSoundSFXCount ? m_nSFXState[id] : LOAD_FAILED; }
    int GetMusicState(unsigned track) const { return track < g_totalMusic ? m_nMusicState[track] : LOAD_FAILED; }
    bool IsEffectPlaying(unsigned id) const { return id < kSoundSFXCount && m_pEngine->isPlaying(4 + id); }
    openALSoundEngine* GetEngine() { return m_pEngine; }

protected:
    // What the sound rules read of the game and the running match (SoundManager_Match.cpp).
    virtual bool IsSilent() const;
    virtual bool InRunningMatch() const;
    virtual int MatchState() const;        // MATCH_STATE, 0 when unknown
    virtual bool InUnsavedReplay() const;  // a replay that is not being saved as a highlight
    virtual bool IsFastComputerMatch() const;
    virtual int TrainingLesson() const;
    virtual bool IsMultiplayerGuest() const;
    virtual bool IsMultiplayerHost() const;
    virtual int HomeTeamNumber() const;  // database team id + 1, 0 when unknown
    virtual int BallRenderX() const;
    virtual int SetPieceCount() const;  // the team manager's count read on resuming in state 15
    virtual int Random(int n) const;    // 0 to n inclusive
    virtual int FrameRateFactor() const;

private:
    bool EnsureMusic(unsigned track);
    bool EnsureSFX(unsigned id);
    static bool AllowedInLesson(unsigned id);
    bool NoisePlaying() const;
    void StartNoise();
    void UpdateChants();
    void UpdateCrowd();

protected:
    // The manager's state; protected so that a test can put the crowd where it wants to look.
    openALSoundEngine* m_pEngine;
    int m_nMusicState[g_totalMusic];
    int m_nSFXState[kSoundSFXCount];
    int m_nSFXVoice[kSoundSFXCount];
    int m_nMusicVoice[g_totalMusic];
    int m_nCurrentMusic = -1;
    uint8_t m_bPaused = 0;
    int m_nMusicVolume = -1, m_nSfxVolume = -1, m_nVoiceVolume = -1;  // 0 to 99, -1 unset
    int m_nBankSound = -1;
    int m_nStream = -1;
    int m_nStreamAge = -1;  // frames since the line started, -1 when free
    uint8_t m_bCrowdOn = 0;
    CTeamManager* m_pTeamManager = nullptr;
    uint8_t m_bChantsOn = 0;
    int m_nChant = -1, m_nChantLoop = 0;
    int m_nTeamChant = -1, m_nTeamChantLoop = 2;
    int m_nNoise = NOISE_BUSY, m_nNextNoise = -1;
    int m_nNoiseArmed = 0;
    uint8_t m_bCrowdStopped = 0;
    int m_nChantTimer = 0;  // frames since the last chant ended
    int m_nLastChant = -1;
    uint8_t m_PeerSounds[4] = {};  // id + 1 of two sounds, then their loop flags
    int m_nNoiseFrames = 0;        // simulated noise left while effects are muted, frames
};
