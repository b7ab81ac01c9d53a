// Skill moves with the ball. The computer's dribble pool tells its ball owner which move to try
// through a preset; a human's input carries the moves his gestures ask for.
#include "game/ai/AnimationManager.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"

namespace {
const int kNear = 2400;  // the moves need the ball this near
enum { CODE_DRAG_BACK = 0x2005, CODE_ROULETTE = 0x4005, CODE_STEP_OVER = 0x8005, CODE_FLIP_FLAP = 0xC005 };
const int kGoalX = 0x21000;
}  // namespace

// This only stores the request. Nothing starts until CheckSpecialDribbleInput finds the player in
// a state that accepts it.
void CPlayer::SetCoachPresetSpecialDribble(int code, int direction) {
    m_CoachSpecialDribble[0] = static_cast<int16_t>(code);
    m_CoachSpecialDribble[1] = static_cast<int16_t>(direction);
    // A preset is a decided move: as if its key had been pressed twice.
    m_CoachSpecialDribble[2] = 1;
}

// Leaves the current state and enters the special dribble. The old state is marked complete before
// SetState replaces it. The result is always 1, so callers can return it directly as "a new state
// was started".
int CPlayer::StartSpecialDribble(int move, const M3DXVector3& vMove) {
    ClearSpecialDribble();
    if (m_pCurState) m_pCurState->SetComplete(true);
    _SpecialDribbleStartParam rec = {move, vMove, 0};
    SetState(PLAYER_STATE_SPECIALDRIBBLE, &rec);
    return 1;
}

// Aims at where the ball is now, with the height set to 0 so the destination lies on the ground.
// Without a ball it returns 0 and leaves the current state untouched.
int CPlayer::RunToBallForSpecialDribble() {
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

// Returns 1 when a new state was started, else 0. It reads m_pInput unchecked, so call it only for
// a human-controlled player, as CheckSpecialDribbleInput does.
int CPlayer::CheckHumanSpecialDribbleInput() {
    const _PlayerStatus& st = m_Status;
    const int s = st.nState;
    if (s != PLAYER_STATE_WAIT && s != PLAYER_STATE_TRAP && s != PLAYER_STATE_INERTIA &&
        s != PLAYER_STATE_RUNTOWITHBALL && s != PLAYER_STATE_DRIBBLESIDE && s != PLAYER_STATE_SPECIALDRIBBLE)
        return 0;
    const int code = m_pInput->GetSpecialDribbleAction();
    const bool second = m_pInput->m_bSecondTap != 0;
    const bool near = st.nBallDist < kNear;
    switch (code) {
        case CODE_STEP_OVER:
            return near ? StartSpecialDribble(CPlayerState_SpecialDribble::MOVE_CROSSING, M3DXVector3()) : 0;
        // A second tap waives the distance test here, while the step-over above needs the ball
        // near in any case.
        case CODE_FLIP_FLAP:
            return near || second ? StartSpecialDribble(CPlayerState_SpecialDribble::MOVE_CROSSING, M3DXVector3()) : 0;
        case CODE_ROULETTE: {
            if (!second) return 0;
            // A player already running to the ball is left alone. Starting the run again on each
            // check would keep resetting that state.
            if (!near) return s != PLAYER_STATE_RUNTOWITHBALL ? RunToBallForSpecialDribble() : 0;
            // The turn that brings him round toward the middle of the attacked goal.
            const int goalX = m_pMyTeam ? m_pMyTeam->ConvertPos(kGoalX) : kGoalX;
            // The vector from the player to the goal centre, which lies at z = 0. With goalX
            // 0x21000, a player at x 0x20000 and z 0x1000 gives (0x1000, -0x1000).
            const int toGoal = CVectorHelper::DirFromCoordinate(goalX - st.vPos.x, -st.vPos.z);
            const bool left = CVectorHelper::DirDiff(st.nDirection, toGoal) < 0;
            return StartSpecialDribble(left ? CPlayerState_SpecialDribble::MOVE_ROULETTE_LEFT
                                            : CPlayerState_SpecialDribble::MOVE_ROULETTE_RIGHT,
                                       M3DXVector3());
        }
        case CODE_DRAG_BACK: {
            if (!second) return 0;
            // Distance plays no part in this move. The key frame data and the behaviour must be
            // filled in before the contact check reads them. If contact is not possible, a
            // flip-flap starts instead.
            _PlayerGetBallParam meet;
            CAnimationManager::GetPlayerKeyFrameInfo(CPlayerState_SpecialDribble::MOVE_DRAG_BACK, &meet);
            meet.nBehavior = CPlayerState_SpecialDribble::MOVE_DRAG_BACK;
            if (CheckCanCollideBallInFuture(&meet))
                return StartSpecialDribble(CPlayerState_SpecialDribble::MOVE_DRAG_BACK, meet.vOffset);
            // Side 2 goes right and any other value goes left.
            const bool sideTwo = m_pInput->m_nActionSide == 2;
            return StartSpecialDribble(sideTwo ? CPlayerState_SpecialDribble::MOVE_FLIP_FLAP_RIGHT
                                               : CPlayerState_SpecialDribble::MOVE_FLIP_FLAP_LEFT,
                                       M3DXVector3());
        }
        default: return 0;
    }
}

// A human's answer is final: even when it is 0, the preset is not consulted.
int CPlayer::CheckSpecialDribbleInput() {
    if (IsHumanControlled()) return CheckHumanSpecialDribbleInput();
    const _PlayerStatus& st = m_Status;
    int s = st.nState;
    // Special dribble is not in this list, unlike in the human's, so a preset cannot interrupt a
    // move already under way.
    if (s != PLAYER_STATE_INERTIA && s != PLAYER_STATE_RUNTOWITHBALL && s != PLAYER_STATE_DRIBBLESIDE) return 0;
    // The code is stored as int16_t, so 0x8005 is held as -32763. The unsigned cast restores
    // 32773; without it the step-over and flip-flap codes would never match.
    int code = static_cast<uint16_t>(m_CoachSpecialDribble[0]);
    bool left = CVectorHelper::DirDiff(st.nDirection, m_CoachSpecialDribble[1]) < 0;
    bool near = st.nBallDist < kNear;
    int move = 0;
    if (code == CODE_STEP_OVER && near) {
        move = CPlayerState_SpecialDribble::MOVE_CROSSING;
    } else if (code == CODE_FLIP_FLAP && near) {
        // The sides are crossed here: a negative difference picks the right flip-flap, but the
        // left roulette below.
        move =
            left ? CPlayerState_SpecialDribble::MOVE_FLIP_FLAP_RIGHT : CPlayerState_SpecialDribble::MOVE_FLIP_FLAP_LEFT;
    } else if (code == CODE_ROULETTE && m_CoachSpecialDribble[2]) {
        if (near) {
            move = left ? CPlayerState_SpecialDribble::MOVE_ROULETTE_LEFT
                        : CPlayerState_SpecialDribble::MOVE_ROULETTE_RIGHT;
        } else if (s != PLAYER_STATE_RUNTOWITHBALL) {
            // Too far for the turn: to the ball first.
            return RunToBallForSpecialDribble();
        }
    }
    // Zero means no move was chosen: an unmatched code, a ball too far away, or a roulette still
    // waiting for the run to reach the ball.
    if (!move) return 0;
    return StartSpecialDribble(move, M3DXVector3());
}
