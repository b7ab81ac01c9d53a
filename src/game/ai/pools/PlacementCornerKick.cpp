/*
 * Sets up and plays a corner for one side, attacking or defending. OnInitializeAction places
 * everybody, then the defenders pair up with attackers through the mark pool and the attacking
 * side starts its taker. During READY, Update sends idle attackers on short runs; at DONE a
 * computer taker gets a kick from DoDecision, carried out by PlayDecision. Members 0 and 1 have a
 * role on both sides: taker and short option in attack, the man facing the ball and a man near the
 * goal line in defence.
 */
#include "game/ai/pools/PlacementCornerKick.h"
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/Team.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/commands/PlayerCmd_LongPass.h"
#include "game/ai/commands/PlayerCmd_Placement.h"
#include "game/ai/commands/PlayerCmd_RunTo.h"
#include "game/ai/commands/PlayerCmd_ShortPass.h"
#include "game/ai/pools/DribblePool.h"
#include "game/ai/pools/MarkPool.h"
#include "game/ai/pools/PlacementSupport.h"
#include "system/MathKV.h"

CTeam* CPlacementCornerKick::AttackingTeam() const {
    _TeamShareStatus* ss = Status();
    return ss && ss->pSetPieceSide ? ss->pSetPieceSide : m_pTeam;
}

void CPlacementCornerKick::OnInitializeAction() {
    _TeamShareStatus* ss = Status();
    if (!ss || !m_pTeam) return;
    m_nDecisions = 0;
    SetAttackingSide(true);
    m_pTaker = GetMember(0);
    m_pSecond = GetMember(1);
    if (m_bAttacking && ss->pFootBall) ss->pFootBall->PutDownFootball(ss->nSpotX, ss->nSpotZ);
    // Positions come before marks because SetMark moves the markers again, on top of what
    // SetPosition gave them.
    SetPosition();
    if (!m_bAttacking) SetMark();
    if (m_bAttacking) StartTaker(m_pTaker, PLACEMENT_KIND_CORNER);
}

M3DXVector3 CPlacementCornerKick::GetAttackerPosition(int slot) {
    // Slot and grid always refer to the attacking side, so a defending pool calling this gets the
    // area of the attacker with the same slot number.
    CTeam* team = AttackingTeam();
    CPlayer* p = team->GetPlayer(slot);
    if (!p) return M3DXVector3();
    if (m_bAttacking && p == m_pTaker) return p->m_Status.vPos;
    M3DXVector3 spot = Spot();
    // The half he currently stands in picks the side of his area; cell 0 counts as positive. A
    // later call therefore follows him if he has crossed over.
    int zCell = team->PosToGrid(p->m_Status.vPos.z);
    int sign = zCell < 0 ? -1 : 1;
    int cx, cz, spread;
    CRestartPool* attackers = static_cast<CRestartPool*>(team->GetPool(AI_POOL_CORNERKICK));
    if (p == attackers->m_pSecond) {
        const int* step = DIR_TRANSFORM[team->PosToGrid(spot.z) < 1 ? 5 : 7];
        cx = team->PosToGrid(spot.x) + 3 * step[0];
        cz = team->PosToGrid(spot.z) + 3 * step[1];
        spread = 1;
    } else if (slot == 1 || slot == 4) {
        cx = 0, cz = 3 * sign, spread = 0;
    } else if (slot == 2 || slot == 3) {
        cx = 14, cz = 2 * sign, spread = 2;
    } else if (slot >= 5 && slot <= 8) {
        cx = 10, cz = 2 * sign, spread = 1;
    } else if (slot == 9 || slot == 10) {
        cx = 14, cz = zCell == 0 ? 0 : sign, spread = 2;
    } else {
        cx = p->m_Status.nTargetCellX, cz = p->m_Status.nTargetCellZ, spread = 1;
    }
    M3DXVector3 at(team->GridToPos(cx), 0, team->GridToPos(cz));
    // Scatter is added only when the pool asked is the attacking one. Spread 2 shifts x up to 8000
    // either way, spread 1 only in the team's forward direction, and spread 0 not at all; z shifts
    // up to 5000 either way in each case.
    if (m_bAttacking) {
        int dx = spread == 2 ? MathKV::Random(-8000, 8000) : team->ConvertPos(MathKV::Random(spread * 8000));
        at.x += dx;
        at.z += MathKV::Random(-5000, 5000);
    }
    return at;
}

