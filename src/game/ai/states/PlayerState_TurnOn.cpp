/*
 * Turns the player to one of sixteen directions. Start chooses between an animated turn on the
 * spot and a short running turn, sets the velocity and works out how much facing the ticks must
 * add. Update adds it in step with elapsed time, looks for a ball to take or deflect, and calls
 * Finish close to the last tick. Completion goes through SetComplete, which derives the facing
 * from nDirection, so nDirection must hold its last value before that call. m_bAnimated, set in
 * Start, decides how Update and Finish treat velocity and speed.
 */
#include "game/ai/states/PlayerState_TurnOn.h"
#include <cstdlib>
#include "game/ai/AIPool.h"
#include "game/ai/Behaviors.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "m3d/M3DXMath.h"

namespace {
const int kNearBall = 3000;
const int kRunningTurnTicks = 4;
}  // namespace

void CPlayerState_TurnOn::Start(void* start) {
    CPlayerState::Start(start);
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    m_Param = start ? *static_cast<_TurnOnStartParam*>(start) : _TurnOnStartParam{-1, 0, 0};
    int target = (m_Param.nDirection < 0 ? st.nBallDir : m_Param.nDirection) & 15;
    m_Param.nDirection = target;
    m_nStartFacing = st.nFacing;
    m_nElapsedMs = m_nTicks = 0;
    m_bAnimated = m_bConstantSpeed = 0;
    // With nothing to turn the state completes at once. Coming from another TURNON, a behavior
    // other than waiting or running is replaced by WAIT, so that no turn goes on playing.
    if (target == st.nDirection) {
        SetComplete(true);
        if (st.nPrevState == PLAYER_STATE_TURNON && st.nBehavior != BEHAVIOR_WAIT && st.nBehavior != BEHAVIOR_RUN &&
            st.nBehavior != BEHAVIOR_RUN_FAST)
            p->SetBehavior(BEHAVIOR_WAIT);
        if (m_Param.nResumeState) p->ResumeState(m_Param.nResumeState);
        return;
    }
    p->m_Anim.FacingOverride.bPending = 0;

    int d = CVectorHelper::DirDiff(st.nDirection, target);
    // The largest difference, in sixteenths, still turned on the run: with 3, a difference of 3
    // runs and 4 is animated. The human test comes last and overrides the formation pool's 4.
    int threshold = 3;
    if (st.pAIPool && st.pAIPool->GetType() == AI_POOL_FORMATION) threshold = 4;
    if (p->IsHumanControlled() && !p->m_pInput->IsKeyHold(CInput::KEY_DIRECTIONS)) threshold = 1;
    int ballAngle = st.nBallAngle;
    // False only for a ball nearer than 3000 that lies outside 0x2000, two sixteenths, of his
    // facing. Such a ball rules out the running half turn and the jog kept through a turn.
    bool ballOk = st.nBallDist >= kNearBall || CVectorHelper::DegreeDiffAbsIn(0x2000, st.nFacing, ballAngle);
    int animSteps = 0;
    CVectorHelper vh;
    if (std::abs(d) > threshold) {
        m_bAnimated = 1;
        // From a side step a difference of 4 becomes 6, which falls outside the quarter-turn
        // ranges below and so selects a half turn.
        if ((st.nBehavior == BEHAVIOR_STEPSIDE_LEFT_MIRRORED || st.nBehavior == BEHAVIOR_STEPSIDE_LEFT) &&
            std::abs(d) > 3)
            d += d > 0 ? 2 : -2;
        int behavior;
        if (d >= 1 && d <= 5) {
            behavior = BEHAVIOR_TURN90_LEFT_MIRRORED;
            animSteps = 4;
        } else if (d >= -5 && d <= -1) {
            behavior = BEHAVIOR_TURN90_LEFT;
            animSteps = -4;
        } else {
            animSteps = d > 0 ? 8 : -8;
            bool runTurn = m_Param.bRunTurn && st.nBehavior != BEHAVIOR_STEPBACKWARD &&
                           st.nBehavior != BEHAVIOR_RUNBACKWARD && st.nBehavior != BEHAVIOR_WAIT && ballOk;
            if (runTurn) {
                behavior = d > 0 ? BEHAVIOR_TURN180_LEFT_RUN_MIRRORED : BEHAVIOR_TURN180_LEFT_RUN;
            } else {
                behavior = d > 0 ? BEHAVIOR_TURN180_LEFT : BEHAVIOR_TURN180_LEFT_MIRRORED;
                // The target speed chosen here is read again below: when it and nSpeed are both 0
                // he is not halted but may be given a walking velocity.
                bool keepJog = p->IsHumanControlled() && st.nSpeed > 0 && st.nTargetSpeed >= st.nJogSpeed && ballOk;
                st.nTargetSpeed = keepJog ? st.nJogSpeed : 0;
            }
        }
        p->SetBehavior(behavior);
        bool directionKey = !p->m_pInput || p->m_pInput->IsKeyHold(CInput::KEY_DIRECTIONS);
        // The first match wins. Behaviors 26 and 27 keep a walking velocity along the old
        // direction, 22 and 23 take one along the new direction.
        if (behavior == 26 || behavior == 27) {
            st.vVelocity = vh.Vec3FromDirAndLen(st.nWalkSpeed, st.nDirection);
        } else if ((behavior == 22 || behavior == 23) && st.nCommand != PLAYER_COMMAND_GETBALL && directionKey) {
            st.vVelocity = vh.Vec3FromDirAndLen(st.nWalkSpeed, target);
        } else if (st.nSpeed > 0 || st.nTargetSpeed > 0) {
            st.nTargetSpeed = 0;
            st.vVelocity = M3DXVector3();
        } else if (ballOk) {
            st.vVelocity = vh.Vec3FromDirAndLen(st.nWalkSpeed, target);
        }
        m_nLength = p->GetActionTicks() - 1;
    } else {
        if (st.nTargetSpeed <= st.nJogSpeed && std::abs(d) == 1) {
            // A small turn at a walk is a step: done at once.
            st.nTargetSpeed = 0;
            st.vVelocity = M3DXVector3();
            st.nDirection = static_cast<int16_t>(target);
            st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(target));
            if (st.nPrevState == PLAYER_STATE_TURNON) p->SetBehavior(BEHAVIOR_WAIT);
            SetComplete(true);
            if (m_Param.nResumeState) p->ResumeState(m_Param.nResumeState);
            return;
        }
        if (st.nTargetSpeed <= st.nRunSpeed) {
            bool sideStep =
                (st.nBehavior == BEHAVIOR_STEPSIDE_LEFT_MIRRORED || st.nBehavior == BEHAVIOR_STEPSIDE_LEFT) &&
                std::abs(d) >= 3 && std::abs(d) <= 5;
            // These cases head straight for the target at one speed while the body is still
            // turning. m_bConstantSpeed keeps Update from bending that velocity round with the
            // facing.
            if ((st.nTargetSpeed <= st.nJogSpeed && st.nPrevState == PLAYER_STATE_WAIT) || st.nTargetSpeed == 0 ||
                sideStep) {
                m_bConstantSpeed = 1;
                st.nTargetSpeed = st.nSpeed > 0 ? st.nJogSpeed : st.nWalkSpeed;
                st.vVelocity = vh.Vec3FromDirAndLen(st.nTargetSpeed, target);
            }
            p->SetBehavior(BEHAVIOR_RUN);
        } else {
            p->SetBehavior(BEHAVIOR_RUN_FAST);
        }
        m_nLength = kRunningTurnTicks;
    }
    // The animation supplies animSteps of the turn and m_nRate the rest, at 4096 per sixteenth. A
    // turn of 5 with animSteps 4 leaves 4096, or 512 a tick over 8 ticks. A running turn has
    // animSteps 0, so a turn of 2 over 4 ticks gives 2048.
    int left = (d - animSteps) * 4096;
    m_nRate = m_nLength > 0 ? left / m_nLength : left;
    m_nStartFacing = st.nFacing;
    p->CheckSlideTackle();
    p->CheckRunOnRange();
}

