/*
 * Takes a keeper who holds the ball through turning, reaching the band, running and distributing.
 * m_nPhase is the shared step, and Update tests the phases in ascending order without else, so
 * when one ends the next can run in the same update. A computer keeper distributes as soon as he
 * reaches the run; a human moves within limits until an action or the frame limit. The last phase
 * fills a record with kind, receiver and target for the kick-out state.
 */
#include "game/ai/states/PlayerState_GK_RunWithBall.h"
#include <algorithm>
#include <cstdlib>
#include "game/ai/Behaviors.h"
#include "game/ai/FootBall.h"
#include "game/ai/GroundPlane.h"
#include "game/ai/Input.h"
#include "game/ai/Player.h"
#include "game/ai/Team.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/pools/DribblePool.h"
#include "game/ai/states/PlayerState_GK_KickOut.h"
#include "system/MathKV.h"

using ground::Len;

namespace {
// The band of his half from which he distributes the ball, |x|.
const int kLineNear = 102400, kLineFar = 0x1C100;
const int kRunMaxZ = 29952;
const int kHumanFrames = 100;
const int kLongThrow = 38079;
const int kThrowReach = 92160;
const int kPuntReceiver = 51200, kPuntLead = 11000, kPuntMax = 0x2C000;

}  // namespace

void CPlayerState_GK_RunWithBall::Start(void* start) {
    CPlayerState::Start(start);
    m_nPhase = PHASE_TURN;
    m_nFrames = 0;
}

int CPlayerState_GK_RunWithBall::Upfield() const { return m_pPlayer->m_pMyTeam->GetAttackDirection() ? 4 : 12; }

void CPlayerState_GK_RunWithBall::Update() {
    CPlayer* p = m_pPlayer;
    if (!p->m_pMyTeam || !p->m_pShareStatus || p->m_pShareStatus->nPeriod == 5) return;
    // Checked before the phases, so none runs without the ball. The save state's Finish may enter
    // this state without it, and he then leaves for guarding here.
    if (m_pFootBall->GetCapture() != p) {
        SetComplete(true);
        p->SetState(PLAYER_STATE_GK_GUARDMOVE, nullptr);
        return;
    }
    if (m_nPhase == PHASE_TURN) TurnToOpTeam();
    if (m_nPhase == PHASE_TO_LINE) RunToDefault();
    if (m_nPhase == PHASE_RUN) RunWithBall();
    if (m_nPhase == PHASE_DISTRIBUTE) KickOutBall();
}

void CPlayerState_GK_RunWithBall::TurnToOpTeam() {
    _PlayerStatus& st = *m_pStatus;
    if (st.nBehavior != BEHAVIOR_GK_RUN_WITH_BALL) m_pPlayer->SetBehavior(BEHAVIOR_GK_RUN_WITH_BALL);
    st.nTargetSpeed = st.nSpeed = 0;
    st.vVelocity = M3DXVector3();
    int d = CVectorHelper::DirDiff(st.nDirection, Upfield());
    // One sixteenth of a turn per update, so a half turn takes eight. The mask wraps 15 + 1 to 0
    // and 0 - 1 to 15.
    if (d != 0) st.nDirection = static_cast<int16_t>((st.nDirection + (d > 0 ? 1 : -1)) & 15);
    st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(st.nDirection));
    if (st.nDirection == Upfield()) m_nPhase = PHASE_TO_LINE;
}

