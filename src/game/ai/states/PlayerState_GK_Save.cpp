/*
 * Plays one save from the request until the keeper rushes out or is handed on. Start turns the
 * wanted move into a velocity, a delay and a rise speed. Update tests for a touch, moves him,
 * advances the clock, and then may chain into another save or end the animation. A dive can pass
 * through End twice: first End switches him to a get-up and restarts the clock, then it finishes.
 * The behavior in the status changes with the get-up, which is how Update and Chain tell that
 * stage from the save.
 */
#include "game/ai/states/PlayerState_GK_Save.h"
#include <algorithm>
#include <cstdlib>
#include "game/ai/AnimationManager.h"
#include "game/ai/Behaviors.h"
#include "game/ai/FootBall.h"
#include "game/ai/GroundPlane.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/KeeperDives.h"
#include "game/ai/states/PlayerState_Fool.h"

using ground::Ground;
using keeperdives::DiveSide;
using keeperdives::In;
using keeperdives::IsLoseDive;
using keeperdives::IsSideDive;
using keeperdives::IsWard;

namespace {
const int kClampX = 134368;
const int kChainLineX = 0x20F00;  // a keeper this deep steps out before a chained save

int64_t Dot(const M3DXVector3& a, const M3DXVector3& b) {
    // Two coordinates of 134368 multiply to about 18 billion, more than an int holds, so each
    // product is widened first.
    return int64_t(a.x) * b.x + int64_t(a.y) * b.y + int64_t(a.z) * b.z;
}
}  // namespace

void CPlayerState_GK_Save::Start(void* start) {
    CPlayerState::Start(start);
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    m_bTouched = m_bAttackerHit = 0;
    m_pAttacker = nullptr;
    m_nRiseSpeed = m_nTurnRate = 0;
    m_nTicks = m_nElapsedMs = 0;
    p->m_bComeOutForCross = 0;
    if (!start) {
        SetComplete(true);
        return;
    }
    m_Param = *static_cast<_GKSaveStartParam*>(start);
    const int b = Behavior();
    const int contact = m_Param.Info.nContactFrame;
    int f = contact;
    if (In(b, {BEHAVIOR_GK_RUSH_OUT_MIRRORED, BEHAVIOR_GK_RUSH_OUT, BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_MIRRORED,
               BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN, BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE_MIRRORED,
               BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE}))
        f = 5;
    else if (In(b, {BEHAVIOR_GK_SAVE_RIGHT_LOW_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_LOW, BEHAVIOR_GK_SAVE_UP,
                    BEHAVIOR_GK_SAVE_RIGHT_LOW_LOSE_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_LOW_LOSE}))
        f = 3;
    else if (In(b,
                {BEHAVIOR_GK_CATCHBALL, BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE}))
        f = contact - 1;
    else if (b == BEHAVIOR_GK_CATCHBALL_MID)
        f = 2;
    // The frame count may not pass the contact or fall below 0: a contact of 4 cuts 5 to 4, and a
    // contact of 0 turns the -1 of contact - 1 back into 0.
    if (contact < f || f < 0) f = contact;
    m_nFrameCount = f;
    M3DXVector3& move = m_Param.vMove;
    m_nStartTick = 0;
    if (IsWard(b)) {
        move.y = 0;
        // A ward takes the ground move whole as its velocity, without dividing it by ticks; Update
        // stops it and UpdateMove is not used.
        st.vVelocity = Ground(move);
        m_vVelocity = st.vVelocity;
    } else {
        if (move.y > m_Param.Info.nHighHeight) move.y = m_Param.Info.nHighHeight;
        if (In(b, {BEHAVIOR_GK_RUSH_OUT_MIRRORED, BEHAVIOR_GK_RUSH_OUT, BEHAVIOR_GK_SAVE_MID_GROUND,
                   BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN,
                   BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE}))
            move.y = 0;
        // The delay in ticks before he moves. The range tests here depend on the order of the
        // behavior constants, so a constant inserted among them would take on the delay of its
        // neighbours.
        if (b >= BEHAVIOR_GK_SAVE_RIGHT_JUMP_MIRRORED && b <= BEHAVIOR_GK_SAVE_RIGHT_LOW)
            m_nStartTick = 3;
        else if (In(b, {BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN,
                        BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE}))
            m_nStartTick = 5;
        else if (b >= BEHAVIOR_GK_SAVE_RIGHT_LOW_LOSE_MIRRORED && b <= BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE)
            m_nStartTick = 2;
        M3DXVector3 v = Ground(move);
        // Spreads the move over the ticks between the delay and f: 6000 with f = 9 and a delay of
        // 3 gives 1000 per tick. If the delay is not below f the move stays whole, and the cap at
        // run speed below limits it.
        if (contact > 0 && m_nStartTick < f) v = M3DXVector3(v.x / (f - m_nStartTick), 0, v.z / (f - m_nStartTick));
        if (contact <= 0) m_nRiseSpeed = move.y;
        CVectorHelper vh;
        if (CVectorHelper::Distance(v.x, v.z) > st.nRunSpeed) v = vh.Vec3FromCoordinateAndLen(st.nRunSpeed, v.x, v.z);
        m_vVelocity = v;
        if (m_nStartTick > 0) {
            // A delayed dive stands still at first; UpdateMove gives it m_vVelocity and its rise
            // speed when the delay is over.
            st.vVelocity = M3DXVector3();
        } else {
            st.vVelocity = v;
            // A height of 1800 with f = 4 rises 600 per tick; the max keeps the divisor at 1 or
            // more.
            if (contact > 0) m_nRiseSpeed = contact <= 1 ? move.y : move.y / std::max(f - 1, 1);
        }
    }
    st.nTargetSpeed = st.nSpeed = CVectorHelper::Distance(st.vVelocity.x, st.vVelocity.z);
    p->SetBehavior(b);
    m_nEndTick = p->GetActionTicks() - 1;
    _TeamShareStatus* ss = p->m_pShareStatus;
    m_pAttacker = ss ? ss->pBallOwner : nullptr;
    // With no ball owner the attacker is the first available opponent in team order within 1199 of
    // the ball, not the nearest one, and he stays null if there is none.
    if (!m_pAttacker && p->m_pOpTeam) {
        for (int i = 0; i < CTeam::PLAYER_COUNT && !m_pAttacker; ++i) {
            CPlayer* o = p->m_pOpTeam->GetPlayer(i);
            M3DXVector3 d = o->m_Status.vPos - m_pFootBall->m_vPos;
            if (CTeam::IsAvailable(*o) && CVectorHelper::Distance(d.x, d.z) <= 1199) m_pAttacker = o;
        }
    }
}

