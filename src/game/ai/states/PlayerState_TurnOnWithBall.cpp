/*
 * Plays a move in which the player meets the ball, touches it in a new direction and runs on.
 * Start turns the displacement into a velocity and finds the contact and end ticks; a move without
 * frames before contact is touched there at once. Update carries him to the contact, tries the
 * touch inside a time window, then lets RunOn set his speed until End closes the move or chains a
 * second one. The behavior number selects the case at each stage, so a new behavior must be
 * considered in Start, TouchByBehavior, RunOn and End together.
 */
#include "game/ai/states/PlayerState_TurnOnWithBall.h"
#include <cstdlib>
#include <initializer_list>
#include "game/ai/AnimationManager.h"
#include "game/ai/Behaviors.h"
#include "game/ai/FootBall.h"
#include "game/ai/GroundPlane.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/TeamManager.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/states/BallCarrying.h"
#include "game/ai/states/PlayerState_DribbleSide.h"
#include "m3d/M3DXMath.h"
#include "system/MathKV.h"

using ground::Ground;

namespace {

const int kUnit = 4096;        // a dribble touch only needs a direction: one unit, 20.12
const int kCourseNear = 1820;  // 10 degrees
const int kFlickHeight = 7200;
const int kSideReach = 1800;  // a sideways dribble needs the ball this near

bool In(int b, std::initializer_list<int> list) {
    for (int x : list)
        if (x == b) return true;
    return false;
}

}  // namespace

// The auxiliary frames are left out of the move: 20 action ticks with 3 of them end at tick 16.
// Callers set the behavior first, so that the ticks counted belong to the new action.
void CPlayerState_TurnOnWithBall::SetEndTick(const _PlayerKeyFrameInfo& info) {
    m_nEndTick = m_pPlayer->GetActionTicks() - info.nAuxFrames - 1;
}

