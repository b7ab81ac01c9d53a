/*
 * Keeps a player standing. Start stops him, turns his facing to his direction and works out how
 * long the shielding pose lasts. Each Update then tries in turn to win the ball, to begin a
 * special dribble and to let the ball bounce off him, and the first two end the frame when they
 * succeed. CheckNeedCover comes last and switches between the waiting and shielding behaviours,
 * with m_nCoverCount measuring the pose.
 */
#include "game/ai/states/PlayerState_Wait.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/Behaviors.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"

namespace {
const int kCoverBehavior = 6;  // Struggle_Cover
const int kCoverReach = 5000;
}  // namespace

void CPlayerState_Wait::Start(void* start) {
    CPlayerState::Start(start);
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    if (p->IsBallOwner()) p->ClearInputCache(1, 1);
    st.nTargetSpeed = 0;
    st.vVelocity = M3DXVector3();
    st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(st.nDirection));
    SetComplete(true);
    int ms = p->MatchState();
    int placement = p->m_pShareStatus ? p->m_pShareStatus->nPlacementState : 0;
    bool kickOff = ms == MATCH_STATE_KICKOFF_GOAL || ms == MATCH_STATE_KICKOFF;
    p->SetBehavior(kickOff && placement >= PLACEMENT_PREPARE && p->IsBallOwner() ? BEHAVIOR_STAND_FK : BEHAVIOR_WAIT);
    const _AnimationSetInfo* cover =
        m_pAnimationManager
            ? m_pAnimationManager->GetAnimationSetInfo(CAnimationManager::GetPlayerActionFromBehavior(kCoverBehavior))
            : nullptr;
    // Two ticks short of the whole pose; without an animation set this is -2, so the first count
    // already reaches it.
    m_nCoverLimit = (cover ? cover->nTickCount : 0) - 2;
    m_nCoverCount = 0;
    m_nInputDir = -1;
}

void CPlayerState_Wait::Update() {
    CPlayer* p = m_pPlayer;
    CPlayer* owner = p->m_pShareStatus ? p->m_pShareStatus->pBallOwner : nullptr;
    // A keeper in his own area does not tackle from a stand.
    bool tackle = !(owner && owner->m_pMyTeam != p->m_pMyTeam && p->IsGK() && p->IsInForbiddenZone(1));
    // At a set piece, without a direction to go, he takes only a free ball: the kick-off taker owns
    // his ball and waits beside it for his pass.
    bool inPlace = !owner || p->MatchState() == MATCH_STATE_PLAY;
    if (p->CheckWinBall(this, GETBALL_IN_PLACE, true, tackle, inPlace)) return;
    if (p->IsBallOwner() && p->CheckSpecialDribbleInput()) return;
    if (!(owner && owner != p && owner->m_pMyTeam == p->m_pMyTeam) && m_pFootBall) {
        // The reach is the ball's ground movement since its last position, capped at 1000, so a
        // fast ball is met further out than a slow one.
        M3DXVector3 moved = m_pFootBall->m_vPos - m_pFootBall->m_vPrevPos;
        int reach = CVectorHelper::Distance(moved.x, moved.z);
        if (reach > 1000) reach = 1000;
        p->CheckAndReflectBall(reach, -1);
    }
    CheckNeedCover();
}

void CPlayerState_Wait::CheckNeedCover() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    bool shield = p->IsBallOwner() && st.bContact && st.nBallDist < kCoverReach;
    if (shield && st.nBehavior != kCoverBehavior) {
        p->SetBehavior(kCoverBehavior);
        m_nCoverCount = 0;
        return;
    }
    if (st.nBehavior != kCoverBehavior) return;
    // Once begun, the pose runs to its limit even if the challenge ends sooner.
    if (++m_nCoverCount < m_nCoverLimit) return;
    if (!st.bContact || st.nBallDist >= kCoverReach) {
        p->SetBehavior(BEHAVIOR_WAIT);
        return;
    }
    // Still challenged: the middle of the pose repeats.
    m_nCoverCount = m_nCoverLimit;
    // With the count held at the limit, contact and distance are tested again on the very next
    // frame.
    p->SetBehavior(kCoverBehavior);
    m_pAnim->nClock = static_cast<uint16_t>(((p->GetTickTimeOffset() << 9) / 33) * 13);
}
