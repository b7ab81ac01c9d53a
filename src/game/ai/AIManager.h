// Owner of the objects of the one match the game can run: builds them step by step at start-up, runs
// one match update per call from the match-playing state, renders the match or a replay, pauses,
// and speeds up matches in which no human plays. Lives for the whole run.
#pragma once
#include <cstdint>
#include "game/ai/Device.h"
#include "game/ai/TeamManager.h"

class CGame;
class CM3DDevice2;
class CM3DTextureManager;
class CSoundManager;
class CInputManager;
class CVectorHelper;
class CFootBall;
class CAnimationManager;
class CPlayerShove;
class CKVCamera;

class CAIManager {
public:
    enum { NOT_FINISHED = static_cast<int>(0x80004005) };
    static const int CvCRatio[4];

    CAIManager() {}
    virtual ~CAIManager() { ReleaseAIManager(); }

    void SetGame(CGame* game) { m_pGame = game; }
    void InitializeSoundManager(CSoundManager* sm);
    // Builds one match object per call: NOT_FINISHED until the last step, then 0.
    int InitializeAIManagerByStep(CM3DDevice2* device);
    void Update();
    void Render();
    // What Render does to a running replay besides drawing it: one more replay frame, and a skippable
    // replay that has reached its end or was skipped ends. Runners that do not draw call it alone.
    void ForwardReplay();
    void Render_Game();
    void Render_Replay();
    void StartReplay(int skippable);
    void EndReplay();
    void SetPaused(uint8_t paused, int pauser) {
        m_bPaused = paused;
        m_nPauser = pauser;
    }
    void IncreaseCvCUpdateRatio() {
        if (m_nCvCIndex < 3) m_nCvCIndex++;
    }
    void DecreaseCvCUpdateRatio() {
        if (m_nCvCIndex > 0) m_nCvCIndex--;
    }
    void SetCvCUpdateRatio(int updates);
    int GetCvCUpdateRatio();
    // One loading piece per call: NOT_FINISHED while pieces remain, 0 when done.
    int LoadMeshAndTexture(CM3DTextureManager* textures);
    void ReleaseAIManager();

    CTeamManager* GetTeamManager() { return m_pTeamManager; }
    CDevice* GetDevice() { return m_pDevice; }
    bool IsReplaying() const { return m_bInReplay != 0; }

    CGame* m_pGame = nullptr;
    CDevice* m_pDevice = nullptr;
    CInputManager* m_pInputManager = nullptr;
    CVectorHelper* m_pVectorHelper = nullptr;
    CFootBall* m_pFootBall = nullptr;
    CTeamManager* m_pTeamManager = nullptr;
    CAnimationManager* m_pAnimationManager = nullptr;
    CPlayerShove* m_pPlayerShove = nullptr;
    CKVCamera* m_pKVCamera = nullptr;
    uint8_t m_bPaused = 0;
    int m_nPauser = 0;  // the user who paused
    int m_bInitialized = 0;
    int m_nInitStep = 0;
    int m_nCvCIndex = 0;  // index into CvCRatio
    int m_bReplaySkippable = 0;
    int m_nReplayFrame = 0;  // replay frames drawn
    int m_bInReplay = 0;
    CSoundManager* m_pSoundManager = nullptr;
};