void CPlacementCornerKick::SetPosition() {
    M3DXVector3 spot = Spot();
    CTeam* attacking = AttackingTeam();
    for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer* p = m_pTeam->GetPlayer(i);
        if (!CTeam::IsAvailable(*p)) continue;
        ResetPlayer(p);
        M3DXVector3 at;
        if (p->IsGK()) {
            at = OwnGoalCentre();
        } else if (m_bAttacking && p == m_pTaker) {
            // The taker stands beyond the ball, farther from the middle of the pitch, and faces
            // back across it.
            at = spot + M3DXVector3(0, 0, spot.z < 0 ? -TAKER_OUT : TAKER_OUT);
            p->m_Status.nDirection = static_cast<int16_t>(spot.z < 0 ? 8 : 0);
            p->m_Status.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(p->m_Status.nDirection));
        } else if (!m_bAttacking && p == m_pTaker) {
            CVectorHelper vh;
            int goalX = spot.x < 0 ? -NEAR_POST_X : NEAR_POST_X;
            // The first defender stands FIRST_DEFENDER from the ball on the line towards
            // NEAR_POST_X at z 0.
            at = spot + vh.Vec3FromCoordinateAndLen(FIRST_DEFENDER, goalX - spot.x, -spot.z);
        } else if (m_bAttacking && p == m_pSecond) {
            const int* step = DIR_TRANSFORM[attacking->PosToGrid(spot.z) > 0 ? 7 : 5];
            m_nSecondCellX = attacking->PosToGrid(spot.x) + 3 * step[0];
            m_nSecondCellZ = attacking->PosToGrid(spot.z) + 3 * step[1];
            // Drawn into separate variables so that x is drawn before z; as constructor arguments
            // the two calls could run in either order.
            int x = attacking->GridToPosRandom(m_nSecondCellX);
            int z = attacking->GridToPosRandom(m_nSecondCellZ);
            at = M3DXVector3(x, 0, z);
            p->m_Status.nDirection = static_cast<int16_t>(attacking->PosToGrid(spot.z) > 0 ? 6 : 2);
            p->m_Status.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(p->m_Status.nDirection));
        } else if (!m_bAttacking && p == m_pSecond) {
            // He stands 1000 from the corner's x and 8000 from the middle, on the half away from
            // the corner.
            at = M3DXVector3(spot.x + (m_pTeam->GetAttackDirection() == 0 ? -1000 : 1000), 0,
                             spot.z <= 0 ? 8000 : -8000);
        } else {
            at = GetAttackerPosition(i);
        }
        PlaceAt(p, at);
    }
}

