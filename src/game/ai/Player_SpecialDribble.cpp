// Skill moves with the ball. The computer's dribble pool tells its ball owner which move to try
// through a preset; a human's input carries the moves his gestures ask for.
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"

namespace {
const int kNear = 2400;  // the moves need the ball this near
enum { CODE_ROULETTE = 0x4005, CODE_STEP_OVER = 0x8005, CODE_FLIP_FLAP = 0xC005 };
}  // namespace

void CPlayer::SetCoachPresetSpecialDribble(int code, int direction) {
    m_CoachSpecialDribble[0] = static_cast<int16_t>(code);
    m_CoachSpecialDribble[1] = static_cast<int16_t>(direction);
    // A preset is a decided move: as if its key had been pressed twice.
    m_CoachSpecialDribble[2] = 1;
}

int CPlayer::CheckSpecialDribbleInput() {
    if (IsHumanControlled()) {
        // Not built yet: the moves a human's input asks for; the human-play work.
        return 0;
    }
    const _PlayerStatus& st = m_Status;
    int s = st.nState;
    if (s != PLAYER_STATE_INERTIA && s != PLAYER_STATE_RUNTOWITHBALL && s != PLAYER_STATE_DRIBBLESIDE) return 0;
    int code = static_cast<uint16_t>(m_CoachSpecialDribble[0]);
    bool left = CVectorHelper::DirDiff(st.nDirection, m_CoachSpecialDribble[1]) < 0;
    bool near = st.nBallDist < kNear;
    int move = 0;
    if (code == CODE_STEP_OVER && near) {
        move = CPlayerState_SpecialDribble::MOVE_CROSSING;
    } else if (code == CODE_FLIP_FLAP && near) {
        move =
            left ? CPlayerState_SpecialDribble::MOVE_FLIP_FLAP_RIGHT : CPlayerState_SpecialDribble::MOVE_FLIP_FLAP_LEFT;
    } else if (code == CODE_ROULETTE && m_CoachSpecialDribble[2]) {
        if (near) {
            move = left ? CPlayerState_SpecialDribble::MOVE_ROULETTE_LEFT
                        : CPlayerState_SpecialDribble::MOVE_ROULETTE_RIGHT;
        } else if (s != PLAYER_STATE_RUNTOWITHBALL) {
            // Too far for the turn: to the ball first.
            CFootBall* ball = m_pShareStatus ? m_pShareStatus->pFootBall : nullptr;
            if (!ball) return 0;
            ClearSpecialDribble();
            if (m_pCurState) m_pCurState->SetComplete(true);
            _RunToWithBallStartParam run = {};
            run.vDest = M3DXVector3(ball->m_vPos.x, 0, ball->m_vPos.z);
            run.bForceSprint = 1;
            SetState(PLAYER_STATE_RUNTOWITHBALL, &run);
            return 1;
        }
    }
    if (!move) return 0;
    ClearSpecialDribble();
    if (m_pCurState) m_pCurState->SetComplete(true);
    _SpecialDribbleStartParam rec = {move, M3DXVector3(), 0};
    SetState(PLAYER_STATE_SPECIALDRIBBLE, &rec);
    return 1;
}
