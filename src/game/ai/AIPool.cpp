#include "game/ai/AIPool.h"
#include "game/ai/Device.h"
#include "game/ai/Team.h"
#include "game/ai/TeamManager.h"

CAIPool::~CAIPool() { delete[] m_pMembers; }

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

int CAIPool::Add(int slot) {
    CPlayer* p = m_pTeam ? m_pTeam->GetPlayer(slot) : nullptr;
    if (!p || m_nCount >= m_nCapacity || IsMember(p)) return 0;
    if (CAIPool* old = p->m_Status.pAIPool) old->Remove(slot);
    m_pMembers[m_nCount++] = p;
    p->m_Status.pAIPool = this;
    return 1;
}

int CAIPool::Remove(int slot) {
    CPlayer* p = m_pTeam ? m_pTeam->GetPlayer(slot) : nullptr;
    for (int i = 0; p && i < m_nCount; ++i) {
        if (m_pMembers[i] != p) continue;
        if (p->m_Status.pAIPool == this) p->m_Status.pAIPool = nullptr;
        for (int k = i + 1; k < m_nCount; ++k) m_pMembers[k - 1] = m_pMembers[k];
        m_pMembers[--m_nCount] = nullptr;
        return i;
    }
    return -1;
}

void CAIPool::Clean() {
    m_nCount = 0;
    for (int i = 0; i < m_nCapacity; ++i) m_pMembers[i] = nullptr;
    if (!m_pTeam) return;
    // By type, not by pool: the half-time pool reports the emotion pool's type and the entrance pool
    // the free kick's, so cleaning one frees the other's members too.
    int type = GetType();
    for (int i = 0; i < CTeam::PLAYER_COUNT; ++i) {
        CPlayer* p = m_pTeam->GetPlayer(i);
        if (p->m_Status.pAIPool && p->m_Status.pAIPool->GetType() == type) p->m_Status.pAIPool = nullptr;
    }
}

int CAIPool::CanCover(AI_POOL_TYPE pool) {
    CAIPool* other = m_pTeam ? m_pTeam->GetPool(pool) : nullptr;
    return other ? CanCover(other->GetLevel()) : 0;
}

void CAIPool::InitializeAction() {
    m_nActionStep = 0;
    OnInitializeAction();
}

int CAIPool::GetDifficult() const {
    CDevice* device = m_pTeam ? m_pTeam->m_pDevice : nullptr;
    return device ? device->m_NewMatchInfo.nDifficulty : 0;
}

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
    player->m_Status.vVelocity = M3DXVector3();
    player->m_Status.nSpeed = player->m_Status.nTargetSpeed = 0;
}