void CPlayerState_TurnOnWithBall::Start(void* start) {
    CPlayerState::Start(start);
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    m_nElapsedMs = m_nTicks = 0;
    m_bTouched = 0;
    m_nDiverted = 0;
    if (!start) {
        SetComplete(true);
        return;
    }
    m_Param = *static_cast<_TurnOnWithBallStartParam*>(start);
    int b = m_nBehavior = static_cast<uint8_t>(m_Param.nBehavior);
    const _PlayerKeyFrameInfo& info = m_Param.Info;
    m_nTakeDir = m_Param.nDirection & 15;
    // A reception excludes the sideways dribble in End and the sideways drift of behaviors 47 and
    // 48. Holding the sprint key counts as one even when he already owns the ball.
    m_bReception = !p->IsBallOwner() || BallCarrying::SprintKey(*p);
    m_bComputer = !p->IsHumanControlled();
    M3DXVector3 way = Ground(m_Param.vDisplacement);
    if (b == 197 || b == 198) way = M3DXVector3();
    p->m_Anim.FacingOverride.bPending = 0;
    m_vStartPos = st.vPos;
    m_nStartTargetSpeed = st.nTargetSpeed;
    m_nContact = info.nContactFrame;
    int run = info.nRunFrames;
    // Taking the ball one step to a side, without a turn.
    if (b == 39 || b == 40) m_nTakeDir = (st.nDirection + (b == 39 ? -1 : 1)) & 15, m_Param.nTurn = 0;
    M3DXVector3 v;
    bool atOnce = false;
    if (b == 71) {
        // The dribble's touch comes a frame early.
        if (m_nContact >= 2) m_nContact -= 1;
        if (m_nContact < 0) m_nContact = 0;
        if (m_nContact > 0) v = BallCarrying::Share(way, m_nContact + 1);
    } else if (m_nContact == 0 && b != 2 && b != 204) {
        // No frames to carry him: he is there, and the ball is played on at once.
        atOnce = true;
        // He must be moved first, because SendBallReflect measures its distance from his position.
        // m_bTouched then keeps Update from playing the ball a second time.
        st.vPos = st.vPos + way;
        CVectorHelper vh;
        M3DXVector3 ahead = vh.Vec3FromCoordinateAndLen(info.nFarBound, way.x, way.z);
        m_pFootBall->m_vPos = m_pFootBall->m_vPos + ahead;
        SendBallReflect(10000);
        m_bTouched = 1;
    } else if (b == 203 || b == 204) {
        v = BallCarrying::Share(way, run + 1);
    } else if (run != 0) {
        v = BallCarrying::Share(way, run);
    } else if (In(b, {43, 44, 212, 213})) {
        v = BallCarrying::Share(way, m_nContact);
    }
    int turn = m_Param.nTurn * 4096;
    // The turn is spread up to and including the contact tick: 4 sixteenths with contact 3 give
    // 16384 / 4 = 4096 a tick. Behavior 204 uses the whole turn as its step, and a contact of -1
    // would otherwise divide by zero.
    m_nFacingStep = In(b, {65, 66, 71}) ? 0 : b == 204 ? turn : m_nContact + 1 ? turn / (m_nContact + 1) : turn;
    int shift = In(b, {201, 202, 212, 213}) ? info.nContactDir : 0;
    m_nContactDir = (st.nDirection + shift) & 15;
    int len = CVectorHelper::Distance(v.x, v.z);
    // The sprint speed caps the carry, so a contact point too far away for the frames given is not
    // reached by speed alone.
    if (len > st.nSprintSpeed) {
        CVectorHelper vh;
        v = vh.Vec3FromCoordinateAndLen(st.nSprintSpeed, v.x, v.z);
        len = st.nSprintSpeed;
    }
    st.vVelocity = m_vVelocity = v;
    st.nTargetSpeed = len;
    if (b == 203) {
        // The ball runs his way and stays near him: he just runs on with it.
        CFootBall* ball = m_pFootBall;
        const M3DXVector3& bv = ball->m_vVelocity;
        int course = v.x || v.z ? CVectorHelper::DegreeFromCoordinate(v.x, v.z) : st.nFacing;
        M3DXVector3 next;
        ball->GetFutureFramePos(1, &next);
        M3DXVector3 his = st.vPos + v;
        // The ball's course must lie within 10 degrees of his, and after one frame it may be at
        // most 1200 farther from him than now. The end tick still uses the key frames of the
        // original behavior.
        if (CVectorHelper::DegreeDiffAbsIn(kCourseNear, CVectorHelper::DegreeFromCoordinate(bv.x, bv.z), course) &&
            CVectorHelper::Distance(next.x - his.x, next.z - his.z) <= st.nBallDist + 1200)
            m_nBehavior = st.nTargetSpeed > st.nRunSpeed ? 3 : 2;
    }
    p->SetBehavior(m_nBehavior);
    if (atOnce)
        m_nEndTick = 1;
    else
        SetEndTick(info);
}

// Weakens a touch made while slow. For the listed behaviors at up to half the target speed, 8000
// at speed 400 of 1000 becomes 6000 + 800 = 6800. Otherwise, below run speed, 10000 at half that
// speed becomes 8000 + 1000 = 9000. The tests for zero guard the divisions.
int CPlayerState_TurnOnWithBall::ApplyPlayerSpeedStatistic(int a) const {
    const _PlayerStatus& st = *m_pStatus;
    int speed = st.nSpeed, target = st.nTargetSpeed;
    if (target != 0 && speed <= target / 2 && In(m_nBehavior, {37, 38, 43, 44, 51, 52, 59, 60, 71}))
        return a * 3 / 4 + (a * speed / target) / 4;
    if (speed < st.nRunSpeed && st.nRunSpeed > 0) return 4 * a / 5 + (a / 5) * speed / st.nRunSpeed;
    return a;
}

// Plays the ball to a point d ahead of the player, not of the ball; a distance of 0 aims it at the
// spot where it already is. A ball captured by a goalkeeper is left alone. Only a human's distance
// is scaled by speed.
void CPlayerState_TurnOnWithBall::SendBallReflect(int d) {
    CFootBall* ball = m_pFootBall;
    CPlayer* captor = ball->GetCapture();
    if (captor && captor->IsGK()) return;
    if (m_pStatus->bContact == 1 || m_pStatus->bContact == 2) d = d * 17 / 16;
    if (m_pPlayer->IsHumanControlled()) d = ApplyPlayerSpeedStatistic(d);
    M3DXVector3 to = d == 0 ? Ground(ball->m_vPos) : BallCarrying::Ahead(m_pStatus->vPos, d, m_nTakeDir);
    ball->SetBallOutTo(FOOTBALL_REFLECT, to.x, to.z, 0, 0, 0, 0);
}

