/*
 * Carries a player along behind a ball that is rolling ahead of him. The start may push the ball
 * on, then picks a speed from how far away it will stop. Each update first checks that he still
 * owns the ball, then looks for a next action, and only when none is taken steers him toward the
 * ball. Target speed is shared between these steps, so a change of pace has to come before the
 * steering that reads it.
 */
#include "game/ai/states/PlayerState_Inertia.h"
#include "game/ai/Behaviors.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/BallCarrying.h"
#include "game/ai/states/PlayerState_RunToWithBall.h"

namespace {
const int kPushFar = 8500, kPushNear = 5500;
const int kHighBall = 2000;
const int kNearDest = 10000;  // the ball stops this near: he slows down
const int kSlowDown = 2400;   // a ball this near ends the run
const int kDribbleReach = 1799;
const int kSpecialDash = 0x4005;
const int kBehind = 800;  // he keeps this far behind the ball
}  // namespace

void CPlayerState_Inertia::SendBallDribble(int dir) {
    _PlayerStatus& st = *m_pStatus;
    M3DXVector3 to = BallCarrying::Ahead(st.vPos, st.nTargetSpeed > st.nRunSpeed ? kPushFar : kPushNear, dir);
    m_pFootBall->SetBallOutTo(FOOTBALL_REFLECT, to.x, to.z, 0, 0, 0, 0);
}

void CPlayerState_Inertia::Start(void* start) {
    CPlayerState::Start(start);
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    m_bStop = 0;
    m_nElapsedMs = m_nTicks = 0;
    // Without the ball nothing is set up here; the first update sends him to the waiting state.
    if (!p->IsBallOwner()) return;
    p->ClearInputCache(1, 1);
    bool kick = p->IsHumanControlled() && p->m_pInput->GetPowerGuageAction() != 0;
    int b = st.nBehavior, dir = st.nDirection;
    // Behaviours 201 and 202 look for the ball five sixteenths to either side of his direction:
    // with direction 2, 201 tests 13 and 202 tests 7.
    int side = b == 201 ? (dir - 5) & 15 : b == 202 ? (dir + 5) & 15 : dir;
    bool reach = (b == 203 && p->CheckCanCollideBall(2500, dir, 0, kHighBall, 0, -1, -1)) ||
                 p->CheckCanCollideBall(800, side, 0, kHighBall, 0, -1, -1);
    if (!kick && reach) SendBallDribble(dir);
    M3DXVector3 dest;
    // Asked after the push, so that the distance is that of the ball's new way.
    m_pFootBall->GetBallCurrentDest(&dest, nullptr);
    if (CVectorHelper::Distance(dest.x - st.vPos.x, dest.z - st.vPos.z) < kNearDest) {
        // Compared before the next line overwrites the target speed, or the choice of behaviour
        // would rest on the new pace.
        int above = st.nTargetSpeed > st.nRunSpeed;
        st.nTargetSpeed = (st.nJogSpeed + st.nRunSpeed) / 2;
        p->SetBehavior(above ? BEHAVIOR_DECSPEED : BEHAVIOR_SLOWDOWN);
    } else {
        st.nTargetSpeed = BallCarrying::SprintSpeed(*p);
        p->SetBehavior(BEHAVIOR_RUN_FAST_2);
    }
    CVectorHelper vh;
    st.vVelocity = vh.Vec3FromDirAndLen(st.nTargetSpeed, dir);
}

// True means that something else has taken over and the update must stop; false keeps him running.
// The order is the priority: actions, skill moves, trapping when no direction is held, dribbling
// on, then turning.
bool CPlayerState_Inertia::ChooseNext() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    if (BallCarrying::TryActions(*p)) return true;
    if (p->CheckSpecialDribbleInput()) return true;
    int dir = p->GetInputDirection();
    _PlayerGetBallParam answer;
    if (dir < 0) {
        int option = m_bStop ? 2 : 1;
        if (!p->GetPlayerGetBallAction(GETBALL_IN_PLACE, st.nDirection, &option, &answer)) return false;
        SetComplete(true);
        p->StartTrap(answer, st.nDirection);
        return true;
    }
    // A skill move on its way keeps the run going.
    int pending = p->IsHumanControlled() ? p->m_pInput->GetSpecialDribbleAction() : 0;
    if (pending && pending != kSpecialDash) return false;
    // Dribbling on needs the same direction and a ball within 1799; a ball farther off falls
    // through to the turn, and failing that to a plain run.
    if (dir == st.nDirection && st.nBallDist <= kDribbleReach) {
        SetComplete(true);
        _RunToWithBallStartParam none = {};
        p->SetState(PLAYER_STATE_RUNTOWITHBALL, &none);
        return true;
    }
    if (BallCarrying::TryTurnWithBall(*p, this, dir, 0)) return true;
    st.nTargetSpeed = st.nRunSpeed;
    p->SetBehavior(BEHAVIOR_RUN);
    return false;
}

// The velocity is aimed at the ball afresh in each update. Within 800 he is set exactly 800 behind
// it and stopped, so he does not run past it; his height stays as it was.
void CPlayerState_Inertia::FollowBall() {
    _PlayerStatus& st = *m_pStatus;
    const M3DXVector3& at = m_pFootBall->m_vPos;
    CVectorHelper vh;
    if (st.nBallDist <= kBehind) {
        // At the ball: he stands behind it.
        M3DXVector3 back = vh.Vec3FromDirAndLen(kBehind, st.nDirection);
        st.vPos = M3DXVector3(at.x - back.x, st.vPos.y, at.z - back.z);
        st.vVelocity = M3DXVector3();
        return;
    }
    st.vVelocity = vh.Vec3FromCoordinateAndLen(st.nTargetSpeed, at.x - st.vPos.x, at.z - st.vPos.z);
}

void CPlayerState_Inertia::Update() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    if (p->IsHumanControlled() && p->m_pInput->IsKeyHold(CInput::KEY_STOP)) m_bStop = 1;
    if (!p->IsBallOwner()) {
        SetComplete(true);
        p->SetState(PLAYER_STATE_WAIT, nullptr);
        return;
    }
    if (ChooseNext()) return;
    int b = st.nBehavior;
    if ((b == 4 || b == 5) && st.nBallDist < kSlowDown) {
        st.nTargetSpeed = (st.nRunSpeed + st.nJogSpeed) / 2;
        p->SetBehavior(BEHAVIOR_SLOWDOWN);
    } else if (b == 17 && m_pAnim->nLoopCount != 0) {
        p->SetBehavior(BEHAVIOR_SLOWDOWN);
    }
    FollowBall();
    m_nElapsedMs += p->GetTickTimeOffset();
    // Derived from the total time, so remainders are not lost: three updates of 20 ms make 60 ms
    // and one tick.
    m_nTicks = m_nElapsedMs / 50;
}
