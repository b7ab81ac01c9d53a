/*
 * Brings a moving ball under control with one of many receptions, chosen by the record's behaviour
 * number. Start spreads the way and turn over the key frames; Update looks for the contact, lets
 * Touch take the ball and play it on, turns the player until the contact frame and after it lets
 * RunOn set his speed. At the end tick he takes the record's final direction, and a waiting state
 * may be resumed. Behaviour 33 can be broken off earlier by input, and a keeper holding the ball
 * ends the state at once.
 */
#include "game/ai/states/PlayerState_Trap.h"
#include <cstdlib>
#include "game/ai/AnimationManager.h"
#include "game/ai/Behaviors.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/TeamManager.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/BallCarrying.h"
#include "game/ai/states/PlayerState_RunToWithBall.h"
#include "m3d/M3DXMath.h"
#include "system/MathKV.h"

namespace {

const int kFastBall = 1050;
const int kBreakReach = 1800;  // a stopped ball this near is dribbled on at once

// Keeps the low byte as an unsigned number, so codes above 127, such as 201, match the cases below
// even if they were held as a negative byte.
int Behavior(const _TrapStartParam& p) { return static_cast<uint8_t>(p.nBehavior); }

// How far (d) and how fast (x, 0 for the ball's own start speed) each reception plays the ball on;
// g is a quarter of the ball's speed, 100..400.
void DeflectionOf(int b, int g, int* d, int* x) {
    *x = 0;
    switch (b) {
        case 28: *d = 1000; return;
        case 29:
        case 31: *d = 2400; return;
        case 30: *d = 1800; return;
        case 32: *d = 2400, *x = 200; return;
        case 35:
        case 36:
        case 201:
        case 202:
        case 203: *d = 7200; return;
        case 72:
        case 75:
        case 204: *d = 6000; return;
        case 73:
        case 76:
        case 77:
        case 205: *d = 4800; return;
        case 210:
        case 211: *d = 1000; return;
        // For any other reception a faster ball is also played on faster: g = 250 gives a speed of
        // 125.
        default: *d = 1600, *x = g / 2; return;
    }
}

}  // namespace

void CPlayerState_Trap::Start(void* start) {
    CPlayerState::Start(start);
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    m_nElapsedMs = m_nTicks = 0;
    m_bTouched = m_bFastBall = 0;
    if (!start) {
        SetComplete(true);
        return;
    }
    m_Param = *static_cast<_TrapStartParam*>(start);
    m_Param.vDisplacement.y = 0;
    int b = Behavior(m_Param);
    CAnimationManager::GetPlayerKeyFrameInfo(b, &m_Info);
    int contact = m_Info.nContactFrame, run = m_Info.nRunFrames;
    int turn = m_Param.nTurn * 4096;
    // With no contact frame the whole turn is the step, which avoids a division by zero.
    m_nFacingStep = contact ? turn / contact : turn;
    M3DXVector3 way = m_Param.vDisplacement;
    if (b == 28) {
        // Reception 28 covers only half of its way, and does so up to the contact rather than over
        // the run frames.
        st.vVelocity = BallCarrying::Share(M3DXVector3(way.x / 2, 0, way.z / 2), contact + 1);
        m_nFacingStep = contact + 1 ? turn / (contact + 1) : turn;
    } else {
        st.vVelocity = BallCarrying::Share(way, run + 1);
        if (b == 204) m_nFacingStep = turn;
    }
    // Where the ball is looked for, relative to the direction at the start: in direction 2,
    // reception 201 looks towards (2 - 5) & 15 = 13.
    int shift = b == 201 ? -5 : b == 202 ? 5 : b == 210 || b == 211 ? m_Info.nContactDir : 0;
    m_nContactDir = (st.nDirection + shift) & 15;
    st.nTargetSpeed = CVectorHelper::Distance(st.vVelocity.x, st.vVelocity.z);
    const M3DXVector3& bv = m_pFootBall->m_vVelocity;
    m_bFastBall = CVectorHelper::Distance(bv.x, bv.z) >= kFastBall;
    p->SetBehavior(b);
    // A record with contact at frame 0 is over after one tick.
    m_nEndTick = contact == 0 ? 1 : p->GetActionTicks() - 2;
    p->ClearPowerGuage();
}

