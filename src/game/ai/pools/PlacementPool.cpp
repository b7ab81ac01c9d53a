/*
 * Common ground for the set-piece pools: access to the shared match status, a timer for the
 * current placement and a simple timed restart. UpdateRestart is driven once per update; it waits
 * through Waited, puts the ball down and lets TakeRestart return the match to play.
 */
#include "game/ai/pools/PlacementPool.h"
#include "game/ai/FootBall.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"

_TeamShareStatus* CPlacementPool::Status() const { return m_pTeam ? m_pTeam->m_pShareStatus : nullptr; }

CTeamManager* CPlacementPool::Manager() const {
    _TeamShareStatus* ss = Status();
    return ss ? ss->pTeamManager : nullptr;
}

bool CPlacementPool::IsActingSide() const {
    _TeamShareStatus* ss = Status();
    if (!ss || !m_pTeam) return false;
    // With no set-piece side named, team index 0 acts, so the choice does not depend on which pool
    // asks.
    return ss->pSetPieceSide ? ss->pSetPieceSide == m_pTeam : m_pTeam->m_nTeamIndex == 0;
}

int CPlacementPool::Elapsed() {
    _TeamShareStatus* ss = Status();
    if (!ss) return 0;
    // Counting goes on only over consecutive updates in an unchanged state. A gap restarts it, and
    // so does a second call within the same update, so call this once per update.
    bool fresh = ss->nMatchState != m_nSeenState || ss->nPlacementState != m_nSeenPlacement ||
                 ss->nUpdateCounter != m_nSeenUpdate + 1;
    if (fresh) {
        m_nElapsed = 0;
        m_bBallDown = 0;
        m_bSkip = 0;
    }
    m_nSeenState = ss->nMatchState;
    m_nSeenPlacement = ss->nPlacementState;
    m_nSeenUpdate = ss->nUpdateCounter;
    return ++m_nElapsed;
}

// Elapsed must run first, because a fresh start clears an old skip request.
bool CPlacementPool::Waited(int n) { return Elapsed() >= n || m_bSkip; }

void CPlacementPool::PutBallDownOnce(int x, int z) {
    _TeamShareStatus* ss = Status();
    if (m_bBallDown || !ss || !ss->pFootBall) return;
    ss->pFootBall->PutDownFootball(x, z);
    m_bBallDown = 1;
}

void CPlacementPool::TakeRestart(int taker) {
    _TeamShareStatus* ss = Status();
    CTeamManager* tm = Manager();
    CPlayer* p = m_pTeam->GetPlayer(m_pTeam->GetPlayerNear(taker));
    if (!ss || !tm) return;
    ss->pSetPieceTaker = p;
    ss->pLastKicker = ss->pLastBallOwner = p;
    ss->pBallOwner = nullptr;
    tm->SetMatchState(MATCH_STATE_PLAY, m_pTeam, 0, 0);
}

void CPlacementPool::UpdateRestart(int state, int taker) {
    _TeamShareStatus* ss = Status();
    if (!ss || ss->nMatchState != state || ss->nPlacementState != PLACEMENT_READY || !IsActingSide()) return;
    // Comes before the ball is put down, since a new restart clears m_bBallDown here; the other
    // way round, the flag of the previous restart would block the placing.
    bool done = Waited(TAKE_UPDATES);
    PutBallDownOnce(ss->nSpotX, ss->nSpotZ);
    if (done)
        TakeRestart(ss->pSetPieceTaker && ss->pSetPieceTaker->m_pMyTeam == m_pTeam ? ss->pSetPieceTaker->m_nPosIndex
                                                                                   : taker);
}