void CPlacementCornerKick::SetMark() {
    CDevice* device = m_pTeam->m_pDevice;
    int ai = device ? device->GetAIType() : 0;
    // For these AI types nobody is assigned, and the defenders stay where SetPosition put them. A
    // side without a device counts as type 0 and does mark.
    if (ai == 1 || ai == 5 || ai == 7 || ai == 8 || ai == 9) return;
    CTeam* op = m_pTeam->m_pOpTeam;
    if (!op) return;
    auto* theirs = static_cast<CPlacementCornerKick*>(op->GetPool(AI_POOL_CORNERKICK));
    int mine[CTeam::PLAYER_COUNT], attackers[CTeam::PLAYER_COUNT], nMine = 0, nAttackers = 0;
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer* p = m_pTeam->GetPlayer(i);
        if (CTeam::IsAvailable(*p) && p != m_pTaker && p != m_pSecond) mine[nMine++] = i;
    }
    // Filled from the highest slot down while the defenders go up, so the lowest defenders meet
    // the highest attackers. If attackers 10 and 7 are taker and second, the list starts 9, 8, 6,
    // and defenders 1, 2 and 3 take them in that order.
    for (int i = CTeam::PLAYER_COUNT - 1; i >= 1; --i) {
        CPlayer* p = op->GetPlayer(i);
        if (CTeam::IsAvailable(*p) && p != theirs->m_pTaker && p != theirs->m_pSecond) attackers[nAttackers++] = i;
    }
    auto* marks = static_cast<CMarkPool*>(m_pTeam->GetPool(AI_POOL_MARK));
    marks->Clean();
    // Remembers that the marks come from this corner, so Update clears the mark pool later only in
    // that case.
    m_bMarking = 1;
    if (m_pTaker && theirs->m_pSecond) marks->Add(m_pTaker->m_nPosIndex, theirs->m_pSecond->m_nPosIndex);
    for (int k = 0; k < nMine && k < nAttackers; ++k) {
        CPlayer* p = m_pTeam->GetPlayer(mine[k]);
        marks->Add(mine[k], attackers[k]);
        // Asks the attackers' own pool, which draws new scatter on each call, so the marker lands
        // near his man and not exactly on him.
        PlaceAt(p, theirs->GetAttackerPosition(attackers[k]));
    }
}

// Picks in two stages: each mate first draws one of his own options by weight, then
// SelectOneDecision chooses among the mates. The list is indexed by slot, so slot 0, the taker and
// mates without an option keep an empty entry.
_CPUDecision CPlacementCornerKick::DoDecision() {
    _CPUDecision list[CTeam::PLAYER_COUNT];
    auto* dribble = static_cast<CDribblePool*>(m_pTeam->GetPool(AI_POOL_DRIBBLE));
    CVectorHelper vh;
    for (int i = 1; i < CTeam::PLAYER_COUNT && dribble; ++i) {
        CPlayer* p = m_pTeam->GetPlayer(i);
        if (!CTeam::IsAvailable(*p) || p == m_pTaker) continue;
        _CPUDecision options[3];
        int n = 0;
        int d = p->m_Status.nBallDist;
        int low = 0, high = 0;
        dribble->CheckShootAngle(p, &low, &high);
        if (high - low >= SHOOT_WINDOW && d >= SHORT_MIN && d <= SHORT_MAX) {
            M3DXVector3 dest = p->m_Status.vPos;
            // Scores are raised to at least 1 so that an option that passed its checks can still
            // be drawn.
            options[n] = {CPU_DECISION_THROUGH_PASS, std::max(1, dribble->GetThroughPassScore(p, &dest)), p, dest};
            ++n;
            options[n] = {CPU_DECISION_SHORT_PASS, std::max(1, dribble->GetShortPassScore(p, -1)), p, p->m_Status.vPos};
            ++n;
        }
        int height = d / HEIGHT_STEP;
        if (d >= LONG_MIN && d <= LONG_MAX && height > MIN_HEIGHT_CELL && p->IsInForbiddenZone(0)) {
            M3DXVector3 target = p->m_Status.vPos;
            if (target.x < 120064 && target.x > -120064) target.x += m_pTeam->ConvertPos(4000);
            // The y of a cross target carries the height, not a position; PlayDecision hands the
            // point to the long pass unchanged.
            target.y = height;
            // The factor 8 favours crosses: a long pass score of 10 weighs as much as a short pass
            // score of 80.
            options[n] = {CPU_DECISION_CROSS, std::max(1, 8 * dribble->GetLongPassScore(p, -1)), p, target};
            ++n;
        }
        if (n == 0) continue;
        int total = 0;
        for (int k = 0; k < n; ++k) total += options[k].nScore;
        // With scores 20, 30 and 50 and r = 35, the first option leaves 15, which is below 30, so
        // the second is taken. The loop stops at the last option, so r equal to the total still
        // gives a valid index.
        int r = n == 1 ? 0 : MathKV::Random(total);
        int k = 0;
        while (k < n - 1 && r >= options[k].nScore) r -= options[k++].nScore;
        list[i] = options[k];
    }
    int chosen = dribble ? dribble->SelectOneDecision(list, CTeam::PLAYER_COUNT, 0, 0) : -1;
    return chosen < 0 ? _CPUDecision() : list[chosen];
}

