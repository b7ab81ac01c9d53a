/*
 * Slides the player along a course fixed at the start and looks on the way for the ball and for
 * the opponent who owned it then. Each update moves him, turns him until the contact frame, tries
 * the ball and then the body, and advances the clock last. Winning the ball and hitting the man
 * are marked separately, so each happens at most once a slide and the knock-down can tell whether
 * the ball was won first.
 */
#include "game/ai/states/PlayerState_SlideTackle.h"
#include <cstdlib>
#include "game/ai/AnimationManager.h"
#include "game/ai/FootBall.h"
#include "game/ai/Player.h"
#include "game/ai/TeamManager.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/BallCarrying.h"
#include "system/MathKV.h"

namespace {
const int kVoiceHesWellIn = 70, kVoiceNiceTackle = 84, kVoiceUntouchable = 113;
const int kEffectSlide = 7;
const int kAhead = 8;           // samples: where the ball will be when the slide arrives
const int kSlideSpeed = 600;    // a sample
const int kSlideCone = 0x2000;  // the ball within 45 degrees of the facing is slid at
const int kSlideHigh = 2000;
const int kReachBall = 19200;
const int kKnockAway = 10800;
const int kBodyRadius = 2400;
const int kNearBall = 10000;
const int kSlideLeft = 148, kSlideRight = 149;
}  // namespace

bool CPlayerState_SlideTackle::IsBallHoldByGK() const {
    CPlayer* captor = m_pFootBall ? m_pFootBall->GetCapture() : nullptr;
    return captor && captor->IsGK();
}

// The sign of the lean, -1 left, 1 right, 0 straight. It shifts the reach by one direction step
// and the final lie by a quarter turn.
int CPlayerState_SlideTackle::SideStep() const {
    return m_Param.nBehavior == kSlideLeft ? -1 : m_Param.nBehavior == kSlideRight ? 1 : 0;
}

void CPlayerState_SlideTackle::Start(void* start) {
    CPlayerState::Start(start);
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    m_nElapsedMs = m_nTicks = 0;
    m_bTouched = m_bHit = 0;
    M3DXVector3 b;
    // The ball's coming position sets the course, so a ball must be set before the state starts.
    m_pFootBall->GetFutureFramePos(kAhead, &b);
    M3DXVector3 way = b - st.vPos;
    if (start) {
        m_Param = *static_cast<_TackleStartParam*>(start);
    } else {
        // Without a record the animation follows the ball's side: 147 when it lies in his own
        // direction, otherwise the left or right slide.
        int d = CVectorHelper::DirDiff(st.nDirection, CVectorHelper::DirFromCoordinate(way.x, way.z));
        m_Param = _TackleStartParam();
        m_Param.nBehavior = static_cast<uint8_t>(d == 0 ? 147 : d < 0 ? kSlideLeft : kSlideRight);
        m_Param.nBallDir = st.nDirection;
        m_Param.nLowHeight = 0;
        m_Param.nHighHeight = kSlideHigh;
    }
    CAnimationManager::GetPlayerKeyFrameInfo(m_Param.nBehavior, &m_Info);
    CVectorHelper vh;
    int toBall = CVectorHelper::DegreeFromCoordinate(way.x, way.z);
    // A ball 30 degrees off his facing is slid at exactly; at 60 degrees he slides the way he
    // faces.
    bool atBall = CVectorHelper::DegreeDiffAbsIn(kSlideCone, toBall, st.nFacing);
    st.vVelocity = vh.Vec3FromDegreeAndLen(kSlideSpeed, atBall ? toBall : st.nFacing);
    st.nTargetSpeed = kSlideSpeed;
    m_nFacingStep = TackleShared::TurnPerTick(m_Param.nTurn, m_Info.nContactFrame);
    p->SetBehavior(m_Param.nBehavior);
    m_nEndTick = p->GetActionTicks() - 2;
    // The victim is chosen once, here. If no opponent owns the ball now, this slide hits no body.
    m_pTarget = p->GetOpponentOwner();
    if (CTeamManager* tm = p->m_pShareStatus->pTeamManager) {
        tm->PlayEffect(kEffectSlide);
        if (!p->IsInForbiddenZone(1) && MathKV::Random(0, 100) < 15) tm->PlayStream(kVoiceHesWellIn);
    }
    p->IncreaseFatigue(1);
}

int CPlayerState_SlideTackle::Reach() const {
    int contact = m_Info.nContactFrame;
    // The leg stretches evenly up to the contact frame: a reach of 6000 with contact at 4 gives
    // 1500 at tick 1. A contact of 0 takes the full reach and avoids a division by zero.
    if (contact <= 0 || m_nTicks >= contact) return m_Info.nReach;
    return m_Info.nReach * m_nTicks / contact;
}

