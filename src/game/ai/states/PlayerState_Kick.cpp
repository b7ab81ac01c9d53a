/*
 * Runs the timing and movement of a kick, from the approach through contact to the follow-through.
 * StartKick must come first, because it copies the kick, loads the key frames and resets the clock
 * and flags that the other methods read. Until the contact frame the body glides on the velocity
 * set there while MoveBody only turns it; afterwards MoveBody sets the velocity. The contact tests
 * share the same clock, which AdvanceClock moves on.
 */
#include "game/ai/states/PlayerState_Kick.h"
#include <cstdlib>
#include "game/ai/AnimationManager.h"
#include "game/ai/Behaviors.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/PlayerState_RunToWithBall.h"

void CPlayerState_Kick::StartKick(const _KickStartParam& kick) {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    m_Kick = kick;
    int behavior = kick.nBehavior;
    CAnimationManager::GetPlayerKeyFrameInfo(behavior, &m_Info);
    int contact = m_Info.nContactFrame;
    // The body covers the way to the contact point by the contact frame; a record without one has no
    // frames to spread it over, so it is covered at once.
    const M3DXVector3& way = m_Kick.vDisplacement;
    // Contact at frame 9 gives 10 frames, so a way of 2000 is covered at 200 a frame. The floor of
    // 1 also prevents a division by zero when the contact is -1.
    int frames = contact + 1 > 0 ? contact + 1 : 1;
    st.vVelocity = M3DXVector3(way.x / frames, 0, way.z / frames);
    st.nTargetSpeed = CVectorHelper::Distance(st.vVelocity.x, st.vVelocity.z);
    m_nStartDir = st.nDirection;
    m_nTurnPerTick = TurnPerTick(m_Kick.nTurn, contact);
    // With contact at 0 or earlier MoveBody never sees the time before it, so the whole turn has
    // to be made here; clearing the rate marks it as done.
    if (contact <= 0) {
        st.nFacing = static_cast<uint16_t>(st.nFacing + m_nTurnPerTick);
        m_nTurnPerTick = 0;
    }
    m_nElapsedMs = m_nTicks = 0;
    m_bTouched = m_bTried = m_bKeepBall = 0;
    m_vPushPoint = M3DXVector3();
    m_bFastBall = 0;
    if (m_pFootBall) {
        const M3DXVector3& bv = m_pFootBall->m_vVelocity;
        m_bFastBall = CVectorHelper::Distance(bv.x, bv.z) >= 1050 ? 1 : 0;
    }
    p->SetBehavior(behavior);
    m_nEndTick = p->GetActionTicks() - 2;
}

bool CPlayerState_Kick::IsContactTime(bool headerWindow) {
    if (m_bTouched) return false;
    int contact = m_Info.nContactFrame;
    if (headerWindow) return std::abs(m_nTicks - contact) <= 4;
    if (m_bTried) return false;
    // With 20 ms steps and contact at 250 ms, both 240 and 260 lie within the window of 10.
    // m_bTried lets only the first through, even if the ball is then missed.
    int half = m_pPlayer->GetTickTimeOffset() / 2;
    if (std::abs(m_nElapsedMs - contact * 50) > half) return false;
    m_bTried = 1;
    return true;
}

bool CPlayerState_Kick::CanTouch(int direction) const {
    const _TeamShareStatus* ss = m_pPlayer->m_pShareStatus;
    CPlayer* owner = ss ? ss->pBallOwner : nullptr;
    if (owner && owner != m_pPlayer) return false;
    return m_pPlayer->CheckCanCollideBall(m_Info.nReach, direction & 15, m_Kick.nLowHeight, m_Kick.nHighHeight, 150,
                                          m_nElapsedMs, m_Info.nContactFrame) != 0;
}

void CPlayerState_Kick::MoveBody(int speed, int direction) {
    _PlayerStatus& st = *m_pStatus;
    if (BeforeContactFrame()) {
        // The rate is per 50 ms and is scaled to the step: 1024 with a 20 ms step turns him by
        // 409. The cast wraps the angle round the full circle.
        st.nFacing = static_cast<uint16_t>(st.nFacing + m_nTurnPerTick * m_pPlayer->GetTickTimeOffset() / 50);
        return;
    }
    CVectorHelper vh;
    st.nTargetSpeed = speed;
    st.vVelocity = vh.Vec3FromDirAndLen(speed, direction & 15);
}

void CPlayerState_Kick::AdvanceClock() {
    m_nElapsedMs += m_pPlayer->GetTickTimeOffset();
    m_nTicks = m_nElapsedMs / 50;
}

void CPlayerState_Kick::FinishKick(bool turnToFinal) {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    if (turnToFinal) {
        st.nDirection = static_cast<int16_t>(m_Kick.nFinalDir & 15);
        st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(st.nDirection));
    }
    st.nTargetSpeed = 0;
    st.vVelocity = M3DXVector3();
    SetComplete(true);
    p->CancelGetBallCommandAfterDirect();
    p->ClearPowerGuage();
    // Only the low byte names the state, so 0x107 resumes state 7. It is resumed last, after this
    // state is complete and his speed is cleared.
    int resume = m_Kick.nResumeState & 0xFF;
    if (resume) p->ResumeState(resume);
}

void CPlayerState_Kick::PushBallOn(int length) {
    CPlayer* p = m_pPlayer;
    CVectorHelper vh;
    const M3DXVector3& pos = m_pStatus->vPos;
    // Measured from his own position on the ground, not from the ball. The point is kept because
    // RunAfterPushedBall needs it later.
    M3DXVector3 point = M3DXVector3(pos.x, 0, pos.z) + vh.Vec3FromDirAndLen(length, m_Kick.nFinalDir & 15);
    p->GetBall();
    SendBallToDest(point, 20);
    m_bKeepBall = 1;
    m_vPushPoint = point;
    p->ClearInputCache(1, 1);
}

void CPlayerState_Kick::SendBallToDest(const M3DXVector3& point, int speed) {
    if (m_pFootBall) m_pFootBall->SetBallOutTo(FOOTBALL_REFLECT, point.x, point.z, 0, speed, 0, 0);
}

void CPlayerState_Kick::RecordKicker() {
    _TeamShareStatus* ss = m_pPlayer->m_pShareStatus;
    if (!ss) return;
    // Saved before it is overwritten; two kicks in a row by one player leave him in both slots.
    ss->pPrevKicker = ss->pLastKicker;
    // The builders read the kicker's passing and shooting from the last kicker as they build.
    ss->pLastKicker = m_pPlayer;
    ss->pLastBallOwner = m_pPlayer;
}

void CPlayerState_Kick::RunAfterPushedBall() {
    _RunToWithBallStartParam run = {0, m_vPushPoint, 1, 0, 0, M3DXVector3(), nullptr};
    m_pPlayer->SetState(PLAYER_STATE_RUNTOWITHBALL, &run);
}

// Has to be applied before StartKick copies the record. The mask wraps below zero: direction 1
// with the left fake gives -1, which becomes 15. A turn of 0 keeps his facing during the fake.
void CPlayerState_Kick::AimFake(_KickStartParam* kick, int direction) {
    int side = kick->nBehavior == BEHAVIOR_FAKE_SHOOT_LEFT ? -2 : 2;
    kick->nFinalDir = (direction + side) & 15;
    kick->nTurn = 0;
}