void CPlayerState_GK_Save::UpdateMove() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    const int b = Behavior();
    const int contact = m_Param.Info.nContactFrame;
    const int f = m_nFrameCount;
    const int t = p->GetTickTimeOffset();
    const int prev = m_nElapsedMs / 50;
    const int now = (m_nElapsedMs + t) / 50;
    // True in the one update whose clock crosses the tick: at 100 ms with t = 50, prev is 2 and
    // now is 3, so tick 3 is reached. Tick 0 cannot be, as prev starts at 0, so the contact test
    // below has its own case for the first update.
    auto reaches = [&](int tick) { return prev < tick && now >= tick; };
    int w = m_Param.Info.nWindowEnd - contact;
    // At least 1, because it divides the height of the fall below and must put the end of the
    // window after the contact.
    if (w <= 0) w = 1;
    const bool stopsOnLine = b == BEHAVIOR_GK_CATCHBALL || b == BEHAVIOR_GK_SAVE_UP || b == BEHAVIOR_GK_CATCHBALL_MID;
    CVectorHelper vh;
    if (m_nStartTick > 0 && reaches(m_nStartTick) && now < contact) {
        // A height of 3000 with f = 8 and a delay of 3 rises 600 per tick. If f equals the delay
        // the divisor is 1, and the limit of 800 sets the pace.
        m_nRiseSpeed = std::min(m_Param.vMove.y / std::max(1, f - m_nStartTick), 800);
        st.vVelocity = m_vVelocity;
    }
    if (now < contact && now > m_nStartTick && stopsOnLine) {
        M3DXVector3 toBall = Ground(m_pFootBall->m_vPos - st.vPos);
        M3DXVector3 view = vh.Vec3FromDegreeAndLen(4096, st.nBallAngle);
        // He stops once the ball is level with him or behind, seen along nBallAngle, or once f is
        // reached.
        if (Dot(toBall, view) <= 0 || now >= f) st.vVelocity = M3DXVector3();
    }
    if (reaches(contact) || (contact <= 0 && prev == 0 && m_nElapsedMs == 0)) {
        // From the contact he comes down by the whole height over the window: 1800 with w = 3
        // gives -600 per tick.
        m_nRiseSpeed = -m_Param.vMove.y / w;
        if (IsSideDive(b) || b == BEHAVIOR_GK_SAVE_BACK_HIGH_MIRRORED || b == BEHAVIOR_GK_SAVE_BACK_HIGH) {
            M3DXVector3 side = vh.Vec3FromDegreeAndLen(4096, st.nFacing + DiveSide(b) * 0x4000);
            int speed = CVectorHelper::Distance(st.vVelocity.x, st.vVelocity.z);
            // The slide keeps its pace if the wanted move points to the side of the dive;
            // otherwise he slides at walking speed.
            if (Dot(Ground(m_Param.vMove), side) <= 0) speed = st.nWalkSpeed;
            st.vVelocity = vh.Vec3FromDegreeAndLen(speed, st.nFacing + DiveSide(b) * 0x4000);
        } else {
            st.vVelocity = M3DXVector3();
        }
    }
    if (stopsOnLine && reaches(f)) st.vVelocity = M3DXVector3();
    if (reaches(contact + w)) {
        m_nRiseSpeed = 0;
        st.vVelocity = M3DXVector3();
    }
    if (now >= m_nStartTick) {
        int& y = st.vPos.y;
        y += t * m_nRiseSpeed / 50;
        // Heights less than 500 from the ground, above or below, become 0.
        if (y < 500 && y > -500) y = 0;
        if (now >= contact) {
            // Landing after the contact ends the fall and the slide together, even if the window
            // is still open.
            if (y < 0) {
                y = 0;
                m_nRiseSpeed = 0;
                st.vVelocity = M3DXVector3();
            }
        } else if (m_Param.vMove.y >= 0 ? y < 0 : y > 0) {
            y = 0;
        } else if (m_Param.vMove.y >= 0 && y > m_Param.vMove.y) {
            // Rising at the pace of the first ticks all the way to the contact would take him several
            // times as high as the save asks: he stops at its height.
            y = m_Param.vMove.y;
        }
    }
    st.nTargetSpeed = st.nSpeed = CVectorHelper::Distance(st.vVelocity.x, st.vVelocity.z);
}

