/*
 * Runs the one player a side sends after a ball nobody holds. Add replaces the previous member and
 * sets his reaction delay; Update counts it down, drops him once the ball is owned or out of
 * bounds, and then keeps making him the receiver. A computer player also gets one call of
 * DoDirect, which tries CheckShoot, CheckOutOfTrouble and CheckPass in that order; the last two
 * leave their answer in m_vTarget and m_pPassTarget. A player with input goes through UpdateHuman
 * instead and has no first-time decision. Ball, last kicker and receivers are read from the team's
 * share status.
 */
#include "game/ai/pools/GoForBallPool.h"
#include <algorithm>
#include <cstdlib>
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/pools/DribblePool.h"
#include "system/MathKV.h"

namespace {

bool IsLongPassBall(const CFootBall* ball) {
    return ball->m_nState == FOOTBALL_LONGPASS || ball->m_nState == FOOTBALL_CROSS;
}

int Dist(const M3DXVector3& a, const M3DXVector3& b) { return CVectorHelper::Distance(a.x - b.x, a.z - b.z); }

}  // namespace

int CGoForBallPool::Add(int slot) {
    CPlayer* p = m_pTeam ? m_pTeam->GetPlayer(slot) : nullptr;
    if (!p || !CTeam::IsAvailable(*p)) return 0;
    // The pool has room for one, so the old member leaves before the base class takes the new one.
    // Adding the present member again skips the removal.
    if (Member() && Member() != p) Remove(Member()->m_nPosIndex);
    if (!CAIPool::Add(slot)) return 0;
    _TeamShareStatus* ss = m_pTeam->m_pShareStatus;
    CFootBall* ball = ss ? ss->pFootBall : nullptr;
    CPlayer* kicker = ss ? ss->pLastKicker : nullptr;
    m_bHuman = p->m_pInput ? 1 : 0;
    // Ability below 60 counts as 60, so the delay runs from 15 updates at 60 down to 5 at 100;
    // ability 80 gives 20 / 4 + 5 = 10.
    m_nDelay = (100 - std::max(p->Ability(4), 60)) / 4 + 5;
    bool throwIn = kicker && kicker->m_Status.nCommand == PLAYER_COMMAND_THROWIN;
    if ((ball && IsLongPassBall(ball)) || p->m_Status.nPrevCommand == PLAYER_COMMAND_LOSEBALLINERTIA || throwIn)
        m_nDelay = 0;
    m_bFirstTimeDone = 0;
    // Stands after the zeroing above, so at difficulty 0 a computer player waits 30 updates even
    // for a long pass or a throw-in.
    if (!p->IsHumanControlled() && GetDifficult() == 0) {
        m_nDelay = 30;
        // The easiest computer meets half its balls without a first-time kick.
        if (MathKV::Random(100) > 50) m_bFirstTimeDone = 1;
    }
    m_pPassTarget = nullptr;
    return 1;
}

int CGoForBallPool::RemainingTravel() const {
    CFootBall* ball = m_pTeam->m_pShareStatus->pFootBall;
    M3DXVector3 dest;
    ball->GetBallCurrentDest(&dest, nullptr);
    return Dist(ball->m_vPos, dest);
}

void CGoForBallPool::Update() {
    CPlayer* p = Member();
    _TeamShareStatus* ss = m_pTeam ? m_pTeam->m_pShareStatus : nullptr;
    if (!p || !ss || !ss->pFootBall) return;
    CFootBall* ball = ss->pFootBall;
    if (ss->pBallOwner || CPlayerCmd_GetBall::IsPointOutOfBound(ball->m_vPos, nullptr)) {
        Remove(p->m_nPosIndex);
        return;
    }
    // A short pass of his own side nearly there: he waits for it rather than running at it.
    bool hold = ball->m_nState == FOOTBALL_PASS && m_pTeam->m_nAttackFlag == 1 && RemainingTravel() <= 32767;
    // While he holds, the countdown stands still. A delay that has already reached 0 is untouched,
    // so hold does not stop a player who has reacted.
    if (m_nDelay > 0 && !hold) m_nDelay--;
    if (m_nDelay > 0) return;
    if (m_bHuman) {
        UpdateHuman(p);
        return;
    }
    if (!p->IsBallReceiver() || p->m_Status.nCommand != PLAYER_COMMAND_GETBALL) p->SetBallReceiver();
    // The flag is set before the call and stays set when no check succeeds, so the decision is
    // made at most once for each Add.
    if (!m_bFirstTimeDone) {
        m_bFirstTimeDone = 1;
        DoDirect();
    }
}