bool CPlayerState_Trap::ContactDue() const {
    int b = Behavior(m_Param);
    int at = m_Info.nContactFrame * 50, t = m_pPlayer->GetTickTimeOffset();
    // These two may touch the ball at any time from the second update until 150 ms past the
    // contact, not just around it.
    if (b == 210 || b == 211) return m_nElapsedMs > 0 && m_nElapsedMs < at + 150;
    if (b == 203) return m_nElapsedMs > 100 && m_nElapsedMs < at;
    // Normally only the update nearest the contact counts, within half a frame; the early flag
    // opens the whole time before it and 50 ms after.
    return std::abs(m_nElapsedMs - at) <= t / 2 || (m_Param.bEarlyContact && m_nElapsedMs <= at + 50);
}

int CPlayerState_Trap::ContactReach() const {
    int reach = m_Info.nReach;
    if (Behavior(m_Param) != 203) return reach;
    // Taking the ball in front: the reach grows from 1200 as the foot goes out.
    int span = m_Info.nContactFrame * 50 - 100;
    // Matches the window in ContactDue, which opens after 100 ms. With a reach of 2400 and contact
    // at 350 ms, it is 1200 + 1200 * 100 / 250 = 1680 at 200 ms.
    return span > 0 ? 1200 + (reach - 1200) * (m_nElapsedMs - 100) / span : reach;
}

void CPlayerState_Trap::SendBallReflect(int distance, int speed, int dir) {
    CPlayer* p = m_pPlayer;
    int spread = 100 - p->Ability(3);
    if (spread < 0) spread = 0;
    // The error only lengthens the touch, and a lower ability widens it: ability 80 allows draws
    // up to 20, and a draw of 10 turns 1600 into 1920. Speed gets a draw of its own.
    distance += distance * MathKV::Random(0, spread) / 50;
    speed += speed * MathKV::Random(0, spread) / 50;
    // The ground point; a high control's 800 above it is not a height the kick can take.
    M3DXVector3 to = BallCarrying::Ahead(m_pStatus->vPos, distance, dir < 0 ? m_pStatus->nDirection : dir);
    m_pFootBall->SetBallOutTo(FOOTBALL_REFLECT, to.x, to.z, speed, 0, 0, 0);
}

void CPlayerState_Trap::Touch() {
    CPlayer* p = m_pPlayer;
    CFootBall* ball = m_pFootBall;
    int b = Behavior(m_Param);
    // Set before the check below, so a refusal uses up the one try as well.
    m_bTouched = 1;
    if (!BallCarrying::MayTakeBall(*p)) return;
    // This and the ball's speed are read before GetBall and the kick, which change what they
    // depend on.
    bool received = BallCarrying::IsPassArriving(*p) && (b == 30 || b == 31 || b == 35);
    int g = CVectorHelper::Distance(ball->m_vVelocity.x, ball->m_vVelocity.z) / 4;
    // Keeps g within 100 to 400: a ball at 1000 gives 250, one at 200 is raised from 50 to 100.
    if (g < 100) g = 100;
    if (g > 400) g = 400;
    int d = 0, x = 0, dir = -1;
    DeflectionOf(b, g, &d, &x);
    if (b == 203 && p->IsHumanControlled()) {
        // A human may steer reception 203 by a cached direction close to his own; otherwise dir
        // stays -1 and the ball goes straight on.
        int cached = p->m_pInput->GetDirectionCache();
        if (cached >= 0 && CVectorHelper::DirDiffAbsIn(2, cached, m_pStatus->nDirection)) dir = cached;
    }
    p->GetBall();
    SendBallReflect(d, x, dir);
    if (received) BallCarrying::PlayPassReceived(*p);
    // The receptions that end where they are stop at the touch.
    switch (b) {
        case 28:
        case 30:
        case 31:
        case 32:
        case 34:
        case 201:
        case 202:
        case 204:
        case 210:
        case 211: BallCarrying::Stop(*p); break;
        default:
            if (m_pStatus->nBehavior == BEHAVIOR_DRIBBLE_RUN_FAST_3) BallCarrying::Stop(*p);
            break;
    }
    CDevice* device = p->GetDevice();
    if (b == 34 && device && device->GetAIType() == AI_TYPE_TRAINING && device->m_nTrainingState == 13)
        device->SetTrainingState(14);
}

