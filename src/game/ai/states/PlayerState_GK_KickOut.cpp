/*
 * Carries out one release of the ball by the keeper. Start copies the request, picks an animation
 * and a speed, and spreads the turn toward the target over the frames before the contact. Update
 * advances a millisecond clock, holds him within his limits, turns him, and calls Release when the
 * clock is at the contact and he owns the ball. After the last tick he goes to the guard state; a
 * null request completes at once.
 */
#include "game/ai/states/PlayerState_GK_KickOut.h"
#include <algorithm>
#include <cstdlib>
#include "game/ai/AnimationManager.h"
#include "game/ai/Behaviors.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"

namespace {
const int kAreaZ = 0xC500;
const int kAreaDepth = 92160;
}  // namespace

void CPlayerState_GK_KickOut::Start(void* start) {
    CPlayerState::Start(start);
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    m_nElapsedMs = m_nTicks = 0;
    if (!start) {
        SetComplete(true);
        return;
    }
    // Copied by value, because KickOutBall passes the address of a local record.
    m_Param = *static_cast<_GKKickOutStartParam*>(start);
    if (p->m_pShareStatus) p->m_pShareStatus->pLastBallOwner = p;
    int dir = st.nDirection;
    if (CPlayer* r = m_Param.pReceiver) {
        M3DXVector3 d = r->m_Status.vPos - st.vPos;
        dir = CVectorHelper::DirFromCoordinate(d.x, d.z);
    }
    int b = BEHAVIOR_GK_KICK_OUT;
    int speed = st.nJogSpeed;
    if (m_Param.nKind != GK_KICKOUT_PUNT) {
        bool minus = CVectorHelper::DirDiff(st.nDirection, dir) < 0;
        bool longThrow = m_Param.nKind == GK_KICKOUT_LONG_THROW;
        // A negative direction difference picks 170 or 172. With no receiver dir stays his own
        // direction, the difference is 0, and 169 or 171 plays.
        b = longThrow ? (minus ? 170 : 169) : (minus ? 172 : 171);
        speed = st.nWalkSpeed;
    }
    CVectorHelper vh;
    st.nTargetSpeed = st.nSpeed = speed;
    st.vVelocity = vh.Vec3FromDirAndLen(speed, st.nDirection);
    CAnimationManager::GetPlayerKeyFrameInfo(b, &m_Info);
    p->SetBehavior(b);
    m_nEndTick = p->GetActionTicks() - 1;
    m_nContactFrame = m_Info.nContactFrame;
    M3DXVector3 way = m_Param.vTarget - st.vPos;
    m_nAngle = CVectorHelper::DegreeFromCoordinate(way.x, way.z);
    int turn = CVectorHelper::DegreeDiff(st.nFacing, m_nAngle);
    // The division truncates: a turn of 1000 over 12 frames gives 83 per update, 996 in all with
    // updates of 50 ms. A contact frame of 0 divides by 1.
    m_nTurnRate = turn / (m_nContactFrame != 0 ? m_nContactFrame : 1);
}

void CPlayerState_GK_KickOut::Release() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CFootBall* ball = m_pFootBall;
    _TeamShareStatus* ss = p->m_pShareStatus;
    M3DXVector3 target = m_Param.vTarget;
    if (m_Param.nKind == GK_KICKOUT_SHORT_THROW) {
        CPlayer* receiver = m_Param.pReceiver;
        // Runs before the ball leaves, so the kick and SetBallReceiver below both use the new
        // choice.
        p->SelectPassPoint(st.nDirection, 0, 100, &target, &receiver);
        m_Param.pReceiver = receiver;
    }
    if (ss) {
        ss->pPrevKicker = ss->pLastKicker;
        ss->pLastKicker = p;
    }
    if (m_Param.nKind == GK_KICKOUT_PUNT)
        ball->SetBallOutTo(FOOTBALL_LONGPASS, target.x, target.z, 0, 0, 0, 1);
    else
        ball->SetBallOutTo(FOOTBALL_PASS, target.x, target.z, 0, 0, 0, 0);
    p->LoseBall();
    st.vVelocity = M3DXVector3();
    st.nTargetSpeed = st.nSpeed = 0;
    if (CPlayer* r = m_Param.pReceiver) {
        r->SetBallReceiver();
        // He ends up facing opposite to the receiver's direction on the 16-step compass: 3 gives
        // 11, 12 gives 4.
        st.nDirection = static_cast<int16_t>((r->m_Status.nDirection + 8) & 15);
    }
}

void CPlayerState_GK_KickOut::Update() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    if (!p->m_pMyTeam) return;
    const int t = p->GetTickTimeOffset();
    st.vPos.z = std::min(std::max(st.vPos.z, -kAreaZ + 1), kAreaZ - 1);
    M3DXVector3 k = p->ToKeeperFrame(st.vPos);
    if (k.x < kAreaDepth) st.vPos = p->ToKeeperFrame(M3DXVector3(kAreaDepth, st.vPos.y, st.vPos.z));
    const int at = m_nContactFrame * 50;
    // Half an update either side of the contact counts: with t = 40 and contact frame 13, 640 ms
    // is within 20 of 650.
    if (std::abs(m_nElapsedMs - at) <= t / 2 && p->IsBallOwner()) {
        Release();
    } else if (m_nElapsedMs < at) {
        st.nFacing = static_cast<uint16_t>(st.nFacing + m_nTurnRate);
        st.nDirection = static_cast<int16_t>(CVectorHelper::DirFromDegree(st.nFacing));
    }
    m_nElapsedMs += t;
    m_nTicks = m_nElapsedMs / 50;
    if (m_nTicks < m_nEndTick) return;
    SetComplete(true);
    p->SetState(PLAYER_STATE_GK_GUARDMOVE, nullptr);
}