void CGoForBallPool::UpdateHuman(CPlayer* p) {
    _TeamShareStatus* ss = m_pTeam->m_pShareStatus;
    CPlayer* receiver = ss->pReceiver[m_pTeam->m_nTeamIndex & 1];
    // Nothing to do when the side's receiver is already fetching the ball, or when the ball is
    // within 600 of this player.
    if ((receiver && receiver->m_Status.nCommand == PLAYER_COMMAND_GETBALL) || p->m_Status.nBallDist <= 600) return;
    CPlayer* kicker = ss->pLastKicker;
    // After a kick by the other side he gives up the receiver role if he has it, so he is not
    // steered to the ball automatically.
    if (kicker && kicker->m_pMyTeam != m_pTeam) {
        if (ss->pReceiver[m_pTeam->m_nTeamIndex & 1] == p) ss->pReceiver[m_pTeam->m_nTeamIndex & 1] = nullptr;
        return;
    }
    if (m_pTeam->m_nAttackFlag == 1 || !ss->pFootBall->IsBallMoving()) p->SetBallReceiver();
}

void CGoForBallPool::DoDirect() {
    CPlayer* p = Member();
    if (!p) return;
    CFootBall* ball = m_pTeam->m_pShareStatus->pFootBall;
    m_vTarget = p->m_Status.vPos;
    m_pPassTarget = nullptr;
    m_bCross = false;
    // The order is the priority: a clearance is tried only when no shot is on, and a pass only
    // when neither is.
    if (CheckShoot()) {
        const M3DXVector3& at = p->m_Status.vPos;
        // Power grows with the distance from the goal line and from the middle. At x 102400, z
        // 12800: c = 50 - 400 + 528 = 178, power = 20 + 118 / 6 = 39. With c at 60 or less it
        // stays at 20.
        int c = std::abs(at.z) / 256 - std::abs(at.x) / 256 + 528;
        int power = 20 + (c > 60 ? (c - 60) / 6 : 0);
        M3DXVector3 aim;
        p->SelectShootPoint(0, power, &aim);
        p->TestActionAvailable(4, power, nullptr, &aim, 0);
    } else if (CheckOutOfTrouble()) {
        p->TestActionAvailable(IsLongPassBall(ball) ? 2 : 1, 100, m_pPassTarget, &m_vTarget, 0);
    } else if (CheckPass()) {
        // A cross carries its power in the point's height.
        if (m_bCross)
            p->TestActionAvailable(0xC001, m_vTarget.y, m_pPassTarget, &m_vTarget, 0);
        else
            p->TestActionAvailable(2, 100, m_pPassTarget, &m_vTarget, 0);
    }
}

bool CGoForBallPool::CheckShoot() {
    CPlayer* p = Member();
    CFootBall* ball = m_pTeam->m_pShareStatus->pFootBall;
    int lower = 0, upper = 0;
    static_cast<CDribblePool*>(m_pTeam->GetPool(AI_POOL_DRIBBLE))->CheckShootAngle(p, &lower, &upper);
    // A receiver meeting a cross in this zone shoots whatever the distance or angle.
    if (ball->m_nState == FOOTBALL_CROSS && p->IsBallReceiver() && p->IsInForbiddenZone(0)) return true;
    M3DXVector3 goal(m_pTeam->ConvertPos(CFootBall::GOAL_LINE_X), 0, 0);
    if (Dist(p->m_Status.vPos, goal) >= 40704) return false;
    bool open = upper - lower >= 1200;
    int z = p->m_Status.vPos.z / 256;
    // The division drops the remainder, so this accepts z strictly between -23040 and 23040. Wider
    // out he needs the keeper near the ball or a shooting window of at least 1200.
    if (z >= -89 && z <= 89) return true;
    CPlayer* keeper = m_pTeam->m_pOpTeam ? m_pTeam->m_pOpTeam->GetPlayer(0) : nullptr;
    bool keeperClose = keeper && CTeam::IsAvailable(*keeper) && Dist(keeper->m_Status.vPos, ball->m_vPos) < 20000;
    return keeperClose || open;
}

