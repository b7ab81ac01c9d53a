// The local multiplayer match synchroniser; null (no instance) outside a multiplayer session.
#pragma once

class CAIManager;

// The session's phases: the lobby's up to LOADING, then those of a running match (ENTRANCE on).
enum MPMANAGER3_STATE {
    MPM3_STATE_NONE = 0,
    MPM3_STATE_SELECT_SIDE = 2,
    MPM3_STATE_SELECT_TEAM = 3,
    MPM3_STATE_MATCH_SETTING = 4,
    MPM3_STATE_SELECT_STRIP = 5,
    MPM3_STATE_SUB_MAIN = 6,
    MPM3_STATE_LOADING = 7,
    MPM3_STATE_ENTRANCE = 8,
    MPM3_STATE_MATCH_KICKOFF = 10,
    MPM3_STATE_PLACEMENT = 11,
    MPM3_STATE_PENALTY = 12,
    MPM3_STATE_HALF_END = 13,
    MPM3_STATE_RESULT = 14,
    MPM3_STATE_CARD = 15,
    MPM3_STATE_PLAYING = 16,
};

class CMultiPlayerManager3 {
public:
    CMultiPlayerManager3();
    virtual ~CMultiPlayerManager3();
    static CMultiPlayerManager3* GetMultiPlayerManager3() { return s_pInstance; }

    // Hooks for the game object's own manager (CGame::CMyMultiPlayerManager3), which overrides them.
    virtual void OnMsg_RestartMatch() {}
    virtual void OnMsg_ChildDisconnect(int) {}
    virtual void OnMsg_ParentDisconnect() {}

    // Not built yet: the per-frame step of the local link; the lobby and multiplayer work.
    void UpdateMPManager() {}
    bool IsCurrentMPState(MPMANAGER3_STATE s) const { return m_nState == s; }
    int GetCurrentState() const { return m_nState; }
    void EnterMPState(MPMANAGER3_STATE s, int, int, int) { m_nState = s; }
    // Not built yet: the users' slots (readiness, teams, connections); the lobby and multiplayer work.
    void ResetPlayerInfoWhenRestartMatch() {}
    int GetValidPlayerCount() const { return 1; }
    void SetupAIManager(CAIManager* ai) { m_pAIManager = ai; }

    int m_bIsHost = 0;
    int m_nState = MPM3_STATE_NONE;
    CAIManager* m_pAIManager = nullptr;

private:
    static CMultiPlayerManager3* s_pInstance;
};
