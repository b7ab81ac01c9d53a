// Movement, speed and fatigue of a player.
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/TeamShareStatus.h"

int CPlayer::GetTickTimeOffset() const {
    CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
    return ball ? ball->GetTickTimeOffset() : 33;
}

void CPlayer::UpdateFatigue() {}

void CPlayer::UpdatePosition() {
    m_Status.vPrevPos = m_Status.vPos;
    m_Anim.vRenderPos = m_Status.vPos >> 4;
}