// Here power drives the ball and the target point gives only the direction, so one unit ahead is
// enough. The speed scaling applies to computer players too.
void CPlayerState_TurnOnWithBall::SendBallDribble(int power) {
    power = ApplyPlayerSpeedStatistic(power);
    M3DXVector3 to = BallCarrying::Ahead(m_pFootBall->m_vPos, kUnit, m_nTakeDir);
    m_pFootBall->SetBallOutTo(FOOTBALL_DRIBBLE, to.x, to.z, 0, power, 0, 0);
}

// Uses nTargetSpeed as it stands, so a caller wanting another speed must set it first.
void CPlayerState_TurnOnWithBall::FollowBall() {
    _PlayerStatus& st = *m_pStatus;
    const M3DXVector3& at = m_pFootBall->m_vPos;
    CVectorHelper vh;
    st.vVelocity = vh.Vec3FromCoordinateAndLen(st.nTargetSpeed, at.x - st.vPos.x, at.z - st.vPos.z);
}

int CPlayerState_TurnOnWithBall::CalculateDribbleDirectionForCPU() const {
    const _PlayerStatus& st = *m_pStatus;
    const M3DXVector3& at = m_pFootBall->m_vPos;
    // Running onto a loose ball his destination is the ball itself: there is no way between them, and
    // direction 0 would send the ball toward one touchline whatever the play. He keeps the way he
    // was given.
    if (st.vDest.x == at.x && st.vDest.z == at.z) return m_nTakeDir;
    CVectorHelper vh;
    M3DXVector3 fromBall = vh.Vec3FromCoordinateAndLen(4096, st.vDest.x - at.x, st.vDest.z - at.z);
    M3DXVector3 fromHim = vh.Vec3FromCoordinateAndLen(4096, st.vDest.x - st.vPos.x, st.vDest.z - st.vPos.z);
    // Both vectors have length 4096, so the product is the cosine in 20.12. Above 3000, about 43
    // degrees apart, he and the ball see the destination in much the same direction and his own
    // position is used; otherwise the direction is taken from the ball.
    int64_t dot = (int64_t(fromBall.x) * fromHim.x + int64_t(fromBall.z) * fromHim.z) >> 12;
    const M3DXVector3& from = dot > 3000 ? st.vPos : at;
    return CVectorHelper::DirFromCoordinate(st.vDest.x - from.x, st.vDest.z - from.z);
}

bool CPlayerState_TurnOnWithBall::CheckInteruptByAction() {
    if (!BallCarrying::TryActions(*m_pPlayer)) return false;
    // nDirection keeps its starting value while the facing turns, so a move broken off midway
    // takes its direction from the facing.
    m_pStatus->nDirection = static_cast<int16_t>(CVectorHelper::DirFromDegree(m_pStatus->nFacing));
    SetComplete(true);
    return true;
}

// The window is half an update either side of the contact: contact 3 with 20-ms updates accepts
// 140 to 160 ms. bEarlyContact opens it from the start up to the contact, and the two LET turns
// widen it to two updates each way.
bool CPlayerState_TurnOnWithBall::ContactDue() const {
    int at = m_nContact * 50, t = m_pPlayer->GetTickTimeOffset();
    int off = std::abs(m_nElapsedMs - at);
    if (off <= t / 2) return true;
    if (m_Param.bEarlyContact && m_nElapsedMs <= at) return true;
    return (m_nBehavior == BEHAVIOR_CONTROL_TURN_90_LET || m_nBehavior == BEHAVIOR_CONTROL_TURN_90_LET_MIRRORED) &&
           off <= 2 * t;
}

// True when the next update would fall past the window. With contact at 150 ms and 50-ms updates
// it is false at 100 and true at 150, so a miss is final only when no try remains.
bool CPlayerState_TurnOnWithBall::LastContactChance() const {
    int at = m_nContact * 50, t = m_pPlayer->GetTickTimeOffset();
    int last = m_nBehavior == BEHAVIOR_CONTROL_TURN_90_LET || m_nBehavior == BEHAVIOR_CONTROL_TURN_90_LET_MIRRORED
                   ? 2 * t
                   : t / 2;
    return m_nElapsedMs + t > at + last;
}

