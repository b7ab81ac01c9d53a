/*
 * Carries a throw-in from placing the thrower on the touchline to the ball leaving his hands.
 * Start sets his spot and facing, captures the ball and opens the aiming phase; Update then runs
 * one of two phases, chosen by m_bAiming. While a user aims, each update picks the receiver anew
 * and turns the thrower by the keys. StartAction switches to the throw and restarts both clocks,
 * and SendBallOut lets the ball go part way through it.
 */
#include "game/ai/states/PlayerState_ThrowIn.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/KVCamera.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/FootBall.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"

namespace {
// The step is added per update while a key is held: at 4096 angle units to a sixteenth, eight
// updates turn him one direction. Both keys together cancel out.
const int kKeyTurnLeft = 0x10, kKeyTurnRight = 0x40, kTurnStep = 512;

// Gives 0 when the manager or the animation is missing; Start's subtraction then makes the length
// -2, so a wait on it is over at once.
int TickCount(CAnimationManager* anim, int behavior) {
    const _AnimationSetInfo* info =
        anim ? anim->GetAnimationSetInfo(CAnimationManager::GetPlayerActionFromBehavior(behavior)) : nullptr;
    return info ? info->nTickCount : 0;
}
}  // namespace

void CPlayerState_ThrowIn::Start(void* start) {
    CPlayerState::Start(start);
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    const _ThrowInParam param = start ? *static_cast<_ThrowInParam*>(start) : _ThrowInParam{-1, st.vPos};
    m_pReceiver = param.nReceiver >= 0 && p->m_pMyTeam ? p->m_pMyTeam->GetPlayer(param.nReceiver) : nullptr;
    // A z of exactly 0 counts as the -z side.
    m_nSide = param.vPos.z < 1 ? 1 : 0;
    int x = param.vPos.x;
    x = x < -MAX_X ? -MAX_X : (x > MAX_X ? MAX_X : x);
    st.vPos = M3DXVector3(x, 0, m_nSide ? -TOUCHLINE_Z : TOUCHLINE_Z);

    int dir = m_nSide ? 8 : 0;
    if (m_pReceiver) {
        const M3DXVector3 d = m_pReceiver->m_Status.vPos - st.vPos;
        dir = CVectorHelper::DirFromCoordinate(d.x, d.z);
    }
    // Directions that would throw off the pitch are pulled to the nearer end of the allowed arc: 4
    // to 12 on the -z side, 12 through 0 to 4 on the other. There 7 becomes 4 and 10 becomes 12.
    if (m_nSide) {
        dir = dir < 4 ? 4 : (dir > 12 ? 12 : dir);
    } else if (dir >= 5 && dir <= 8) {
        dir = 4;
    } else if (dir >= 9 && dir <= 11) {
        dir = 12;
    }
    st.nDirection = static_cast<int16_t>(dir);
    st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(dir));
    st.vVelocity = M3DXVector3();
    st.nTargetSpeed = st.nSpeed = 0;

    const CPlayer::SET_PIECE_AIMER aimer = p->GetSetPieceAimer();
    m_bHuman = aimer != CPlayer::AIMER_NONE;
    m_bFramed = aimer == CPlayer::AIMER_HERE;  // the peer's own device frames his throw
    _TeamShareStatus* ss = p->m_pShareStatus;
    if (m_bFramed && ss && ss->pCamera) ss->pCamera->SetThrowInMode(p);

    m_nThrowTicks = TickCount(m_pAnimationManager, THROW_BEHAVIOR) - 2;
    m_nReadyTicks = TickCount(m_pAnimationManager, READY_BEHAVIOR) - 2;
    m_bAiming = 1;
    m_bThrown = 0;
    m_nMs = m_nTicks = 0;
    p->SetBehavior(READY_BEHAVIOR);
    p->GetBall();
    if (m_pFootBall) m_pFootBall->SetCapture(p);
}

void CPlayerState_ThrowIn::Update() {
    CPlayer* p = m_pPlayer;
    _TeamShareStatus* ss = p->m_pShareStatus;
    // Returning before the counters advance freezes both clocks while the announcement lasts.
    if (ss && ss->nSubstitutionAnnounce) return;
    const int dt = p->GetTickTimeOffset();
    if (m_bAiming) {
        // After a substitution a user has only ticks 591 to 599 to throw by himself; from 600 on
        // the branch below throws for him.
        const bool ready = !(ss && ss->nSubstitutionMade) || m_nTicks > SUBSTITUTION_HOLD;
        if (m_bHuman && m_nTicks < HUMAN_AIM_TICKS) {
            // Runs before the keys are read, so the receiver matches the direction left by the
            // previous update.
            LocateReceiver();
            _PlayerStatus& st = *m_pStatus;
            int facing = st.nFacing;
            if (p->m_pInput->IsKeyHold(kKeyTurnLeft)) facing -= kTurnStep;
            if (p->m_pInput->IsKeyHold(kKeyTurnRight)) facing += kTurnStep;
            st.nFacing = static_cast<uint16_t>(BoundaryAngle(facing & CVectorHelper::ANGLE_MASK));
            st.nDirection = static_cast<int16_t>(CVectorHelper::DirFromDegree(st.nFacing));
            if (CMultiPlayerManager3::GetMultiPlayerManager3()) HoldForTheUser();
            const int action = p->m_pInput->GetPowerGuageAction();
            if (ready && (action == 1 || action == 2 || action == 0x8002)) StartAction();
        } else if (ready && m_nTicks >= m_nReadyTicks) {
            StartAction();
        }
    } else {
        // Half a frame is added so that the release falls on the update nearest 650 ms: with 40 ms
        // frames it comes at 640, not 680.
        if (!m_bThrown && m_nMs + dt / 2 >= RELEASE_MS) SendBallOut();
        // A throw shorter than the release still lets the ball go first.
        if (m_bThrown && m_nTicks >= m_nThrowTicks) SetComplete(true);
    }
    m_nMs += dt;
    ++m_nTicks;
}

