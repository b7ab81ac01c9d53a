/*
 * Runs a player in a given direction for one stretch of animation, watching for the ball on the
 * way. Start picks the gait from the angle between his direction and the wanted one, and sets
 * speed and velocity. Update first looks for a ball to win, deflect or tackle for, then steers,
 * decides whether the stretch is over and applies the limits of line, penalty and pitch. Several
 * of those steps can put the player into another state, after which Update must return without
 * touching him.
 */
#include "game/ai/states/PlayerState_RunOn.h"
#include <cstdlib>
#include "game/ai/Behaviors.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/BallCarrying.h"

namespace {
// Just under 10 degrees, where one of the sixteen directions spans 4096.
const int kCurveStep = 1800;  // angle a curving run turns per update
const int kPenaltyX = 92160;

// The angle between a and the way to b, the short way; 0 when they agree.
int Toward(int from, int to) { return CVectorHelper::DegreeDiff(from, to); }
}  // namespace

// A direction of 0 or more wins, then the vector rounded to sixteenths; with neither he keeps his
// present direction.
int CPlayerState_RunOn::RecordDirection() const {
    if (m_Param.nDirection >= 0) return m_Param.nDirection & 15;
    const M3DXVector3& v = m_Param.vDirection;
    return v.x == 0 && v.z == 0 ? m_pStatus->nDirection : CVectorHelper::DirFromCoordinate(v.x, v.z);
}

void CPlayerState_RunOn::Start(void* start) {
    CPlayerState::Start(start);
    if (!start) return;
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    m_Param = *static_cast<_RunOnStartParam*>(start);
    m_nInputDir = -1;
    m_bCurving = 0;
    // LimitMovement may already have moved him to the waiting state, so nothing more may be set
    // here.
    if (m_Param.bStopLine && LimitMovement()) return;
    // Below difficulty 2 a side without a human player does not sprint.
    if (p->MatchDifficulty() < 2 && !p->TeamHasHumanInput()) m_Param.bSprint = 0;
    int dir = RecordDirection();
    int d = CVectorHelper::DirDiff(st.nDirection, dir);
    int cmd = st.nCommand;
    int sideSpeed = (st.nWalkSpeed + st.nJogSpeed) / 2;
    // Differences run in sixteenths of a circle: 3 to 6 either way is a side step, 7 or more a
    // backward gait, and -2 to 2 a forward run. For the first two his facing stays while the
    // velocity goes the wanted way.
    if (d >= 3 && d <= 6) {
        p->SetBehavior(BEHAVIOR_STEPSIDE_LEFT_MIRRORED);
        st.nTargetSpeed = sideSpeed;
    } else if (d >= -6 && d <= -3) {
        p->SetBehavior(BEHAVIOR_STEPSIDE_LEFT);
        st.nTargetSpeed = sideSpeed;
    } else if (std::abs(d) >= 7) {
        bool step = cmd == PLAYER_COMMAND_GETBALL || cmd == PLAYER_COMMAND_INPUTHANDLE;
        p->SetBehavior(step ? BEHAVIOR_STEPBACKWARD : BEHAVIOR_RUNBACKWARD);
        st.nTargetSpeed = step ? sideSpeed : st.nRunSpeed;
    } else {
        p->SetBehavior(m_Param.bSprint ? BEHAVIOR_RUN_FAST : BEHAVIOR_RUN);
        st.nTargetSpeed = m_Param.bSprint ? st.nSprintSpeed : st.nRunSpeed;
        if (d != 0) m_bCurving = 1;
    }
    CVectorHelper vh;
    CFootBall* ball = m_pFootBall;
    bool freeBall = !(p->m_pShareStatus && p->m_pShareStatus->pBallOwner);
    if (m_Param.nDirection < 0) {
        // The vector is followed exactly, not rounded to sixteenths; if it yields no velocity, the
        // rounded direction serves instead.
        st.vVelocity = vh.Vec3FromCoordinateAndLen(st.nTargetSpeed, m_Param.vDirection.x, m_Param.vDirection.z);
        if (st.vVelocity == M3DXVector3()) st.vVelocity = vh.Vec3FromDirAndLen(st.nTargetSpeed, dir);
    } else if (p->IsHumanControlled() && freeBall && ball &&
               CVectorHelper::DirDiffAbsIn(1, st.nDirection, st.nBallDir)) {
        // A user running at a free ball within one direction of his own is steered straight at it,
        // so he need not hit the exact angle with sixteen directions.
        st.vVelocity = vh.Vec3FromDegreeAndLen(st.nTargetSpeed, st.nBallAngle);
        st.nFacing = st.nBallAngle;
    } else {
        st.vVelocity = vh.Vec3FromDirAndLen(st.nTargetSpeed, dir);
    }
    m_nCompleteTick = p->GetActionTicks() - 2;
    p->CheckRunOnRange();
}