bool CGoForBallPool::CheckPass() {
    CPlayer* p = Member();
    CTeam* team = m_pTeam;
    CTeam* op = team->m_pOpTeam;
    CFootBall* ball = team->m_pShareStatus->pFootBall;
    const M3DXVector3& at = p->m_Status.vPos;
    // With a low ball deep in the opposing corner the cross search alone decides: if it finds
    // nothing, the ordinary pass below is not tried.
    if (ball->m_vPos.y < 1500 && (ball->m_vPos.x > 120063 || ball->m_vPos.x < -120832) &&
        team->IsPlayerInAttackArea(p) && team->IsInOpCorner(p))
        return m_bCross = p->SelectPassPoint_Cross(&m_vTarget, &m_pPassTarget) != 0;
    if (!op) return false;
    // He passes first time only under pressure, meaning an available opponent at most 1 grid cell
    // away in x and 2 in z.
    bool pressed = false;
    int gx = team->PosToGrid(at.x), gz = team->PosToGrid(at.z);
    for (int i = 0; i < CTeam::PLAYER_COUNT && !pressed; ++i) {
        const CPlayer& o = op->m_Players[i];
        pressed = CTeam::IsAvailable(o) && std::abs(team->PosToGrid(o.m_Status.vPos.x) - gx) <= 1 &&
                  std::abs(team->PosToGrid(o.m_Status.vPos.z) - gz) <= 2;
    }
    if (!pressed) return false;
    int reach = IsLongPassBall(ball) ? 38400 : 24576;
    int facing = CVectorHelper::DirFromDegree(p->m_Status.nFacing);
    int offside = team->ConvertPos(team->m_nOffsideLine);
    CPlayer* best = nullptr;
    int bestValue = 0;
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer& mate = team->m_Players[i];
        // Both sides of the offside comparison go through ConvertPos, so the same test works for
        // either direction of attack.
        if (&mate == p || !CTeam::IsAvailable(mate) || team->ConvertPos(mate.m_Status.vPos.x) > offside) continue;
        if (mate.m_Status.nBallDist <= 18751) continue;
        int dx = mate.m_Status.vPos.x - at.x, dz = mate.m_Status.vPos.z - at.z;
        int dir = CVectorHelper::DirFromCoordinate(dx, dz);
        int frameDir = team->ConvertDir(dir);
        int d = CVectorHelper::Distance(dx, dz);
        // Directions are turned into the team's own frame first; values above 7 are dropped, as
        // are mates more than 5 steps off his facing or beyond reach.
        if (frameDir > 7 || std::abs(CVectorHelper::DirDiff(dir, facing)) > 5 || d > reach) continue;
        if (p->IsNearForbiddenZone(1) && mate.IsNearForbiddenZone(1) && ball->m_vPos.y > 3000) continue;
        int angle = CVectorHelper::DegreeFromCoordinate(dx, dz);
        // One available opponent in the sector between passer and mate, the keeper included, rules
        // the mate out. The sector is only as long as the pass, so men behind the mate do not
        // count.
        bool blocked = false;
        for (int k = 0; k < CTeam::PLAYER_COUNT && !blocked; ++k) {
            const CPlayer& o = op->m_Players[k];
            blocked = CTeam::IsAvailable(o) && team->IsPlayerInSector(angle, 1820, d, &o, nullptr, nullptr, false, at);
        }
        if (blocked) continue;
        // Only a strictly higher value replaces the best, so ties go to the lowest slot. If slots
        // 3, 6 and 9 have directions 1, 4 and 5, they score 100, 200 and 200, and slot 6 gets the
        // ball.
        int value = frameDir >= 2 && frameDir <= 6 ? 200 : 100;
        if (value > bestValue) best = &mate, bestValue = value;
    }
    if (!best) return false;
    m_pPassTarget = best;
    m_vTarget = best->m_Status.vPos;
    return true;
}