void CPlayerState_GK_Save::Update() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CFootBall* ball = m_pFootBall;
    _TeamShareStatus* ss = p->m_pShareStatus;
    if (!ss || !p->m_pMyTeam) return;
    const int b = Behavior();
    const int t = p->GetTickTimeOffset();
    const bool wasSaving = st.nPrevState == PLAYER_STATE_GK_SAVE;
    if (IsWard(b) && st.nBehavior == b) {
        CheckReflectBall();
        CheckCollideWithBallOwner();
        // Whichever comes first stops the ward: its run frames, the frame count, a touch, or the
        // ball passing its destination frame.
        if (m_nTicks >= m_Param.Info.nRunFrames || m_nTicks >= m_nFrameCount || m_bTouched ||
            ball->m_nCurFrame > ball->m_nDestFrame) {
            m_nRiseSpeed = 0;
            st.vVelocity = M3DXVector3();
            st.nTargetSpeed = st.nSpeed = 0;
        }
    } else {
        CalculateHandPosition();
        CheckCollideWithBallOwner();
        if (st.nBehavior == BEHAVIOR_GET_UP || st.nBehavior == BEHAVIOR_GK_UP_TO_STAND) {
            if (!ss->pBallOwner) CheckReflectBall();
        } else {
            const int contact = m_Param.Info.nContactFrame;
            int E = contact < 2 ? contact : contact - 2;
            if (m_nFrameCount > 0) E = std::min(E, m_nFrameCount - 1);
            // With contact 8 and frame count 8, E is 6, and at t = 50 the clock must lie between
            // 275 and 425 ms: ticks 6, 7 and 8. A frame count of 3 lowers E to 2 and opens the
            // window at tick 2.
            bool window = m_nElapsedMs > E * 50 - t / 2 && m_nElapsedMs < contact * 50 + t / 2;
            CPlayer* owner = ss->pBallOwner;
            bool mateHas = owner && owner != p && owner->m_pMyTeam == p->m_pMyTeam;
            if (window && !m_bTouched && CanTouchBall() && !mateHas) {
                const int v = ball->m_vVelocity.Length();
                const bool shot = ball->m_nState == FOOTBALL_SHOOT || ball->m_nState == FOOTBALL_LOBSHOOT;
                if (IsOutOfHandNeeded(v))
                    ProcessOutOfHand(v);
                else
                    Catch(v, shot, wasSaving);
                // Allows one touch per save, so the save is also credited once.
                m_bTouched = 1;
                p->m_pMyTeam->IncOnFieldPlyScoreInfo(p->m_nPosIndex, PLY_SCORE_SAVE);
            }
            if (!ss->pBallOwner && !m_bTouched && b != BEHAVIOR_GK_SAVE_MID_GROUND) CheckReflectBall();
            UpdateMove();
        }
    }
    if (st.nBehavior == BEHAVIOR_GET_UP) st.nFacing = static_cast<uint16_t>(st.nFacing + t * m_nTurnRate / 50);
    // Advanced after UpdateMove, which adds t itself to find the tick it is moving to; the other
    // order would count the step twice.
    m_nElapsedMs += t;
    m_nTicks = m_nElapsedMs / 50;
    // Another save has been entered by then, so the rest of this update is left out.
    if (Chain()) return;
    if (m_nTicks >= m_nEndTick) End();
    if (p->m_pCurState != this) return;
    // Clamped inside the goal line, except in a save chained from another unless he holds the ball.
    bool holds = p->IsBallOwner() || ball->GetCapture() == p;
    int& x = st.vPos.x;
    if (!wasSaving || (holds && x <= 499)) x = std::min(std::max(x, -kClampX), kClampX);
}