// Chooses the kick from the behavior, the player's ratings and the sprint key. Touch calls it
// after GetBall and before Stop, since the scaling needs the speed he arrived with.
void CPlayerState_TurnOnWithBall::TouchByBehavior() {
    CPlayer& p = *m_pPlayer;
    const _PlayerStatus& st = *m_pStatus;
    int s = BallCarrying::Speed(p), e = BallCarrying::Endurance(p);
    bool K = BallCarrying::SprintKey(p);
    int turn = std::abs(CVectorHelper::DirDiff(st.nDirection, m_nTakeDir));
    int b = m_nBehavior;
    switch (b) {
        case 2: SendBallReflect(13000); return;
        case 3: SendBallReflect(15000); return;
        case 37:
        // A higher e shortens the touch and a higher s lengthens it: e 80 and s 70 give 2100 +
        // 5250 + 500 = 7850, before the scaling.
        case 38: SendBallReflect((140 - e) * 35 + 75 * s + 500); return;
        case 39:
        case 40: SendBallReflect(13700 + 80 * s + 50 * (100 - e) + 2 * (s - 60) * (100 - e)); return;
        case 41:
        case 42: SendBallReflect(K ? 16000 : 13000); return;
        case 43:
        case 45:
        case 44:
        case 46: {
            bool first = b == 43 || b == 45;
            // The sprint key turns the touch into a dribble. Without it the angle decides: for
            // behavior 43 with s 70 and e 80, no turn gives 4200 + 1000 + 2900 = 8100 and a turn
            // of 6 gives 9500 + 1750 + 800 = 12050.
            if (K) {
                SendBallDribble((st.nRunSpeed + st.nSprintSpeed) / 2);
            } else if (turn == 0) {
                SendBallReflect(60 * s + 50 * (100 - e) + (first ? 2900 : 2400));
            } else if (turn == 6) {
                SendBallReflect((first ? 9500 : 6500) + 25 * s + 40 * (100 - e));
            } else {
                SendBallReflect(first ? 12000 : 12500);
            }
            return;
        }
        case 51: SendBallReflect(6000 + 125 * (100 - e)); return;
        case 52:
        case 61:
        case 62:
        case 63:
        case 64: SendBallReflect(4000); return;
        case 53:
        case 54: {
            // Flicked over the head.
            CPlayer* captor = m_pFootBall->GetCapture();
            // The goalkeeper test is repeated because this kick does not pass through
            // SendBallReflect.
            if (captor && captor->IsGK()) return;
            M3DXVector3 to = BallCarrying::Ahead(m_pFootBall->m_vPos, 6000, m_nTakeDir);
            m_pFootBall->SetBallOutTo(FOOTBALL_REFLECT_OVERHEAD, to.x, to.z, 0, 0, kFlickHeight, 0);
            return;
        }
        case 55:
        case 56:
        case 57:
        // At e 100 the distance is 0, which SendBallReflect treats as leaving the ball in place.
        case 58: SendBallReflect(38 * (100 - e)); return;
        case 59:
        case 60: SendBallReflect(K ? 10000 : 7000); return;
        case 65:
        // No kick: he goes after the ball instead, before the contact and again in RunOn.
        case 66: return;
        case 67:
        case 68: SendBallReflect(K ? 10000 : 4500); return;
        case 69:
        case 70: SendBallReflect(5500); return;
        case 71:
        case 74:
        case 75:
        case 204:
            if (K)
                SendBallDribble((st.nJogSpeed + st.nRunSpeed) / 2);
            else
                SendBallReflect(8000);
            return;
        case 72: p.m_StateRunToWithBall.SendBallDribble(m_nTakeDir, 0); return;
        case 73: p.m_StateRunToWithBall.SendBallDribble(m_nTakeDir, p.IsHumanControlled() && !K ? 0 : 1); return;
        case 77: SendBallReflect(K ? 15000 : 10000); return;
        case 205: SendBallDribble(st.nRunSpeed); return;
        case 206:
        case 207: SendBallReflect(0); return;
        default: SendBallReflect(b >= 197 && b <= 202 ? 9000 : 10000); return;
    }
}