void CPlayerState_GK_RunWithBall::RunToDefault() {
    _PlayerStatus& st = *m_pStatus;
    const int x = std::abs(st.vPos.x);
    if (x >= kLineNear && x <= kLineFar) {
        m_nPhase = PHASE_RUN;
        return;
    }
    // Out of the band toward the middle he backs toward his goal; deeper he runs out.
    const bool back = x < kLineNear;
    const int upfield = m_pPlayer->m_pMyTeam->GetAttackDirection() ? 1 : -1;
    // Attacking toward +x, a keeper at x = -90000 is short of 102400, so he backs toward -x; at
    // -120000 he is past 114944 and runs toward +x.
    const int way = back ? -upfield : upfield;
    if (st.nBehavior != (back ? 163 : 162))
        m_pPlayer->SetBehavior(back ? BEHAVIOR_GK_RUN_BACKWARD_WITHBALL : BEHAVIOR_GK_RUN_WITH_BALL);
    st.nTargetSpeed = st.nSpeed = st.nRunSpeed;
    st.vVelocity = M3DXVector3(way * st.nRunSpeed, 0, 0);
}

void CPlayerState_GK_RunWithBall::RunWithBall() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    if (!p->IsHumanControlled()) {
        st.nTargetSpeed = st.nSpeed = 0;
        st.vVelocity = M3DXVector3();
        m_nPhase = PHASE_DISTRIBUTE;
        return;
    }
    RunByInput();
    // Counts updates, not milliseconds: the 101st ends the run. If no action has come by then,
    // KickOutBall punts.
    if (++m_nFrames > kHumanFrames) {
        m_nPhase = PHASE_DISTRIBUTE;
        return;
    }
    int action = p->m_pInput->GetPowerGuageAction();
    if (action == 1 || action == 2 || action == 4) {
        m_nPhase = PHASE_DISTRIBUTE;
    } else if (action != 0) {
        p->ClearInputCache(1, 1);
        p->ClearPowerGuage();
    }
}

void CPlayerState_GK_RunWithBall::RunByInput() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    const int held = p->m_pInput->GetHoldDirection();
    const int upfield = p->m_pMyTeam->GetAttackDirection() ? 1 : -1;
    int mx = 0, mz = 0;
    if (held >= 0) {
        // The eight compass moves.
        CVectorHelper vh;
        // Rounds the 16 directions to the 8 even ones: 3 becomes 4, 4 stays 4, and 15 becomes 16,
        // which the mask makes 0. Just the signs of the vector are kept, so its length does not
        // matter.
        M3DXVector3 w = vh.Vec3FromDirAndLen(4096, (held + 1) & 14);
        mx = w.x > 0 ? 1 : w.x < 0 ? -1 : 0;
        mz = w.z > 0 ? 1 : w.z < 0 ? -1 : 0;
    }
    const int x = std::abs(st.vPos.x);
    // Each part of the move stops at the edge of the band and of the width he may use.
    if (mz != 0 && std::abs(st.vPos.z) > kRunMaxZ && (mz > 0) == (st.vPos.z > 0)) mz = 0;
    if (mx != 0) {
        bool towardGoal = mx * upfield < 0;
        if ((towardGoal && x > kLineFar) || (!towardGoal && x < kLineNear)) mx = 0;
    }
    int facing = CVectorHelper::DegreeFromDir(Upfield());
    int behavior = BEHAVIOR_GK_STAND_WITH_BALL;
    if (mx != 0 || mz != 0) {
        int moveAngle = CVectorHelper::DegreeFromCoordinate(mx, mz);
        if (mx * upfield < 0) {
            behavior = BEHAVIOR_GK_RUN_BACKWARD_WITHBALL;
            // Moving toward his goal he faces the opposite way, so he keeps looking upfield. The
            // sum may pass 65535; the casts below wrap it.
            facing = moveAngle + CVectorHelper::ANGLE_HALF_TURN;
        } else {
            behavior = BEHAVIOR_GK_RUN_WITH_BALL;
            facing = moveAngle;
        }
        CVectorHelper vh;
        st.vVelocity = vh.Vec3FromCoordinateAndLen(st.nJogSpeed, mx * 4096, mz * 4096);
        st.nTargetSpeed = st.nSpeed = st.nJogSpeed;
    } else {
        st.vVelocity = M3DXVector3();
        st.nTargetSpeed = st.nSpeed = 0;
    }
    if (st.nBehavior != behavior) p->SetBehavior(behavior);
    int d = CVectorHelper::DegreeDiff(st.nFacing, facing);
    // He turns at most 4096, a sixteenth of a turn, per update: a difference of 10000 takes two
    // full steps, and the third lands on the target.
    if (d > 4096)
        st.nFacing = static_cast<uint16_t>(st.nFacing + 4096);
    else if (d < -4096)
        st.nFacing = static_cast<uint16_t>(st.nFacing - 4096);
    else
        st.nFacing = static_cast<uint16_t>(facing);
    st.nDirection = static_cast<int16_t>(CVectorHelper::DirFromDegree(st.nFacing));
}