bool CPlayerState_GK_Save::Chain() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CFootBall* ball = m_pFootBall;
    _TeamShareStatus* ss = p->m_pShareStatus;
    const int b = Behavior();
    if (ss->nPeriod == 5 || st.nBehavior != b) return false;
    // A standing catch that missed the ball waits 10 ticks, 500 ms, before the next save; a ward
    // waits 14, 700 ms.
    bool chains =
        (b == BEHAVIOR_GK_CATCHBALL_MID && !p->IsBallOwner() && m_nTicks >= 10) || (IsWard(b) && m_nTicks >= 14);
    CPlayer* owner = ss->pBallOwner;
    if (!chains || !p->IsPointInOwnArea(ball->m_vPos) || (owner && owner->m_pMyTeam != p->m_pMyTeam)) return false;
    CVectorHelper vh;
    // The step comes before the choice of a save, so the choice is made from the new place. It is
    // kept even if a test below fails.
    if (b != BEHAVIOR_GK_CATCHBALL_MID && std::abs(st.vPos.x) > kChainLineX)
        st.vPos += vh.Vec3FromDirAndLen(800, st.nDirection);
    _PlayerGetBallParam save;
    if (!p->GetGKSaveBallAction(0, &save) || IsLoseDive(save.nBehavior)) return false;
    M3DXVector3 ahead;
    ball->GetFutureFramePos(7, &ahead);
    // Seven frames ahead the ball must be deeper than 93360 and less than 51631 from the middle
    // line in z, or no save is chained.
    if (std::abs(ahead.x) <= 93360 || std::abs(ahead.z) >= 51631) return false;
    // The height of the offset is dropped here, while End passes it on.
    _GKSaveStartParam rec = {Ground(save.vOffset), save};
    SetComplete(true);
    p->SetState(PLAYER_STATE_GK_SAVE, &rec);
    return true;
}

