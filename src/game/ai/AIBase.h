// The nine pointers every match object shares so that any of them reaches any other without a global.
// Filled once by the AI manager when it builds the match machinery at start-up.
#pragma once

class CDevice;
class CInputManager;
class CVectorHelper;
class CFootBall;
class CTeamManager;
class CAnimationManager;
class CPlayerShove;
class CKVCamera;
class CAIManager;

class CAIBase {
public:
    void SetupManager(CDevice* device, CInputManager* input, CVectorHelper* vector, CFootBall* ball,
                      CTeamManager* teams, CAnimationManager* anim, CPlayerShove* shove, CKVCamera* camera,
                      CAIManager* manager) {
        m_pDevice = device;
        m_pInputManager = input;
        m_pVectorHelper = vector;
        m_pFootBall = ball;
        m_pTeamManager = teams;
        m_pAnimationManager = anim;
        m_pPlayerShove = shove;
        m_pKVCamera = camera;
        m_pAIManager = manager;
    }

    CDevice* m_pDevice = nullptr;
    CInputManager* m_pInputManager = nullptr;
    CVectorHelper* m_pVectorHelper = nullptr;
    CFootBall* m_pFootBall = nullptr;
    CTeamManager* m_pTeamManager = nullptr;
    CAnimationManager* m_pAnimationManager = nullptr;
    CPlayerShove* m_pPlayerShove = nullptr;
    CKVCamera* m_pKVCamera = nullptr;
    CAIManager* m_pAIManager = nullptr;
};