int CPlayerState_GK_RunWithBall::ThrowDirection(int d) const {
    d &= 15;
    // Gives 1 to 7 when attacking toward +x, otherwise 9 to 15. 16 - d mirrors a direction, so 12
    // becomes 4; 0 and 8 are their own mirror images and get fixed values two steps from upfield.
    if (m_pPlayer->m_pMyTeam->GetAttackDirection()) {
        if (d >= 9) return 16 - d;
        if (d == 8) return 6;
        if (d == 0) return 2;
    } else {
        if (d >= 1 && d <= 7) return 16 - d;
        if (d == 8) return 10;
        if (d == 0) return 14;
    }
    return d;
}

int CPlayerState_GK_RunWithBall::PuntDirection(int d) const {
    const bool plusX = m_pPlayer->m_pMyTeam->GetAttackDirection() != 0;
    if (d < 0) return Upfield();
    d &= 15;
    // Straight at his own goal is no punt: it goes straight upfield instead.
    if (d == (plusX ? 12 : 4)) return Upfield();
    // The other directions snap to one step either side of upfield: attacking toward +x, 0 gives 3
    // and 9 gives 5, while 4 falls through unchanged.
    if (d < 4 || d > 12) return plusX ? 3 : 13;
    if (d >= 5 && d <= 11) return plusX ? 5 : 11;
    return d;
}

_CPUDecision CPlayerState_GK_RunWithBall::DoDecision() {
    CPlayer* p = m_pPlayer;
    CTeam* team = p->m_pMyTeam;
    CDribblePool* pool = static_cast<CDribblePool*>(team->GetPool(AI_POOL_DRIBBLE));
    _CPUDecision list[CTeam::PLAYER_COUNT];
    const M3DXVector3& ball = m_pFootBall->m_vPos;
    // Slot 0 is left as constructed and is returned at the end when nothing is chosen; without a
    // pool the loop does not run.
    for (int i = 1; i < CTeam::PLAYER_COUNT && pool; ++i) {
        CPlayer* mate = team->GetPlayer(i);
        if (!CTeam::IsAvailable(*mate)) continue;
        int around = pool->GetOpPlayerAroundMe(mate, 0);
        int dist = Len(mate->m_Status.vPos - ball);
        // From 46081 to 92159 both kinds of pass are scored; outside its range a kind scores 0.
        int shortScore = dist >= 10753 && dist <= 92159 ? pool->GetShortPassScore(mate, around) : 0;
        int longScore = dist >= 46081 && dist <= 140799 ? pool->GetLongPassScore(mate, around) : 0;
        int sum = shortScore + longScore;
        if (sum <= 0) continue;
        _CPUDecision& d = list[i];
        // A weighted draw: with scores 30 and 10, a number below 30 keeps the short pass with
        // score 30, a higher one the long pass with 10. SelectOneDecision thus sees one kind per
        // team-mate.
        int r = MathKV::Random(0, sum);
        if (r < shortScore) {
            d.nKind = CPU_DECISION_SHORT_PASS;
            d.nScore = shortScore;
        } else {
            d.nKind = CPU_DECISION_LONG_PASS;
            d.nScore = longScore;
        }
        d.pTarget = mate;
        d.vPoint = mate->m_Status.vPos;
    }
    int chosen = pool ? pool->SelectOneDecision(list, CTeam::PLAYER_COUNT, 0, 0) : -1;
    return list[chosen >= 0 && chosen < CTeam::PLAYER_COUNT ? chosen : 0];
}