// m_bTouched is set before the permission test, so a refused touch is not tried again on the next
// update. The pass is checked before GetBall, while the ball is still on its way to him.
void CPlayerState_TurnOnWithBall::Touch() {
    CPlayer* p = m_pPlayer;
    m_bTouched = 1;
    if (!BallCarrying::MayTakeBall(*p)) return;
    bool pass = BallCarrying::IsPassArriving(*p);
    p->GetBall();
    if (pass && In(m_nBehavior, {35, 67, 68, 69, 70})) BallCarrying::PlayPassReceived(*p);
    TouchByBehavior();
    BallCarrying::Stop(*p);
}

void CPlayerState_TurnOnWithBall::MoveBeforeContact() {
    _PlayerStatus& st = *m_pStatus;
    int b = m_nBehavior;
    if (b == 80 || b == 81) {
        // Steered so that the way is covered evenly up to the contact.
        int parts = m_nContact + 1;
        M3DXVector3 way = Ground(m_Param.vDisplacement);
        // The aim runs ahead of the clock: with contact 4 there are 5 parts, tick 0 aims at 2/5 of
        // the way and tick 3 at all of it. Measuring from his present position corrects earlier
        // drift.
        M3DXVector3 at = m_vStartPos +
                         (parts ? M3DXVector3(way.x * (m_nTicks + 2) / parts, 0, way.z * (m_nTicks + 2) / parts) : way);
        st.vVelocity = Ground(at - st.vPos);
    } else if (b == 65 || b == 66) {
        FollowBall();
    }
    int t = m_pPlayer->GetTickTimeOffset();
    st.nFacing = static_cast<uint16_t>(st.nFacing + m_nFacingStep * t / 50);
}

void CPlayerState_TurnOnWithBall::RunAt(int speed, int dir) {
    CVectorHelper vh;
    m_pStatus->nTargetSpeed = speed;
    m_pStatus->vVelocity = vh.Vec3FromDirAndLen(speed, dir & 15);
}

// Called on each update from the contact on, so speeds may change with m_nTicks. Behaviors 47 and
// 48 are moved by Update instead.
void CPlayerState_TurnOnWithBall::RunOn() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    int walk = st.nWalkSpeed, jog = st.nJogSpeed, run = st.nRunSpeed, sprint = st.nSprintSpeed;
    int b = m_nBehavior, dir = m_nTakeDir;
    switch (b) {
        case 2:
        case 41:
        case 42: RunAt(run, dir); return;
        case 3: RunAt(sprint, dir); return;
        case 37:
        case 38:
        case 199:
        case 200: RunAt((run + jog) / 2, dir); return;
        case 39:
        case 40: RunAt(run + walk, dir); return;
        case 43:
        case 44:
        case 45:
        case 46: RunAt(std::abs(CVectorHelper::DirDiff(st.nDirection, dir)) == 6 ? 2 * jog / 3 : jog, dir); return;
        case 49:
        case 50: RunAt(2 * jog / 3, dir); return;
        case 51:
        // He stands until six ticks before the end, then moves off: with end tick 16 he starts at
        // tick 10.
        case 52: RunAt(m_nTicks >= m_nEndTick - 6 ? jog / 2 : 0, dir); return;
        case 53:
        case 54:
        case 61:
        case 62:
        case 63:
        case 64: RunAt(jog / 3, dir); return;
        case 55:
        case 56:
        case 57:
        case 58: RunAt(jog / 3, m_nContactDir); return;
        case 59:
        case 60: RunAt(walk, dir); return;
        case 65:
        case 66:
            if (m_nTicks > 5) {
                // The speed is set before FollowBall, which reads it.
                st.nTargetSpeed = run;
                FollowBall();
            }
            return;
        case 67:
        case 68:
        case 69:
        case 70: BallCarrying::Stop(*p); return;
        case 72:
        case 204: RunAt(BallCarrying::RunSpeed(*p), dir); return;
        case 73:
        case 205: RunAt(BallCarrying::SprintSpeed(*p), dir); return;
        case 201:
        case 202: RunAt(jog / 2, dir); return;
        case 206:
        case 207: {
            if (m_nTicks < 2) {
                RunAt(700, dir);
            } else if (m_nTicks < 6) {
                // Back behind the ball he left where it was.
                M3DXVector3 to = BallCarrying::Ahead(m_vStartPos, 1600, dir + 8);
                to = BallCarrying::Ahead(to, 1200, st.nDirection);
                M3DXVector3 w = Ground(to - st.vPos);
                int left = 6 - m_nTicks;
                M3DXVector3 v(w.x / left, 0, w.z / left);
                int len = CVectorHelper::Distance(v.x, v.z);
                if (len > run) {
                    CVectorHelper vh;
                    v = vh.Vec3FromCoordinateAndLen(run, v.x, v.z);
                    len = run;
                }
                st.nTargetSpeed = len;
                st.vVelocity = v;
            } else {
                BallCarrying::Stop(*p);
            }
            return;
        }
        default: RunAt(jog, dir); return;
    }
}