void CPlayerState_ThrowIn::HoldForTheUser() {
    // Between two devices nothing else may take the ball or the keys from the thrower while he aims:
    // his side keeps the attack, and a peer's keys stay his.
    CPlayer* p = m_pPlayer;
    if (p->m_pMyTeam) p->m_pMyTeam->m_nAttackFlag = 1;
    if (p->m_pOpTeam) p->m_pOpTeam->m_nAttackFlag = -1;
    if (p->m_pInput->GetInputType()) p->m_nControl = PLAYER_CONTROL_REMOTE;
}

// Replaces the start record's receiver, which for a user therefore settles just the opening
// facing. The point found is dropped, since SendBallOut reads the receiver's position itself.
void CPlayerState_ThrowIn::LocateReceiver() {
    M3DXVector3 target;
    CPlayer* receiver = nullptr;
    m_pPlayer->SelectPassPoint(m_pStatus->nDirection, SELECTPASSPOINT_SHORTPASS, 100, &target, &receiver);
    m_pReceiver = receiver;
    if (m_pPlayer->m_pShareStatus) m_pPlayer->m_pShareStatus->pPotentialReceiver = receiver;
}

// The +z arc wraps through 0, so the forbidden facings lie in the middle and 0x8000 decides the
// nearer end: 30000 becomes 12385, 40000 becomes 53152.
int CPlayerState_ThrowIn::BoundaryAngle(int facing) const {
    if (m_nSide) return facing < 20384 ? 20384 : (facing > 45152 ? 45152 : facing);
    if (facing > 12385 && facing < 53152) return facing < 0x8000 ? 12385 : 53152;
    return facing;
}

void CPlayerState_ThrowIn::StartAction() {
    CPlayer* p = m_pPlayer;
    _TeamShareStatus* ss = p->m_pShareStatus;
    if (ss && ss->pTeamManager) ss->pTeamManager->SetPlacementState(PLACEMENT_DONE);
    // The clocks now measure the throw; Update still advances them after this call, so the first
    // throwing update sees one tick.
    m_bAiming = 0;
    m_nMs = 0;
    m_nTicks = 0;
    p->SetBehavior(THROW_BEHAVIOR);
    if (m_bHuman) {
        // Undoes the camera mode Start set, under the same flag.
        if (m_bFramed && ss && ss->pCamera) ss->pCamera->PopCameraMode();
        if (m_pReceiver) {
            const M3DXVector3 d = m_pReceiver->m_Status.vPos - m_pStatus->vPos;
            m_pStatus->nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromCoordinate(d.x, d.z));
            m_pStatus->nDirection = static_cast<int16_t>(CVectorHelper::DirFromDegree(m_pStatus->nFacing));
        }
    }
}

void CPlayerState_ThrowIn::SendBallOut() {
    CPlayer* p = m_pPlayer;
    _TeamShareStatus* ss = p->m_pShareStatus;
    // Set first so that Update sends the ball once per throw.
    m_bThrown = 1;
    M3DXVector3 target;
    if (m_pReceiver) {
        // Read at the release, so the throw follows a receiver who moved during the animation.
        target = m_pReceiver->m_Status.vPos;
    } else {
        CPlayer* none = nullptr;
        p->SelectPassPoint(m_pStatus->nDirection, SELECTPASSPOINT_SHORTPASS, 100, &target, &none);
    }
    if (ss) {
        // The old last kicker must be saved before the thrower overwrites him.
        ss->pPrevKicker = ss->pLastKicker;
        ss->pLastKicker = p;
    }
    if (m_pFootBall) {
        // Ends the capture made in Start before the ball is sent on its way.
        m_pFootBall->ReleaseCapture();
        m_pFootBall->SetBallOutTo(FOOTBALL_PASS, target.x, target.z, 0, 0, 0, 0);
    }
    p->LoseBall();
    if (m_pReceiver) m_pReceiver->SetBallReceiver();
}
