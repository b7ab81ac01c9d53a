/*
 * Keeps a pool's member array and its players' back pointers in step, and finds free cells on the
 * team's position grid for placing players. InitializePool has to run first, because it sets the
 * team and allocates the array that Add fills. The grid work has two stages:
 * InitializePositionGrid marks the players outside the pool, then SelectPosition takes a cell for
 * one player and marks it, so that the next call looks elsewhere.
 */
#include "game/ai/AIPool.h"
#include <algorithm>
#include <cstring>
#include "game/ai/Device.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"

CAIPool::~CAIPool() { delete[] m_pMembers; }

// Drops the old array without touching the players' pool pointers; InitializePool runs Clean
// straight afterwards, which clears those. The empty parentheses null every new entry.
void CAIPool::SetCapacity(int capacity) {
    delete[] m_pMembers;
    m_nCapacity = capacity;
    m_pMembers = new CPlayer*[capacity]();
    m_nCount = 0;
}

void CAIPool::InitializePool(CTeam* team) {
    m_pTeam = team;
    SetCapacity(DEFAULT_CAPACITY);
    Clean();
}

bool CAIPool::IsMember(const CPlayer* player) const {
    for (int i = 0; i < m_nCount; ++i)
        if (m_pMembers[i] == player) return true;
    return false;
}

// Joining also moves: the player leaves his old pool before he enters this one. Levels are not
// compared here; that question is CanCover's.
int CAIPool::Add(int slot) {
    CPlayer* p = m_pTeam ? m_pTeam->GetPlayer(slot) : nullptr;
    if (!p || m_nCount >= m_nCapacity || IsMember(p)) return 0;
    // Comes after all the refusals above, so a player turned away by a full pool keeps the one he
    // has.
    if (CAIPool* old = p->m_Status.pAIPool) old->Remove(slot);
    m_pMembers[m_nCount++] = p;
    p->m_Status.pAIPool = this;
    return 1;
}

// The members behind him move up one, so order is kept but indexes change: removing index 1 of 4
// brings index 2 to 1 and nulls index 3. A loop that removes while walking the members must allow
// for that.
int CAIPool::Remove(int slot) {
    CPlayer* p = m_pTeam ? m_pTeam->GetPlayer(slot) : nullptr;
    for (int i = 0; p && i < m_nCount; ++i) {
        if (m_pMembers[i] != p) continue;
        // Cleared only while it still names this pool, so a pointer to another pool survives.
        if (p->m_Status.pAIPool == this) p->m_Status.pAIPool = nullptr;
        for (int k = i + 1; k < m_nCount; ++k) m_pMembers[k - 1] = m_pMembers[k];
        m_pMembers[--m_nCount] = nullptr;
        return i;
    }
    return -1;
}

void CAIPool::Clean() {
    // Past the count the members are null already: Add fills the next one, Remove and Clean empty.
    for (int i = 0; i < m_nCount; ++i) m_pMembers[i] = nullptr;
    m_nCount = 0;
    if (!m_pTeam) return;
    // By type, not by pool: the half-time pool reports the emotion pool's type and the entrance pool
    // the free kick's, so cleaning one frees the other's members too.
    int type = Type();
    for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer* p = m_pTeam->GetPlayer(i);
        if (p->m_Status.pAIPool && p->m_Status.pAIPool->Type() == type) p->m_Status.pAIPool = nullptr;
    }
}

// The comparison is strict, so pools of equal level cannot rob each other. No team or no such pool
// gives 0.
int CAIPool::CanCover(AI_POOL_TYPE pool) {
    CAIPool* other = m_pTeam ? m_pTeam->GetPool(pool) : nullptr;
    return other ? CanCover(other->GetLevel()) : 0;
}

// The step is zeroed before the hook runs, so an override may set a different first step.
void CAIPool::InitializeAction() {
    m_nActionStep = 0;
    OnInitializeAction();
}

int CAIPool::GetDifficult() const { return m_pTeam ? m_pTeam->GetDifficult() : 0; }

void CAIPool::SetPlacementState(int placement) {
    CTeamManager* tm = m_pTeam && m_pTeam->m_pShareStatus ? m_pTeam->m_pShareStatus->pTeamManager : nullptr;
    if (tm) tm->SetPlacementState(placement);
}

void CAIPool::SetPlayerInputHandle(CPlayer* player) {
    (void)player;
    if (m_pTeam) m_pTeam->SetupPlayerInputHandle();
}