bool CGoForBallPool::CheckOutOfTrouble() {
    CPlayer* p = Member();
    CTeam* team = m_pTeam;
    CTeam* op = team->m_pOpTeam;
    _TeamShareStatus* ss = team->m_pShareStatus;
    CFootBall* ball = ss->pFootBall;
    const M3DXVector3& at = p->m_Status.vPos;
    int attack = team->m_nAttackDirection > 0 ? 4 : 12;
    // Starts from a point 140800 ahead and lets SelectPassPoint adjust point and receiver. It
    // returns true even without a receiver, so the ball is cleared anyway.
    auto clearForwards = [&]() {
        M3DXVector3 target = at + M3DXVector3(team->ConvertPos(140800), 0, 0);
        CPlayer* receiver = nullptr;
        p->SelectPassPoint(attack, SELECTPASSPOINT_LONGPASS, 100, &target, &receiver);
        m_vTarget = target;
        m_pPassTarget = receiver;
        return true;
    };
    auto opponentsWithin = [&](int radius) {
        int n = 0;
        for (int i = 0; op && i < CTeam::PLAYER_COUNT; ++i)
            if (CTeam::IsAvailable(op->m_Players[i]) && Dist(op->m_Players[i].m_Status.vPos, at) <= radius) n++;
        return n;
    };
    // Outside this zone the only ball cleared is a long one last kicked by a goalkeeper, and only
    // with an opponent within 4000.
    if (!p->IsInForbiddenZone(1)) {
        CPlayer* kicker = ss->pLastKicker;
        bool goalKickBall = ball->m_nState == FOOTBALL_LONGPASS && kicker && kicker->IsGK();
        return goalKickBall && opponentsWithin(4000) > 0 && clearForwards();
    }
    if (IsLongPassBall(ball)) return clearForwards();
    // Trouble means at least one opponent within 2 cells and at least four within 4 cells.
    if (opponentsWithin(2 * FORM_CELL) == 0 || opponentsWithin(4 * FORM_CELL) <= 3) return false;
    auto* dribble = static_cast<CDribblePool*>(team->GetPool(AI_POOL_DRIBBLE));
    int score[CTeam::PLAYER_COUNT] = {};
    int total = 0;
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer& mate = team->m_Players[i];
        int d = Dist(mate.m_Status.vPos, at);
        if (&mate == p || !CTeam::IsAvailable(mate) || d < 92160 || d > 140800) continue;
        // The added 10 keeps every mate in range in the draw, even one whose long pass score is 0
        // or negative. Slots passed over above keep score 0.
        score[i] = std::max(dribble->GetLongPassScore(&mate, -1), 0) + 10;
        total += score[i];
    }
    if (total == 0) return false;
    int r = MathKV::Random(total - 1);
    // Weighted draw: r is used up slot by slot. With slot 2 at 10, slot 5 at 30 and r = 15, slot 1
    // takes nothing, slot 2 leaves 5, slots 3 and 4 take nothing, and the walk stops at slot 5
    // because 5 < 30. A slot with score 0 is stepped over.
    int chosen = 1;
    while (chosen < CTeam::PLAYER_COUNT - 1 && r >= score[chosen]) r -= score[chosen++];
    m_pPassTarget = &team->m_Players[chosen];
    // x is drawn before z: two calls in one expression would run in either order.
    int dx = MathKV::Random(-12800, 12800);
    int dz = MathKV::Random(-12800, 12800);
    m_vTarget = m_pPassTarget->m_Status.vPos + M3DXVector3(dx, 0, dz);
    return true;
}