void CPlacementCornerKick::PlayDecision(const _CPUDecision& d) {
    // Without a usable decision the ball goes long to the player at offset 10, or at offset 9 if
    // that one is missing or is the taker himself.
    if (d.nKind == CPU_DECISION_NONE || !d.pTarget) {
        CPlayer* r = m_pTeam->GetPlayer(m_pTeam->GetPlayerByOffset(10));
        if (!r || r == m_pTaker) r = m_pTeam->GetPlayer(m_pTeam->GetPlayerByOffset(9));
        if (!r) return;
        _LongPassCmdParam start = {r, r->m_Status.vPos, 0};
        m_pTaker->SetCommand(PLAYER_COMMAND_LONGPASS, &start);
    } else if (d.nKind == CPU_DECISION_CROSS) {
        _LongPassCmdParam start = {d.pTarget, d.vPoint, 0};
        m_pTaker->SetCommand(PLAYER_COMMAND_LONGPASS, &start);
    } else {
        // A through pass is played as a short one toward its point, so the corner is always taken.
        _ShortPassCmdParam start = {d.pTarget, d.vPoint};
        m_pTaker->SetCommand(PLAYER_COMMAND_SHORTPASS, &start);
    }
}

void CPlacementCornerKick::Update() {
    _TeamShareStatus* ss = Status();
    if (!ss) return;
    if (ss->nMatchState != MATCH_STATE_CORNER) {
        // Kept until the other side wins the ball, the runners would stand here while their side keeps
        // it: the team AI places them as soon as the corner has been taken.
        if (m_nCount) Clean();
        // The marks outlast the corner and are dropped only when somebody outside the attacking
        // side owns the ball; a loose ball keeps them.
        if (m_bMarking && ss->pBallOwner && ss->pBallOwner->m_pMyTeam != AttackingTeam()) {
            m_pTeam->GetPool(AI_POOL_MARK)->Clean();
            m_bMarking = 0;
        }
        return;
    }
    if (ss->nPlacementState == PLACEMENT_READY) {
        FaceBall(true);
        if (!m_bAttacking) return;
        for (int i = 0; i < m_nCount; ++i) {
            CPlayer* p = m_pMembers[i];
            // Only a member who is waiting and at rest gets a new run, so one already moving is
            // not interrupted.
            if (p == m_pTaker || p->IsGK() || p->m_Status.nState != PLAYER_STATE_WAIT || p->m_Status.nSpeed) continue;
            // A draw below MOVE_CHANCE leaves him standing, so a higher value means fewer runs.
            if (MathKV::Random(100) < MOVE_CHANCE) continue;
            int speed = MathKV::Random(1) ? p->m_Status.nJogSpeed : p->m_Status.nRunSpeed;
            _RunToCmdParam run = {1, speed, 1, GetAttackerPosition(p->m_nPosIndex)};
            p->SetCommand(PLAYER_COMMAND_RUNTO, &run);
        }
        return;
    }
    if (ss->nPlacementState != PLACEMENT_DONE || !m_bAttacking || !PlacementSupport::ComputerTakes(m_pTaker)) return;
    // Once the kick is ordered the taker should no longer count as waiting, so this keeps later
    // updates from deciding again.
    if (!IsWaitingTaker(m_pTaker)) return;
    ++m_nDecisions;
    PlayDecision(DoDecision());
}