void CPlayerState_GK_Save::End() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    CFootBall* ball = m_pFootBall;
    const int b = Behavior();
    const int beh = st.nBehavior;
    st.vVelocity = M3DXVector3();
    st.nTargetSpeed = st.nSpeed = 0;
    m_nRiseSpeed = 0;
    // Reached after a get-up, or directly by saves that need none; just these paths lead to
    // Finish.
    if (beh == BEHAVIOR_GET_UP || beh == BEHAVIOR_GK_UP_TO_STAND || b == BEHAVIOR_GK_CATCHBALL ||
        b == BEHAVIOR_GK_CATCHBALL_MID || IsWard(b)) {
        st.vPos.y = 0;
        Finish();
        return;
    }
    int turn = 0;
    // Quarter and half turns that carry his facing over from the dive to what follows. 0xC000 is a
    // quarter turn the other way, as the 16-bit sum wraps: 0x5000 becomes 0x1000. The two high
    // backward saves sit in the opposite groups to the other mirrored pairs.
    if (In(b, {BEHAVIOR_GK_RUSH_OUT_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_JUMP_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_LOW_MIRRORED,
               BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_MIRRORED, BEHAVIOR_GK_SAVE_BACK_HIGH,
               BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_LOW_LOSE_MIRRORED,
               BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE_MIRRORED}))
        turn = 0xC000;
    else if (In(b, {BEHAVIOR_GK_RUSH_OUT, BEHAVIOR_GK_SAVE_RIGHT_JUMP, BEHAVIOR_GK_SAVE_RIGHT_LOW,
                    BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN, BEHAVIOR_GK_SAVE_BACK_HIGH_MIRRORED,
                    BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE, BEHAVIOR_GK_SAVE_RIGHT_LOW_LOSE,
                    BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE}))
        turn = 0x4000;
    else if (b == BEHAVIOR_GK_SAVE_UP)
        turn = 0x8000;
    st.nFacing = static_cast<uint16_t>(st.nFacing + turn);
    st.nDirection = static_cast<int16_t>(CVectorHelper::DirFromDegree(st.nFacing));
    st.vPos.y = 0;
    if (p->IsBallOwner() || ball->GetCapture() == p) {
        p->SetBehavior(BEHAVIOR_GK_UP_TO_STAND);
    } else {
        bool behind = In(b, {BEHAVIOR_GK_SAVE_BACK_HIGH_MIRRORED, BEHAVIOR_GK_SAVE_BACK_HIGH,
                             BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE,
                             BEHAVIOR_GK_SAVE_RIGHT_LOW_LOSE_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_LOW_LOSE,
                             BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE_MIRRORED, BEHAVIOR_GK_SAVE_RIGHT_JUMP_LOSE});
        _PlayerGetBallParam save;
        // Asked after the turn above, so a new save starts from the turned facing. After a save in
        // the behind list he gets up first, whatever the ball does.
        if (p->IsPointInOwnArea(ball->m_vPos) && !behind && p->GetGKSaveBallAction(0, &save) &&
            !(save.nBehavior >= BEHAVIOR_GK_SAVE_RIGHT_SIDE_DOWN_LOSE_MIRRORED &&
              save.nBehavior <= BEHAVIOR_GK_SAVE_RIGHT_LOW_LOSE)) {
            _GKSaveStartParam rec = {save.vOffset, save};
            SetComplete(true);
            p->SetState(PLAYER_STATE_GK_SAVE, &rec);
            return;
        }
        p->SetBehavior(BEHAVIOR_GET_UP);
    }
    // The state goes on with the get-up: new length, clock from 0. The next time this tick is
    // reached, End takes its first branch and finishes.
    m_nEndTick = p->GetActionTicks() - 1;
    m_nElapsedMs = m_nTicks = 0;
    // Just the get-up without the ball turns him, toward where the ball is now: 8000 over 20 ticks
    // is 400 per tick. The test for a positive end tick also prevents a division by zero.
    if (st.nBehavior == BEHAVIOR_GET_UP && m_nEndTick > 0) {
        M3DXVector3 d = ball->m_vPos - st.vPos;
        m_nTurnRate = CVectorHelper::DegreeDiff(st.nFacing, CVectorHelper::DegreeFromCoordinate(d.x, d.z)) / m_nEndTick;
    }
}

void CPlayerState_GK_Save::Finish() {
    CPlayer* p = m_pPlayer;
    SetComplete(true);
    int rush = p->IsGKNeedRushOut();
    if (rush) {
        // A result of 2 forces the rush; other nonzero results send the command with 0.
        int forced = rush == 2 ? 1 : 0;
        p->SetCommand(PLAYER_COMMAND_GK_RUSHOUT, &forced);
        return;
    }
    m_pStatus->vDest = p->GetGKNeedPosition();
    // Also entered without the ball: that state's Update then finds that he has not captured it
    // and sends him to guarding.
    p->SetState(PLAYER_STATE_GK_RUNWITHBALL, nullptr);
}
