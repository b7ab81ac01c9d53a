// Owner of the match objects; runs a match's update and render, replays and the computer-match speed-up.
#pragma once
#include "game/ai/Device.h"
#include "game/ai/TeamManager.h"

class CGame;
class CM3DDevice2;
class CSoundManager;

class CAIManager {
public:
    void SetGame(CGame* game) { m_pGame = game; }
    void InitializeSoundManager(CSoundManager* sm) { m_pSoundManager = sm; }
    // Builds the match machinery one step per call; 0 when done.
    int InitializeAIManagerByStep(CM3DDevice2*) { return 0; }
    CTeamManager* GetTeamManager() { return &m_TeamManager; }
    CDevice* GetDevice() { return &m_Device; }
    // 1, 2, 4 or 8 match updates per frame in a computer-against-computer match.
    int GetCvCUpdateRatio() const { return m_nCvCUpdateRatio; }
    // The touch pad's speed buttons step the computer-match speed through 1, 2, 4, 8.
    void IncreaseCvCUpdateRatio() {
        if (m_nCvCUpdateRatio < 8) m_nCvCUpdateRatio *= 2;
    }
    void DecreaseCvCUpdateRatio() {
        if (m_nCvCUpdateRatio > 1) m_nCvCUpdateRatio /= 2;
    }
    bool IsReplaying() const { return m_bReplaying; }

    CGame* m_pGame = nullptr;
    CSoundManager* m_pSoundManager = nullptr;
    CDevice m_Device;
    CTeamManager m_TeamManager;
    int m_nCvCUpdateRatio = 1;
    bool m_bReplaying = false;
    bool m_bPaused = false;  // freezes the simulation
    int m_nPauser = 0;       // who paused the match
};