void CPlayerState_GK_RunWithBall::KickOutBall() {
    CPlayer* p = m_pPlayer;
    _PlayerStatus& st = *m_pStatus;
    if (st.nBehavior == BEHAVIOR_GK_RUN_WITH_BALL) {
        // While running he waits for one of three animation keys of 512 clock units: a clock of
        // 6144 is key 12. Returning leaves the phase unchanged, so the next update tries again.
        int key = p->m_Anim.nClock >> 9;
        if (key != 0 && key != 12 && key != 27) return;
    }
    CVectorHelper vh;
    _GKKickOutStartParam rec = {GK_KICKOUT_PUNT, nullptr, M3DXVector3()};
    int punt = -1;
    auto throwTo = [&](CPlayer* receiver, const M3DXVector3& point) {
        rec.pReceiver = receiver;
        rec.vTarget = point;
        rec.nKind = Len(point - st.vPos) > kLongThrow ? GK_KICKOUT_LONG_THROW : GK_KICKOUT_SHORT_THROW;
    };
    if (p->IsHumanControlled()) {
        int cached = p->m_pInput->GetDirectionCache();
        // Only action 2 throws; 1, 4 or a run that reached the frame limit without an action gives
        // a punt.
        if (p->m_pInput->GetPowerGuageAction() == 2) {
            int d = ThrowDirection(cached >= 0 ? cached : st.nDirection);
            M3DXVector3 point = st.vPos + vh.Vec3FromDirAndLen(25600, d);
            CPlayer* receiver = nullptr;
            p->SelectPassPoint(d, 0, 100, &point, &receiver);
            throwTo(receiver, point);
        } else {
            punt = PuntDirection(cached);
        }
    } else {
        _CPUDecision d = DoDecision();
        // DoDecision measures from the ball, this test from the keeper. A long pass, no decision
        // or a team-mate too far away becomes a punt, whose direction does not depend on that
        // team-mate.
        if (d.nKind == CPU_DECISION_SHORT_PASS && d.pTarget && Len(d.pTarget->m_Status.vPos - st.vPos) < kThrowReach)
            throwTo(d.pTarget, d.vPoint);
        else
            punt = (p->m_pMyTeam->GetAttackDirection() ? 3 : 11) + MathKV::Random(0, 2);
    }
    if (punt >= 0) {
        M3DXVector3 point = st.vPos + vh.Vec3FromDirAndLen(kPuntMax, punt);
        CPlayer* receiver = nullptr;
        p->SelectPassPoint(punt, 1, 100, &point, &receiver);
        rec.nKind = GK_KICKOUT_PUNT;
        rec.pReceiver = receiver;
        rec.vTarget = M3DXVector3(point.x, 0, point.z);
        // He is led upfield only if he stands within 51200 of the chosen point. Otherwise he stays
        // the receiver, but the ball goes to the point.
        if (receiver && Len(receiver->m_Status.vPos - point) <= kPuntReceiver) {
            rec.vTarget = receiver->m_Status.vPos + vh.Vec3FromDirAndLen(kPuntLead, Upfield());
            rec.vTarget.y = 0;
        }
        M3DXVector3 way = rec.vTarget - st.vPos;
        // Comes after the lead, which can push the target past the limit: 190000 is cut to 180224
        // in the same direction.
        if (Len(way) > kPuntMax) {
            rec.vTarget = st.vPos + vh.Vec3FromCoordinateAndLen(kPuntMax, way.x, way.z);
            rec.vTarget.y = 0;
        }
        // Set before the state change, because the kick-out's Start takes its velocity and its
        // turn from these two.
        st.nDirection = static_cast<int16_t>(punt & 15);
        st.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(punt));
    }
    SetComplete(true);
    p->SetState(PLAYER_STATE_GK_KICKOUT, &rec);
}