void CPlayerState_TurnOn::Update() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CPlayer* owner = p->m_pShareStatus ? p->m_pShareStatus->pBallOwner : nullptr;
    // While a teammate owns the ball he neither takes nor deflects it. If he or an opponent owns
    // it, a running turn may change into a turn with the ball, which starts from the direction
    // reached so far.
    if (!owner || owner == p || owner->m_pMyTeam != p->m_pMyTeam) {
        if (!m_bAnimated && owner &&
            (st.nCommand == PLAYER_COMMAND_PRESS || st.nCommand == PLAYER_COMMAND_INPUTHANDLE)) {
            _PlayerGetBallParam answer;
            if (p->GetPlayerGetBallAction(GETBALL_TURNING, st.nDirection, nullptr, &answer)) {
                SetComplete(true);
                p->StartTurnOnWithBall(answer, st.nDirection);
                return;
            }
        }
        p->CheckAndReflectBall(300, m_Param.nDirection);
    }
    int t = p->GetTickTimeOffset();
    st.nFacing = static_cast<uint16_t>(st.nFacing + t * m_nRate / 50);
    int wanted = CVectorHelper::DegreeFromDir(m_Param.nDirection);
    // The 16-bit cast picks the shorter way round: from 0xF000 to 0x1000 gives +0x2000, not
    // -0xE000. The direction is interpolated by ticks because in an animated turn nFacing lacks
    // the animation's share.
    int diff = static_cast<int16_t>((wanted - m_nStartFacing) & CVectorHelper::ANGLE_MASK);
    int done = m_nTicks + 1 < m_nLength ? m_nTicks + 1 : m_nLength;
    int step = m_nLength > 0 ? diff * done / m_nLength : diff;
    int now = CVectorHelper::LimitDegree(m_nStartFacing + step, 0, CVectorHelper::ANGLE_MASK);
    st.nDirection = static_cast<int16_t>(CVectorHelper::DirFromDegree(now));
    if (!m_bAnimated) {
        if (p->IsHumanControlled() && p->m_pInput->GetDirectionCache() < 0) {
            // A human who gives no direction loses a tenth of his target speed on each update,
            // 1000 to 900 to 810, and keeps his present course.
            st.nTargetSpeed = st.nTargetSpeed * 9 / 10;
            CVectorHelper vh;
            st.vVelocity = vh.Vec3FromCoordinateAndLen(st.nTargetSpeed, st.vVelocity.x, st.vVelocity.z);
        } else if (!m_bConstantSpeed && st.nBehavior != BEHAVIOR_WAIT) {
            st.vVelocity =
                M3DXVector3(FX_SinIdx(st.nFacing) * st.nSpeed >> 12, 0, -(FX_CosIdx(st.nFacing) * st.nSpeed >> 12));
        }
        // On the run nFacing carries the whole turn, so it replaces the interpolated direction.
        st.nDirection = static_cast<int16_t>(CVectorHelper::DirFromDegree(st.nFacing));
    }
    m_nElapsedMs += t;
    m_nTicks = m_nElapsedMs / 50;
    p->CheckSlideTackle();
    // The turn ends one tick before m_nLength, or at the update nearest to that moment. With
    // length 4 the mark is 150 ms, so 20-ms updates finish at 140; Finish then snaps the remaining
    // angle.
    int endMs = (m_nLength - 1) * 50;
    if (m_nTicks >= m_nLength - 1 || std::abs(endMs - m_nElapsedMs) <= t / 2) Finish();
    p->CheckRunOnRange();
}

// Hands the facing reached so far to the animation before snapping to the exact target, so the
// order of these assignments matters. Only the two run states are resumed from here.
void CPlayerState_TurnOn::Finish() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    if (m_bAnimated) st.nTargetSpeed = st.nSpeed = 0;
    p->m_Anim.FacingOverride.bPending = 1;
    p->m_Anim.FacingOverride.nFacing = st.nFacing;
    p->m_Anim.FacingOverride.nAction = m_pAnim->nAction;
    st.nDirection = static_cast<int16_t>(m_Param.nDirection);
    st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(m_Param.nDirection));
    SetComplete(true);
    if (m_Param.nResumeState == PLAYER_STATE_RUNTO || m_Param.nResumeState == PLAYER_STATE_RUNTOWITHBALL)
        p->ResumeState(m_Param.nResumeState);
}

void CPlayerState_TurnOn::SetComplete(bool complete) {
    if (complete) {
        m_pStatus->nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(m_pStatus->nDirection));
        m_pPlayer->ClearInputCache(0, 1);
    }
    CPlayerState::SetComplete(complete);
}
