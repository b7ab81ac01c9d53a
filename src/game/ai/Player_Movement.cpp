// Movement, speed and fatigue of a player.
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/TeamShareStatus.h"

int CPlayer::GetTickTimeOffset() const {
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    return ball ? ball->GetTickTimeOffset() : 33;
}

// Not built yet: stamina, fatigue and recovery; the movement work.
void CPlayer::UpdateFatigue() {}

// Not built yet: the speed ramp, the move by velocity and the keeper's save highlight; the movement work.
void CPlayer::UpdatePosition() {
    m_Status.vPrevPos = m_Status.vPos;
    m_Anim.vRenderPos = m_Status.vPos >> 4;
}
