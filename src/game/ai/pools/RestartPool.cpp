/*
 * Gives the restart pools their common steps: finding which side restarts, handing the ball to the
 * taker, placing players and leaving when the match state moves on. The side, the spot and the
 * taker are all kept in the shared team status, so both sides' pools work from the same values.
 * Most steps tolerate a missing status.
 */
#include "game/ai/pools/RestartPool.h"
#include "Wireless/MultiPlayerManager3.h"
#include "game/ai/FootBall.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"
#include "game/ai/VectorHelper.h"
#include "game/ai/commands/PlayerCmd_Placement.h"
#include "game/ai/pools/PlacementSupport.h"

// clang-format off
const int CRestartPool::DIR_TRANSFORM[8][2] = {
    {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1},
};
// clang-format on

void CRestartPool::SetAttackingSide(bool teamFlag) {
    _TeamShareStatus* ss = Status();
    // Without a status the side counts as defending, and the team flag becomes -1.
    m_bAttacking = ss && ss->pSetPieceSide == m_pTeam ? 1 : 0;
    if (teamFlag) m_pTeam->m_nAttackFlag = m_bAttacking ? 1 : -1;
}

void CRestartPool::HandOverBall(CPlayer* taker) {
    _TeamShareStatus* ss = Status();
    if (!taker || !ss) return;
    // A lock left from open play would refuse him the taker's command, and the restart would wait forever.
    taker->m_nCommandLock = -1;
    // One owner: whoever still holds the ball gives it up to the taker.
    if (ss->pBallOwner && ss->pBallOwner != taker) ss->pBallOwner->LoseBall();
    taker->GetBall();
    if (PlacementSupport::OutsideCareerHero(m_pTeam)) SetPlayerInputHandle(taker);
    ss->pSetPieceTaker = taker;
}

void CRestartPool::StartTaker(CPlayer* taker, int mode) {
    if (!taker) return;
    // The ball changes hands before the Placement command starts, so the taker already owns it
    // when he sets off for the spot.
    HandOverBall(taker);
    PlacementSupport::GivePlacement(taker, Spot().x, Spot().z, mode);
}

bool CRestartPool::IsMultiplayerMatch() { return CMultiPlayerManager3::GetMultiPlayerManager3() != nullptr; }

bool CRestartPool::IsWaitingTaker(const CPlayer* taker) {
    if (!taker) return false;
    int command = taker->m_Status.nCommand;
    return command == PLAYER_COMMAND_PLACEMENT || command == PLAYER_COMMAND_WAIT || command == PLAYER_COMMAND_GK_WAIT;
}

void CRestartPool::FaceBall(bool spareMovers) {
    for (int i = 0; i < m_nCount; ++i) {
        CPlayer* p = m_pMembers[i];
        if (!CTeam::IsAvailable(*p)) continue;
        int state = p->m_Status.nState;
        // Turning a player in mid-run would overwrite the facing his run has given him.
        if (spareMovers && (state == PLAYER_STATE_RUNTO || state == PLAYER_STATE_TURNON)) continue;
        PlacementSupport::FaceBall(p);
    }
}

bool CRestartPool::CleanUnlessState(int a, int b) {
    _TeamShareStatus* ss = Status();
    // A missing status also returns false and leaves the members in place, so false alone does not
    // prove that the state is a or b.
    if (!ss || ss->nMatchState == a || ss->nMatchState == b) return false;
    Clean();
    return true;
}

M3DXVector3 CRestartPool::OwnGoalCentre() const {
    // ConvertPos turns the side's own frame into pitch coordinates, so one negative x serves both
    // sides.
    return M3DXVector3(m_pTeam->ConvertPos(-CFootBall::GOAL_LINE_X), 0, 0);
}

void CRestartPool::PlaceAt(CPlayer* p, const M3DXVector3& at) {
    p->SetPosition(&at);
    // The previous position moves along with him, so the jump does not look like a stride, and the
    // matching destination leaves him nowhere to run.
    p->m_Status.vPrevPos = at;
    p->m_Status.vDest = at;
}

int CRestartPool::DistanceTo(const CPlayer* p, const M3DXVector3& at) {
    // Height is ignored: the distance is measured on the ground in x and z.
    return CVectorHelper::Distance(p->m_Status.vPos.x - at.x, p->m_Status.vPos.z - at.z);
}

M3DXVector3 CRestartPool::Spot() const {
    _TeamShareStatus* ss = Status();
    // Without a status the spot is the zero vector.
    return ss ? M3DXVector3(ss->nSpotX, 0, ss->nSpotZ) : M3DXVector3();
}
