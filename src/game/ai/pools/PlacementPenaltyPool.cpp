/*
 * Runs a penalty for either side, in play or in a shoot-out. OnInitializeAction settles the
 * directions, the taker and the shared spot, then SetPosition places the players and
 * HandOverInputs decides whom the user controls. When the placement is done,
 * OnPlacementStateChange makes a computer taker shoot. Both sides' pools write the same spot, so
 * it does not matter which one starts first.
 */
#include "game/ai/pools/PlacementPenaltyPool.h"
#include <algorithm>
#include "Wireless/MultiPlayerManager3.h"
#include "game/ai/FootBall.h"
#include "game/ai/InputManager.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/commands/PlayerCmd_Shoot.h"
#include "game/ai/pools/FormationPool.h"
#include "game/ai/pools/PlacementSupport.h"
#include "system/MathKV.h"

using namespace PlacementSupport;

// Consecutive kicks k share a turn, since the sides alternate. With n of 11, kicks 0 and 1 give
// 10, kicks 2 and 3 give 9, kicks 20 and 21 give 0, and kick 22 starts again at 10. The guard also
// prevents a division by zero.
int CPlacementPenaltyPool::ShootOutOffset(int n, int k) {
    if (n <= 0) return -1;
    return 10 - ((n + k / 2) % n);
}

void CPlacementPenaltyPool::OnInitializeAction() {
    _TeamShareStatus* ss = Status();
    if (!ss) return;
    m_bAttacking = IsActingSide() ? 1 : 0;
    m_bShootOut = ss->nPeriod == 5 ? 1 : 0;
    m_pTaker = nullptr;
    // Stands before the state test, so it runs even when the match state is not
    // MATCH_STATE_PENALTY.
    if (!m_bAttacking) m_pTeam->PunishPlayer(m_pTeam->m_nLastCardSlot);
    if (ss->nMatchState != MATCH_STATE_PENALTY) return;
    m_pTeam->m_nAttackFlag = m_bAttacking ? 1 : -1;
    if (m_bAttacking) {
        int slot = -1;
        if (m_bShootOut) {
            int offset = ShootOutOffset(m_pTeam->GetOnPitchCount(), ss->nShootOutKick);
            slot = offset < 0 ? -1 : m_pTeam->GetPlayerByOffset(offset);
            m_pTeam->m_nAttackDirection = 1;  // both sides shoot at the +x goal
        } else if (ss->pSetPieceTaker && ss->pSetPieceTaker->m_pMyTeam == m_pTeam) {
            slot = ss->pSetPieceTaker->m_nPosIndex;
        }
        // Reached when the rota gives nobody, or when the named taker is missing or belongs to the
        // other side.
        if (slot < 0) slot = m_pTeam->GetPlayerByOffset(10);
        m_pTaker = m_pTeam->GetPlayer(m_pTeam->GetPlayerNear(slot));
        ss->pSetPieceTaker = m_pTaker;
        // The kick ring keeps each kick's result (goal, miss, to come); the taker is not written there.
        ss->nSpotX = m_pTeam->ConvertPos(SPOT_X);
        ss->nSpotZ = 0;
        if (ss->pFootBall) ss->pFootBall->PutDownFootball(ss->nSpotX, ss->nSpotZ);
    } else {
        if (m_bShootOut) m_pTeam->m_nAttackDirection = -1;
        // In a shoot-out the spot is taken straight from SPOT_X, because the kicking side's
        // direction is set by its own pool and may not be in place yet.
        ss->nSpotX = m_bShootOut ? SPOT_X : m_pTeam->m_pOpTeam->ConvertPos(SPOT_X);
        ss->nSpotZ = 0;
    }
    // Positions come before inputs: the taker is reset and moved with the others here, and is
    // given his placement only afterwards.
    SetPosition(m_bShootOut != 0);
    HandOverInputs();
}

void CPlacementPenaltyPool::SetPosition(bool shootOut) {
    _TeamShareStatus* ss = Status();
    InitializePositionGrid();
    const int from = m_bAttacking ? 10 : -15, to = m_bAttacking ? 15 : -10;
    for (int cx = from; cx <= to; ++cx)
        for (int cz = -6; cz <= 6; ++cz) m_pTeam->GridCell(cx, cz) = 3;
    PutKeeperOnGoalLine(m_pTeam);
    CTeam* kicking = ss->pSetPieceSide ? ss->pSetPieceSide : m_pTeam;
    auto* formation = static_cast<CFormationPool*>(m_pTeam->GetPool(AI_POOL_FORMATION));
    const M3DXVector3 spot(ss->nSpotX, 0, ss->nSpotZ);
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer* p = m_pTeam->GetPlayer(i);
        if (!CTeam::IsAvailable(*p)) continue;
        ResetPlayer(p);
        M3DXVector3 at;
        if (shootOut) {
            bool first = m_pTeam->m_nTeamIndex == 0;
            // Slots 1 to 10 form a line across the pitch from z -10240 to 12800, with slot 5 at 0;
            // the two sides stand on opposite sides of the halfway line.
            at = M3DXVector3(first ? -CENTRE_LINE_X : CENTRE_LINE_X, 0, i * CENTRE_LINE_STEP - 12800);
            int dir = first ? 4 : 12;
            p->m_Status.nDirection = static_cast<int16_t>(dir);
            p->m_Status.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(dir));
        } else {
            _FormationEntry entry;
            at = formation->GetMyPosition(p, &entry, spot);
            at.y = 0;
            // The limit is tested in the kicking side's frame and converted back. If that side
            // attacks toward negative x, a player at -90000 is pulled back to -76800.
            if (kicking->ConvertPos(at.x) > KEEP_OUT_X) at.x = kicking->ConvertPos(KEEP_OUT_X);
        }
        p->SetPosition(&at);
        p->m_Status.vDest = at;
    }
}

