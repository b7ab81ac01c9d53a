// The single kick entry: every touch that sends the ball away.
#include "game/ai/FootBall.h"

// Not built yet: the kick builders (until then every kind leaves the ball still); the movement work.
void CFootBall::SetBallOutTo(int kind, int x, int z, int c, int d, int, int) {
    m_pCapturePlayer = nullptr;
    m_bCaptured = 0;
    m_nKickParam[0] = x;
    m_nKickParam[1] = z;
    m_nKickParam[2] = c;
    m_nKickParam[3] = d;
    m_nTargetFrame = 0;
    m_vTargetPos = m_vPos;
    m_nState = static_cast<uint8_t>(kind);
    m_nKickCount++;
    m_nFrameCount = m_nCurFrame = m_nTimeInFrame = 0;
    m_nState = FOOTBALL_STILL;
    FinishDestination();
    CalculateReachOutToParamFrameIndex();
}