int CPlayerState_SlideTackle::CheckCanCollideBall(int reach, int direction, int lowest, int highest) const {
    const CFootBall* ball = m_pFootBall;
    const _PlayerStatus& st = *m_pStatus;
    const M3DXVector3& at = ball->m_vPos;
    // A ball in someone's hands cannot be won by sliding.
    if (ball->GetCapture() || CVectorHelper::Distance(at.x - st.vPos.x, at.z - st.vPos.z) > kReachBall) return 0;
    if (at.y < lowest - 512 || at.y > highest + 512) return 0;
    CVectorHelper vh;
    M3DXVector3 point = st.vPos + vh.Vec3FromDirAndLen(reach, (direction + SideStep()) & 15);
    // A good slider sweeps a wider strip.
    int r = 4 * m_pPlayer->Ability(5) + 2100;
    // A square around the foot, not a circle: ability 80 gives 320 + 2100 = 2420 along either
    // axis.
    return std::abs(at.x - point.x) <= r && std::abs(at.z - point.z) <= r ? 1 : 0;
}

void CPlayerState_SlideTackle::SendBallReflect(int distance, int direction) {
    M3DXVector3 to = BallCarrying::Ahead(m_pStatus->vPos, distance, direction);
    m_pFootBall->SetBallOutTo(FOOTBALL_REFLECT, to.x, to.z, 0, 0, 0, 0);
}

void CPlayerState_SlideTackle::TouchBall() {
    CPlayer* p = m_pPlayer;
    m_bTouched = 1;
    if (m_pTarget) TackleShared::KnockDown(*m_pTarget, *p, 0, 1, 0, false);
    TackleShared::PlayStream(*p, kVoiceNiceTackle + MathKV::Random(0, 1));
    const M3DXVector3& at = m_pFootBall->m_vPos;
    int dir = CVectorHelper::DirFromCoordinate(at.x - m_pStatus->vPos.x, at.z - m_pStatus->vPos.z);
    TackleShared::WinBall(*p);
    // The distance is measured from the slider, not from the ball, so it comes to rest ahead of
    // him on the side where he met it.
    SendBallReflect(kKnockAway, dir);
}

void CPlayerState_SlideTackle::HitBody() {
    CPlayer* p = m_pPlayer;
    // The caller must have checked m_pTarget, as Update does.
    const M3DXVector3& victim = m_pTarget->m_Status.vPos;
    if (!p->CheckCanCollidePoint(victim, kBodyRadius, Reach(), m_pStatus->nDirection, m_Param.nLowHeight,
                                 m_Param.nHighHeight))
        return;
    m_bHit = 1;
    // The owner gives up the ball before he is knocked down.
    if (m_pTarget->IsBallOwner()) m_pTarget->LoseBall();
    const M3DXVector3& me = m_pStatus->vPos;
    int fromVictim = CVectorHelper::DirFromCoordinate(me.x - victim.x, me.z - victim.z);
    TackleShared::KnockDown(*m_pTarget, *p, 1, m_bTouched, fromVictim, true);
}

void CPlayerState_SlideTackle::End() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    // Spoken when he missed both ball and man although the ball was close, and not in the zone
    // tested here.
    if (!m_bTouched && !m_bHit && st.nBallDist < kNearBall && !p->IsInForbiddenZone(1))
        TackleShared::PlayStream(*p, kVoiceUntouchable + MathKV::Random(0, 1));
    // He ends lying across his way, a quarter turned to the side he leant.
    int dir = (m_Param.nBallDir + 4 * SideStep()) & 15;
    // Ball direction 0 with a left slide gives -4 & 15 = 12; the mask keeps the result within 0 to
    // 15.
    st.nDirection = static_cast<int16_t>(dir);
    st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(dir));
    p->m_Anim.FacingOverride = {1, m_pAnim->nAction, st.nFacing};
    BallCarrying::Stop(*p);
    SetComplete(true);
}

void CPlayerState_SlideTackle::Update() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    int t = BallCarrying::Step(*p);
    int contactMs = m_Info.nContactFrame * 50;
    if (m_nElapsedMs < contactMs) {
        // The turn is set per 50 ms sample and scaled by the time passed: a 25 ms step turns half
        // as far.
        st.nFacing = static_cast<uint16_t>(st.nFacing + m_nFacingStep * t / 50);
        st.nDirection = static_cast<int16_t>(CVectorHelper::DirFromDegree(st.nFacing));
    }
    // Tested before the body, so that a ball won in the same update already counts as touched when
    // HitBody runs.
    if (!m_bTouched && m_nTicks > 0 && m_nTicks <= m_Info.nWindowEnd && p->CanSlideTackle() &&
        CheckCanCollideBall(Reach(), st.nDirection, m_Param.nLowHeight, m_Param.nHighHeight))
        TouchBall();
    if (!m_bHit && m_pTarget && !IsBallHoldByGK()) HitBody();
    // True for the update nearest the contact: with contact at 300 ms and steps of 50, that is 300
    // alone. Keys pressed before it are dropped there.
    if (std::abs(m_nElapsedMs - contactMs) <= t / 2) {
        p->ClearPowerGuage();
        p->ClearInputCache(1, 1);
    }
    // Once the window has closed he lies still until the end tick.
    if (m_nTicks > m_Info.nWindowEnd) BallCarrying::Stop(*p);
    // A slide near the line would carry him on through the boards: he stops at the playground's edge.
    if (!BallCarrying::HoldInPlayground(st.vPos)) BallCarrying::Stop(*p);
    if (m_nTicks >= m_nEndTick) {
        End();
        return;
    }
    m_nElapsedMs += t;
    m_nTicks = m_nElapsedMs / 50;
}