void CPlacementPenaltyPool::HandOverInputs() {
    _TeamShareStatus* ss = Status();
    CPlayer* keeper = m_pTeam->GetPlayer(0);
    CInputManager* inputs = m_pTeam->m_pInputManager;
    const bool outsideHero = OutsideCareerHero(m_pTeam);
    // Takes the input away from any other player of the side first, so that one input never drives
    // two of them. A null input changes nothing.
    auto takeInput = [&](CPlayer* to, CInput* input) {
        if (!input) return;
        for (CPlayer& p : m_pTeam->m_Players)
            if (&p != to && p.m_pInput == input) p.SetInputHandle(nullptr);
        to->SetInputHandle(input);
    };
    // The taker owns the ball before the side's user is handed over, as at every other restart: the
    // automatic rules give the input to the ball's owner, and otherwise left it with the keeper who
    // kept the last kick of a shoot-out.
    if (m_bAttacking && m_pTaker) m_pTaker->GetBall();
    if (CMultiPlayerManager3::GetMultiPlayerManager3()) {
        // Everyone is detached first, so after this only the taker or the keeper can hold an input
        // on this side.
        for (CPlayer& p : m_pTeam->m_Players) p.SetInputHandle(nullptr);
        int index = m_bAttacking ? ss->nPenaltyTakerInput : ss->nPenaltyKeeperInput;
        CInput* input = inputs ? inputs->GetInput(index) : nullptr;
        if (m_bAttacking && m_pTaker) takeInput(m_pTaker, input);
        if (!m_bAttacking && keeper) takeInput(keeper, input);
    } else if (m_bAttacking && m_pTaker) {
        if (outsideHero) SetPlayerInputHandle(m_pTaker);
    } else if (!m_bAttacking && keeper && outsideHero) {
        // The input has to be found before takeInput detaches it from its holder; with no
        // human-controlled player it stays null and the keeper is left as he was.
        CInput* first = nullptr;
        for (CPlayer& p : m_pTeam->m_Players)
            if (!first && p.IsHumanControlled()) first = p.m_pInput;
        takeInput(keeper, first);
    }
    if (m_bAttacking && m_pTaker) {
        GivePlacement(m_pTaker, ss->nSpotX, ss->nSpotZ, 2);
    } else if (!m_bAttacking && keeper && CTeam::IsAvailable(*keeper)) {
        keeper->SetCommand(PLAYER_COMMAND_GK_WAIT, nullptr);
        int dir = m_pTeam->m_nAttackDirection > 0 ? 4 : 12;
        keeper->m_Status.nDirection = static_cast<int16_t>(dir);
        keeper->m_Status.nFacing = static_cast<uint16_t>(CVectorHelper::DegreeFromDir(dir));
    }
}

void CPlacementPenaltyPool::OnPlacementStateChange() {
    _TeamShareStatus* ss = Status();
    if (!ss || ss->nPlacementState != PLACEMENT_DONE || !m_bAttacking) return;
    CPlayer* taker = ss->pSetPieceTaker;
    if (!taker || taker->m_pMyTeam != m_pTeam || !ComputerTakes(taker)) return;
    // Integer division gives whole powers from 40 up to at most 80; a draw of 4567 becomes 45.
    int power = MathKV::Random(4000, 8000) / 100;
    M3DXVector3 target;
    taker->SelectShootPoint(0, power, &target);
    _ShootCmdParam start = {0, target, power};
    taker->SetCommand(PLAYER_COMMAND_SHOOT, &start);
}

void CPlacementPenaltyPool::Update() {
    _TeamShareStatus* ss = Status();
    if (!ss) return;
    // Period 5 keeps the pool alive between the kicks of a shoot-out, when the match state is not
    // the penalty's.
    if (ss->nMatchState != MATCH_STATE_PENALTY && ss->nPeriod != 5) {
        Clean();
        return;
    }
    if (ss->nMatchState != MATCH_STATE_PENALTY || ss->nPlacementState != PLACEMENT_READY) return;
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer* p = m_pTeam->GetPlayer(i);
        if (CTeam::IsAvailable(*p) && p != ss->pSetPieceTaker && p->m_nControl == PLAYER_CONTROL_COMPUTER) FaceBall(p);
    }
}
