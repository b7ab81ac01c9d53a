// The game's sound front end: music, effects, commentary and crowd with three volumes 0 to 99.
#pragma once
#include "bada/openALSoundEngine.h"

class CTeamManager;

class CSoundManager {
public:
    CSoundManager() : m_Engine(4 + 787) {}
    void Initialize() {}
    void SetVolume(int v) { m_nMusicVol = m_nSfxVol = m_nVoiceVol = v; }
    void SetMusicVolume(int v, int) { m_nMusicVol = v; }
    void SetSfxVolume(int v) { m_nSfxVol = v; }
    void SetVoiceVolume(int v) { m_nVoiceVol = v; }
    int GetMusicVolume() const { return m_nMusicVol; }
    int GetSfxVolume() const { return m_nSfxVol; }
    int GetVoiceVolume() const { return m_nVoiceVol; }
    void SetTeamManager(CTeamManager* tm) { m_pTeamManager = tm; }
    void Update(long long) {}
    void Pause(long long) {}
    void Resume(long long) {}
    void StopBGM() {}
    void StopBankSound(int) {}
    void StopAllSound() {}
    void UnLoadMusicFile(int) {}
    void PlayMusic(int, bool) {}
    void ResumeBankBGM() {}
    int GetCurrentMusic() const { return -1; }
    openALSoundEngine* GetEngine() { return &m_Engine; }

private:
    openALSoundEngine m_Engine;
    CTeamManager* m_pTeamManager = nullptr;
    int m_nMusicVol = -1, m_nSfxVol = -1, m_nVoiceVol = -1;
};

// Number of music tracks.
constexpr int g_totalMusic = 4;