bool CPlayerState_TurnOnWithBall::End() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    int b = m_nBehavior;
    // Both clocks must agree: the end tick is reached and the animation is within 512 of its
    // length, so 7680 is enough for a length of 8192.
    if (m_nTicks < m_nEndTick || m_pAnim->nClock + 512 < m_pAnim->nClockLength) return false;
    bool left = b == 43 || b == 46, right = b == 44 || b == 45;
    if (left || right) {
        // On into a sideways dribble, or the turning touch that ends the move.
        int input = p->GetInputDirection();
        // Only a human who already had the ball, with input within four sixteenths of the take
        // direction, goes on to the side. A previous DRIBBLESIDE is excluded, so the two states do
        // not alternate, and the right side also needs the ball owned and near.
        bool side = p->IsHumanControlled() && !m_bReception && input >= 0 &&
                    CVectorHelper::DirDiffAbsIn(4, input, m_nTakeDir) && st.nPrevState != PLAYER_STATE_DRIBBLESIDE &&
                    (left || (p->IsBallOwner() && st.nBallDist < kSideReach));
        if (side) {
            SetComplete(true);
            st.nDirection = static_cast<int16_t>(m_nContactDir);
            _DribbleSideStartParam rec = {left ? 1 : 0};
            p->SetState(PLAYER_STATE_DRIBBLESIDE, &rec);
            return true;
        }
        // The state stays active with its clock restarted for the closing touch. Behaviors 47 and
        // 48 match neither side, so the next time End gets this far it completes.
        m_nBehavior = left ? 47 : 48;
        p->SetBehavior(m_nBehavior);
        _PlayerKeyFrameInfo info;
        CAnimationManager::GetPlayerKeyFrameInfo(m_nBehavior, &info);
        SetEndTick(info);
        m_nElapsedMs = m_nTicks = 0;
        return true;
    }
    p->m_Anim.FacingOverride.bPending = 1;
    p->m_Anim.FacingOverride.nFacing = st.nFacing;
    p->m_Anim.FacingOverride.nAction = m_pAnim->nAction;
    int dir = b == 65 || b == 66 ? st.nBallDir : m_nTakeDir;
    st.nDirection = static_cast<int16_t>(dir & 15);
    st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(st.nDirection));
    // Start replaced nTargetSpeed with the carrying speed, so the one he came with is restored
    // unless the behavior sets its own.
    int speed = m_nStartTargetSpeed;
    if (In(b, {47, 48, 51, 52, 75, 201, 202})) speed = st.nRunSpeed;
    if (In(b, {59, 60, 71})) speed = st.nJogSpeed;
    RunAt(speed, st.nDirection);
    SetComplete(true);
    if (m_Param.nResumeState) p->ResumeState(m_Param.nResumeState);
    return true;
}

