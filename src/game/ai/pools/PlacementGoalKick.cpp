/*
 * Sets both sides up for a goal kick and lets a computer-controlled taker play it.
 * OnInitializeAction fixes the shared spot, taker and ball on the kicking side, then places the
 * other players of whichever side owns the pool. Update waits until the placement reaches
 * PLACEMENT_DONE; DoDecision then weighs the team-mates and PlayDecision turns the choice into a
 * command for the taker.
 */
#include "game/ai/pools/PlacementGoalKick.h"
#include "game/ai/FootBall.h"
#include "game/ai/Team.h"
#include "game/ai/commands/PlayerCmd_LongPass.h"
#include "game/ai/commands/PlayerCmd_Placement.h"
#include "game/ai/commands/PlayerCmd_ShortPass.h"
#include "game/ai/pools/DribblePool.h"
#include "game/ai/pools/PlacementSupport.h"
#include "system/MathKV.h"

void CPlacementGoalKick::OnInitializeAction() {
    _TeamShareStatus* ss = Status();
    if (!ss || !m_pTeam) return;
    m_nDecisions = 0;
    SetAttackingSide(true);
    m_pTaker = nullptr;
    if (m_bAttacking) {
        // Only the sign of the incoming z matters: -300 becomes -SPOT_Z, and zero goes to the
        // positive side.
        ss->nSpotZ = ss->nSpotZ < 0 ? -SPOT_Z : SPOT_Z;
        m_pTaker = m_pTeam->GetPlayer(m_pTeam->GetPlayerNear(0));
        ss->pSetPieceTaker = m_pTaker;
        if (ss->pBallOwner) ss->pBallOwner->LoseBall();
        if (ss->pFootBall) ss->pFootBall->PutDownFootball(ss->nSpotX, ss->nSpotZ);
        StartTaker(m_pTaker, PLACEMENT_KIND_TOWARD_GOAL);
    }
    SetPositions();
}

void CPlacementGoalKick::SetPositions() {
    InitializePositionGrid();
    int from = m_bAttacking ? 10 : -15, to = m_bAttacking ? 15 : -10;
    int value = m_pTeam->m_nTeamIndex + 1;
    for (int x = from; x <= to; ++x)
        for (int z = -6; z <= 6; ++z) m_pTeam->GridCell(x, z) |= static_cast<uint8_t>(value);
    m_pTeam->SetDefaultPosition(0, 0);
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer* p = m_pTeam->GetPlayer(i);
        if (!CTeam::IsAvailable(*p)) continue;
        ResetPlayer(p);
        M3DXVector3 at(m_pTeam->GridToPos(p->m_Status.nTargetCellX - 1), 0,
                       m_pTeam->GridToPos(p->m_Status.nTargetCellZ));
        PlaceAt(p, at);
        SelectPosition(p, true);
        // Set after SelectPosition, so the destination ends up equal to the spot he stands on and
        // he has nowhere to walk.
        p->m_Status.vDest = p->m_Status.vPos;
    }
}

_CPUDecision CPlacementGoalKick::DoDecision() {
    _CPUDecision list[CTeam::PLAYER_COUNT];
    auto* dribble = static_cast<CDribblePool*>(m_pTeam->GetPool(AI_POOL_DRIBBLE));
    for (int i = 1; i < CTeam::PLAYER_COUNT && dribble; ++i) {
        CPlayer* p = m_pTeam->GetPlayer(i);
        if (!CTeam::IsAvailable(*p) || p == m_pTaker) continue;
        int d = p->m_Status.nBallDist;
        // The two ranges overlap from 46081 to 92159, where a team-mate can score for both passes;
        // nearer than 10753 or beyond 140799 he scores for neither.
        int shortScore = d >= SHORT_MIN && d <= SHORT_MAX ? dribble->GetShortPassScore(p, -1) : 0;
        int longScore = d >= LONG_MIN && d <= LONG_MAX ? dribble->GetLongPassScore(p, -1) : 0;
        if (shortScore + longScore <= 0) continue;
        // A draw weighted by the scores: with 30 for short and 10 for long, a result below 30 out
        // of 40 gives the short pass. The test above keeps the total from being zero.
        bool isShort = MathKV::Random(shortScore + longScore) < shortScore;
        list[i].nKind = isShort ? CPU_DECISION_SHORT_PASS : CPU_DECISION_LONG_PASS;
        list[i].nScore = isShort ? shortScore : longScore;
        list[i].pTarget = p;
        list[i].vPoint = p->m_Status.vPos;
    }
    // Choices are stored under the player's slot, so skipped players leave default entries and the
    // returned index applies to the list directly.
    int chosen = dribble ? dribble->SelectOneDecision(list, CTeam::PLAYER_COUNT, 0, 0) : -1;
    return chosen < 0 ? _CPUDecision() : list[chosen];
}

void CPlacementGoalKick::PlayDecision(const _CPUDecision& d) {
    CPlayer* r = d.pTarget;
    if (d.nKind == CPU_DECISION_NONE || !r) r = m_pTeam->GetPlayer(m_pTeam->GetPlayerNear(2));
    if (!r) return;
    // A long choice at distance 50000 still goes out as a short pass, because it does not exceed
    // 61079.
    bool longKick = d.nKind == CPU_DECISION_LONG_PASS && r->m_Status.nBallDist > LONG_KICK_BEYOND;
    if (longKick) {
        _LongPassCmdParam start = {r, r->m_Status.vPos, 0};
        m_pTaker->SetCommand(PLAYER_COMMAND_LONGPASS, &start);
    } else {
        _ShortPassCmdParam start = {r, r->m_Status.vPos};
        m_pTaker->SetCommand(PLAYER_COMMAND_SHORTPASS, &start);
    }
}

void CPlacementGoalKick::Update() {
    _TeamShareStatus* ss = Status();
    if (!ss || CleanUnlessState(MATCH_STATE_GOALKICK, MATCH_STATE_GOALKICK)) return;
    if (ss->nPlacementState == PLACEMENT_READY) FaceBall(false);
    if (ss->nPlacementState != PLACEMENT_DONE || !m_bAttacking || !PlacementSupport::ComputerTakes(m_pTaker)) return;
    if (!IsWaitingTaker(m_pTaker)) return;
    ++m_nDecisions;
    PlayDecision(DoDecision());
}