void CPlayerState_Trap::RunOn() {
    _PlayerStatus& st = *m_pStatus;
    int b = Behavior(m_Param);
    // Receptions not listed keep speed 0 and stand after the contact. Those from 72 on move off
    // along the final direction, although nDirection itself changes only at the end.
    int speed = 0, angle = st.nFacing;
    switch (b) {
        case 2: speed = st.nRunSpeed; break;
        case 3: speed = st.nSprintSpeed; break;
        case 35:
        case 36: speed = st.nJogSpeed; break;
        case 72:
        case 73:
        case 75:
        case 76:
        case 77:
        case 201:
        case 202:
        case 203:
        case 204:
        case 205:
            speed = st.nJogSpeed;
            angle = CVectorHelper::DegreeFromDir(m_Param.nFinalDir & 15);
            break;
        default: break;
    }
    CVectorHelper vh;
    st.nTargetSpeed = speed;
    st.vVelocity = vh.Vec3FromDegreeAndLen(speed, angle);
}

int CPlayerState_Trap::UpdateBreakAction() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CPlayer* owner = p->m_pShareStatus ? p->m_pShareStatus->pBallOwner : nullptr;
    // Another player's ball cannot be acted on; a free one can.
    if (owner && owner != p) return 0;
    if (st.nCommand != PLAYER_COMMAND_TACKLE && BallCarrying::TryActions(*p)) return 1;
    int dir = p->GetInputDirection();
    if (dir >= 0 && dir == st.nDirection && st.nBallDist < kBreakReach) {
        // The state is marked complete before the next one is set. A return of 1 tells Update to
        // stop at once, as this state is no longer in charge.
        SetComplete(true);
        _RunToWithBallStartParam none = {};
        p->SetState(PLAYER_STATE_RUNTOWITHBALL, &none);
        return 1;
    }
    if (dir >= 0 && dir != st.nDirection && BallCarrying::TryTurnWithBall(*p, this, dir, 0)) return 1;
    return p->IsBallOwner() && p->CheckSpecialDribbleInput() ? 1 : 0;
}

void CPlayerState_Trap::Update() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CPlayer* captor = m_pFootBall->GetCapture();
    // Leaves without resuming a state or clearing the input cache, unlike the normal end below.
    if (captor && captor->IsGK()) {
        p->SetBehavior(BEHAVIOR_WAIT);
        BallCarrying::Stop(*p);
        SetComplete(true);
        return;
    }
    int b = Behavior(m_Param);
    if (b == 33 && UpdateBreakAction()) return;
    // Tested before the clock advances, with the contact direction fixed in Start even though the
    // facing turns meanwhile.
    if (!m_bTouched && ContactDue() &&
        p->CheckCanCollideBall(ContactReach(), m_nContactDir, m_Param.nLowHeight, m_Param.nHighHeight, 150,
                               m_nElapsedMs, m_Info.nContactFrame))
        Touch();
    int t = p->GetTickTimeOffset();
    if (m_nElapsedMs < m_Info.nContactFrame * 50) {
        st.nFacing = static_cast<uint16_t>(st.nFacing + m_nFacingStep * t / 50);
        if (m_nTicks >= m_Info.nRunFrames) BallCarrying::Stop(*p);
    } else {
        // Follows Touch in the same update, so once the contact frame is reached its speed
        // replaces the stop made there: 201 stops at the touch and then jogs off.
        RunOn();
    }
    m_nElapsedMs += t;
    m_nTicks = m_nElapsedMs / 50;
    if (m_nTicks < m_nEndTick) return;
    // The facing was turned in rounded steps, so it is set afresh from the final direction.
    st.nDirection = static_cast<int16_t>(m_Param.nFinalDir & 15);
    st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(st.nDirection));
    BallCarrying::Stop(*p);
    SetComplete(true);
    // Zero means there is nothing to resume.
    if (m_Param.nResumeState) p->ResumeState(m_Param.nResumeState);
    p->ClearInputCache(1, 1);
}
