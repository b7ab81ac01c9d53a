// Capture, goal detection, rebounds off the goal frame, nets and boards, and the out-of-play rules.
#include "game/ai/FootBall.h"

void CFootBall::PutDownFootball(int x, int z) {
    m_pCapturePlayer = nullptr;
    m_bCaptured = 0;
    m_vPos = M3DXVector3(x, 0, z);
    m_nFrameCount = m_nCurFrame = m_nTimeInFrame = 0;
    m_nDestFrame = -1;
    m_vVelocity = M3DXVector3();
    m_nState = FOOTBALL_STILL;
    m_nKickCount++;
}

// Not built yet: the woodwork test and the net and board rebounds; the referee work.
void CFootBall::JudgeEnvironmentReflect() {}

// Not built yet: goal detection; the referee work.
void CFootBall::UpdateGoalInfo() {}

// Not built yet: the out-of-play rules; the referee work.
void CFootBall::UpdateMatchStateByBall() {}