void CPlayerState_RunOn::Update() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    m_nInputDir = p->GetInputDirection();
    if (p->IsIdleCareerHero()) {
        p->ClearInputCache(1, 0);
        p->ClearPowerGuage();
        SetComplete(true);
        return;
    }
    CPlayer* owner = p->m_pShareStatus ? p->m_pShareStatus->pBallOwner : nullptr;
    bool contest = false;
    // An opponent's ball may be contested by a presser nearer to it than its owner, or by a player
    // under direct input unless the owner is turning with it. MayContestBall has the last word,
    // and a goalkeeper's ball is left alone.
    if (owner && owner->m_pMyTeam != p->m_pMyTeam && !owner->IsGK()) {
        int cmd = st.nCommand;
        bool pressing = cmd == PLAYER_COMMAND_PRESS && st.nBallDist < owner->m_Status.nBallDist;
        bool human = cmd == PLAYER_COMMAND_INPUTHANDLE && owner->m_Status.nState != PLAYER_STATE_TURNONWITHBALL;
        contest = (pressing || human) && p->MayContestBall(owner);
    }
    if (!owner || owner == p || contest) {
        int kind =
            st.nBehavior == BEHAVIOR_RUN || st.nBehavior == BEHAVIOR_RUN_FAST ? GETBALL_RUNNING : GETBALL_IN_PLACE;
        if (p->CheckWinBall(this, kind, false, true)) {
            // Winning the ball can replace the state, so the line is enforced only if this one is
            // still current.
            if (p->m_pCurState == this && m_Param.bStopLine) LimitMovement();
            return;
        }
        p->CheckAndReflectBall(st.nBehavior == BEHAVIOR_RUN_FAST ? 1000 : 600, -1);
        // The deflection too can change the state; going on would steer a player who now belongs
        // to another one.
        if (p->m_pCurState != this) return;
    }
    // An owner he may not contest for the ball at his feet he may still tackle.
    if ((!owner || owner->m_pMyTeam != p->m_pMyTeam) && p->CanTackle() && p->CheckForTackleAction()) return;
    UpdateDirection();
    // With a tick of 50 ms this is simply the clock divided by 512; other tick lengths scale it.
    int k = (m_pAnim->nClock >> 9) * p->GetTickTimeOffset() / 50;
    bool noKey = p->IsHumanControlled() && m_nInputDir < 0;
    if (st.nBehavior == BEHAVIOR_RUN || st.nBehavior == BEHAVIOR_RUN_FAST) {
        // A run may end at half the stretch or at its end, and at once when a user lets go of the
        // keys. The other gaits end at half only without a key.
        if (k == m_nCompleteTick || k == m_nCompleteTick / 2 || noKey) SetComplete(true);
    } else if (k == m_nCompleteTick || (noKey && k == m_nCompleteTick / 2)) {
        SetComplete(true);
    }
    if (st.nBehavior == BEHAVIOR_RUN_FAST) {
        // Speed climbs by 10 per update up to the sprint speed: with a limit of 300, 285 goes to
        // 295 and then 300. The velocity is rebuilt along the wanted direction, overriding the
        // course UpdateDirection has just set.
        st.nTargetSpeed = st.nTargetSpeed + 10 < st.nSprintSpeed ? st.nTargetSpeed + 10 : st.nSprintSpeed;
        CVectorHelper vh;
        st.vVelocity = vh.Vec3FromDirAndLen(st.nTargetSpeed, RecordDirection());
    }
    if (m_Param.bStopLine && LimitMovement()) return;
    p->CheckRunOnRange();
    CheckOutOfForbiddenWhenPenalty();
    LimitPlayerInPlayGround();
}