void CAIPool::ResetPlayer(CPlayer* player) {
    if (!player) return;
    player->m_Status.nBehavior = 0;
    player->CancelCurrentCommand();
    player->SetCommand(PLAYER_COMMAND_WAIT, nullptr);
    if (player->m_pCurState) player->m_pCurState->SetComplete(true);
    player->SetState(PLAYER_STATE_WAIT, nullptr);
    // Zeroed last, so no speed left by the command and state changes above survives.
    player->m_Status.vVelocity = M3DXVector3();
    player->m_Status.nSpeed = player->m_Status.nTargetSpeed = 0;
}

// Reads m_pTeam without a test; both callers return early when there is no team.
int CAIPool::GridRadius() const {
    const _TeamShareStatus* ss = m_pTeam->m_pShareStatus;
    if (ss && ss->nPlacementState == PLACEMENT_BEGIN && ss->nMatchState != MATCH_STATE_PLAY) return 0;
    return m_pTeam->m_nAttackFlag == -1 ? 1 : 2;
}

void CAIPool::InitializePositionGrid() {
    if (!m_pTeam) return;
    std::memset(m_pTeam->m_PositionGrid, 0, sizeof(m_pTeam->m_PositionGrid));
    int r = GridRadius();
    // Shifted by one because 0 means a free cell: team index 0 marks with 1, index 1 with 2.
    int value = m_pTeam->m_nTeamIndex + 1;
    for (int i = 1; i < CTeam::PLAYER_COUNT; ++i) {
        const CPlayer& p = m_pTeam->m_Players[i];
        // Members are left out so that the cells they stand on now count as free when they are
        // placed.
        if (!CTeam::IsAvailable(p) || IsMember(&p)) continue;
        m_pTeam->SetGridValue(m_pTeam->PosToGrid(p.m_Status.vPos.x), m_pTeam->PosToGrid(p.m_Status.vPos.z), r, value,
                              -1, false);
    }
}

void CAIPool::SelectPosition(CPlayer* player, bool move) {
    if (!m_pTeam || !player) return;
    CTeam& team = *m_pTeam;
    int r = GridRadius();
    int value = team.m_nTeamIndex + 1;
    // Clamped so that the search starts inside the grid even for a player standing off the pitch.
    int cx = std::min(std::max(team.PosToGrid(player->m_Status.vPos.x), -16), 16);
    int cz = std::min(std::max(team.PosToGrid(player->m_Status.vPos.z), -10), 10);
    auto take = [&](int x, int z) {
        team.SetGridValue(x, z, r, value, -1, false);
        if (!move) return;
        // x is drawn before z: two calls in one expression would run in either order.
        int px = team.GridToPosRandom(x);
        int pz = team.GridToPosRandom(z);
        M3DXVector3 at(px, 0, pz);
        player->SetPosition(&at);
    };
    // On a free cell of his own he stays exactly where he is, even when move is set.
    if (team.GridCell(cx, cz) == 0) {
        team.SetGridValue(cx, cz, r, value, -1, false);
        return;
    }
    const _TeamShareStatus* ss = team.m_pShareStatus;
    int rings = ss && ss->nMatchState == MATCH_STATE_PLAY ? 8 : 16;
    // Clockwise from the cell k rows towards -z: along +x, then +z, then -x, then -z.
    static const int WALK[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    // Ring k has 8k cells. For k = 1 the walk starts at (cx, cz - 1) and tests 1 + 2 + 2 + 2 cells
    // along the four sides, then the last one on the way back. Only the centre was clamped, so
    // each cell is checked against the playfield before the grid is read.
    for (int k = 1; k <= rings; ++k) {
        int x = cx, z = cz - k;
        for (int side = 0; side < 4; ++side) {
            int steps = side == 0 ? k : 2 * k;
            for (int s = 0; s < steps; ++s) {
                if (CTeam::IsInPlayfield(x, z) && team.GridCell(x, z) == 0) {
                    take(x, z);
                    return;
                }
                x += WALK[side][0], z += WALK[side][1];
            }
        }
        // Back along the first side to where the ring started.
        for (int s = 0; s < k; ++s, ++x)
            if (CTeam::IsInPlayfield(x, z) && team.GridCell(x, z) == 0) {
                take(x, z);
                return;
            }
    }
    // Nothing free within the rings: his own cell is marked again and he is not moved.
    team.SetGridValue(cx, cz, r, value, -1, false);
}