void CPlayerState_TurnOnWithBall::Update() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    _TeamShareStatus* ss = p->m_pShareStatus;
    int b = m_nBehavior;
    int t = p->GetTickTimeOffset();
    CPlayer* owner = ss ? ss->pBallOwner : nullptr;
    // These two can be broken off at any tick while the ball is his or free: first by an action,
    // then by a new input direction.
    if ((b == 72 || b == 73) && (!owner || owner == p)) {
        if (BallCarrying::TryActions(*p)) return;
        int input = p->GetInputDirection();
        if (input >= 0 && input != m_nTakeDir && BallCarrying::TryTurnWithBall(*p, this, input, 0)) return;
    }
    int at = m_nContact * 50;
    // The run frames are used up but the contact is still ahead. Behavior 43 halves the remaining
    // gap, so 1000 left gives 500; 44 takes half the distance along the original displacement.
    if (m_nTicks >= m_Param.Info.nRunFrames && m_nElapsedMs < at) {
        // Carried to the contact point; the side touches step across to it.
        M3DXVector3 left = Ground(m_vStartPos + m_Param.vDisplacement - st.vPos);
        if (b == 43) {
            st.vVelocity = M3DXVector3(left.x / 2, 0, left.z / 2);
        } else if (b == 44) {
            CVectorHelper vh;
            st.vVelocity = vh.Vec3FromCoordinateAndLen(CVectorHelper::Distance(left.x, left.z) / 2,
                                                       m_Param.vDisplacement.x, m_Param.vDisplacement.z);
        } else {
            BallCarrying::Stop(*p);
        }
    }
    if (!m_bTouched && ContactDue()) {
        // A computer player's direction is chosen anew at each try, so it reflects where the ball
        // and his destination are now.
        if (m_bComputer) m_nTakeDir = CalculateDribbleDirectionForCPU();
        bool hit = st.nCommand != PLAYER_COMMAND_LOSEBALLINERTIA &&
                   p->CheckCanCollideBall(m_Param.Info.nReach, m_nContactDir, m_Param.nLowHeight, m_Param.nHighHeight,
                                          150, m_nElapsedMs, m_nContact);
        if (hit) {
            Touch();
        } else if (LastContactChance()) {
            BallCarrying::Stop(*p);
            if (st.nCommand == PLAYER_COMMAND_PRESS && (b == 2 || b == 3)) {
                SetComplete(true);
                return;
            }
        }
    }
    bool moved = false;
    if ((b == 43 || b == 44) && p->IsHumanControlled()) {
        int held = p->m_pInput->GetHoldDirection();
        // Counts updates in a row with the held direction within one sixteenth of the take
        // direction; any other input resets it. The third marks the move as a reception, so End
        // skips the sideways dribble.
        m_nDiverted = held >= 0 && CVectorHelper::DirDiffAbsIn(1, held, m_nTakeDir) ? m_nDiverted + 1 : 0;
        if (m_nDiverted > 2) m_bReception = 1;
    }
    if (b == 47 || b == 48) {
        CVectorHelper vh;
        M3DXVector3 v = vh.Vec3FromDirAndLen(st.nJogSpeed, m_nTakeDir);
        int parts = m_nEndTick + 1 > 0 ? m_nEndTick + 1 : 1;
        // Without a reception he also drifts along the contact direction, covering nReach in equal
        // parts: 1700 with end tick 16 adds 100. The lower bound of 1 on parts guards the
        // division.
        if (!m_bReception) v = v + vh.Vec3FromDirAndLen(m_Param.Info.nReach / parts, m_nContactDir);
        st.vVelocity = v;
        st.nTargetSpeed = CVectorHelper::Distance(v.x, v.z);
        moved = true;
    }
    if (!moved) {
        // Splits at half an update before the contact, doubled to avoid halving an odd t. At 50 ms
        // and contact 3, 100 ms is still before it and 150 runs on. Actions can interrupt only on
        // the near side.
        if (m_nElapsedMs * 2 + t < at * 2) {
            MoveBeforeContact();
            if (CheckInteruptByAction()) return;
        } else {
            RunOn();
        }
    }
    // A touch near the line would carry him on through the boards: he stops at the playground's edge.
    if (!BallCarrying::HoldInPlayground(st.vPos)) BallCarrying::Stop(*p);
    // Time advances after the movement, so the first update works at tick 0 while End already sees
    // the new tick.
    m_nElapsedMs += t;
    m_nTicks = m_nElapsedMs / 50;
    End();
}
