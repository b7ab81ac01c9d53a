// The local multiplayer match synchroniser; null (no instance) outside a multiplayer session.
#pragma once

class CAIManager;

enum MPMANAGER3_STATE {
    MPM3_STATE_NONE = 0,
    MPM3_STATE_SELECT_SIDE = 2,
    MPM3_STATE_SELECT_TEAM = 3,
    MPM3_STATE_PLAYING = 16,
};

class CMultiPlayerManager3 {
public:
    CMultiPlayerManager3();
    virtual ~CMultiPlayerManager3();
    static CMultiPlayerManager3* GetMultiPlayerManager3() { return s_pInstance; }

    virtual void OnMsg_RestartMatch() {}
    virtual void OnMsg_ChildDisconnect(int) {}
    virtual void OnMsg_ParentDisconnect() {}

    void UpdateMPManager() {}
    bool IsCurrentMPState(MPMANAGER3_STATE s) const { return m_nState == s; }
    int GetCurrentState() const { return m_nState; }
    void EnterMPState(MPMANAGER3_STATE s, int, int, int) { m_nState = s; }
    void ResetPlayerInfoWhenRestartMatch() {}
    int GetValidPlayerCount() const { return 1; }
    void SetupAIManager(CAIManager* ai) { m_pAIManager = ai; }

    int m_bIsHost = 0;
    int m_nState = MPM3_STATE_NONE;
    CAIManager* m_pAIManager = nullptr;

private:
    static CMultiPlayerManager3* s_pInstance;
};