void CPlayerState_RunOn::UpdateDirection() {
    if (!m_bCurving) return;
    _PlayerStatus& st = *m_pStatus;
    int want = CVectorHelper::DegreeFromDir(RecordDirection());
    const M3DXVector3& v = st.vVelocity;
    // The turn starts from the course he is moving on, and from his facing only when he has no
    // velocity.
    int now = v.x == 0 && v.z == 0 ? st.nFacing : CVectorHelper::DegreeFromCoordinate(v.x, v.z);
    int diff = Toward(now, want);
    // The last step lands exactly on the wanted angle, so the turn cannot swing past it. A gap of
    // 4096 closes in three updates of a plain run: 1800, 1800 and 496.
    if (std::abs(diff) <= kCurveStep) {
        now = want;
        m_bCurving = 0;
    } else {
        now += diff > 0 ? kCurveStep : -kCurveStep;
    }
    now &= CVectorHelper::ANGLE_MASK;
    CVectorHelper vh;
    st.vVelocity = vh.Vec3FromDegreeAndLen(st.nTargetSpeed, now);
    st.nFacing = static_cast<uint16_t>(now);
    st.nDirection = static_cast<int16_t>(CVectorHelper::DirFromDegree(now));
}

// Returns 1 when it has stopped him and switched the state; callers must then leave at once. A
// line of no length stops nobody.
int CPlayerState_RunOn::LimitMovement() {
    _PlayerStatus& st = *m_pStatus;
    M3DXVector3 ab = m_Param.vLineB - m_Param.vLineA;
    int len = CVectorHelper::Distance(ab.x, ab.z);
    if (len == 0) return 0;
    M3DXVector3 ap = st.vPos - m_Param.vLineA;
    // His place is projected on the way from A to B, and a negative result means he has passed A.
    // The products need 64 bits, since pitch coordinates above 100000 multiply past 32.
    int64_t along = (int64_t(ap.x) * ab.x + int64_t(ap.z) * ab.z) / len;
    if (along >= 0) return 0;
    // Back onto the line's far side: his projection 200 beyond A.
    int shift = static_cast<int>(-200 - along);
    // The move runs along the line and keeps his sideways offset. At -300 the shift is 100 and at
    // -100 it is -100, so both end at -200, on the side of A away from B.
    st.vPos.x += static_cast<int>(int64_t(ab.x) * shift / len);
    st.vPos.z += static_cast<int>(int64_t(ab.z) * shift / len);
    st.nTargetSpeed = 0;
    st.vVelocity = M3DXVector3();
    SetComplete(true);
    m_pPlayer->SetState(PLAYER_STATE_WAIT, nullptr);
    return 1;
}

void CPlayerState_RunOn::CheckOutOfForbiddenWhenPenalty() {
    _TeamShareStatus* ss = m_pPlayer->m_pShareStatus;
    if (!ss || ss->nMatchState != MATCH_STATE_PENALTY || ss->nPrevPlacementState < PLACEMENT_READY || !m_pFootBall)
        return;
    // A reference, so the clamp moves the player himself: with the ball at positive x, 100000
    // becomes 92160. Positions in z are left alone.
    int& x = m_pStatus->vPos.x;
    if (m_pFootBall->m_vPos.x > 0 && x > kPenaltyX) x = kPenaltyX;
    if (m_pFootBall->m_vPos.x <= 0 && x < -kPenaltyX) x = -kPenaltyX;
}

void CPlayerState_RunOn::LimitPlayerInPlayGround() {
    // A false answer ends the run; he loses his target speed and the state completes.
    if (BallCarrying::HoldInPlayground(m_pStatus->vPos)) return;
    m_pStatus->nTargetSpeed = 0;
    SetComplete(true);
}

void CPlayerState_RunOn::SetComplete(bool complete) {
    // Completion in this state also clears input cache, whichever limit or check ended the run.
    if (complete) m_pPlayer->ClearInputCache(0, 1);
    CPlayerState::SetComplete(complete);
}
