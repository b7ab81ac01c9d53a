#include "game/ai/Team.h"
#include <cstring>
#include "game/ai/Device.h"
#include "game/ai/FootBall.h"
#include "game/ai/TeamShareStatus.h"
#include "game/ai/VectorHelper.h"

void CTeam::Initialize(_TeamShareStatus* share, CAnimationManager* anim, CDevice* device, int index, CTeam* opponent) {
    m_pShareStatus = share;
    m_pDevice = device;
    m_nTeamIndex = index;
    m_pOpTeam = opponent;
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        CPlayer& p = m_Players[i];
        p.Initialize(share, anim);
        p.m_nPosIndex = static_cast<int16_t>(i);
        p.m_pMyTeam = this;
        p.m_pOpTeam = opponent;
    }
}

const _TeamFormationInfo* CTeam::GetFormation() const {
    return m_pDevice ? m_pDevice->GetTeamFormationInfo(m_nFormation) : nullptr;
}

void CTeam::LoadFormationInfo(int formation) {
    // The index may come from a saved replay or a peer.
    m_nFormation = formation >= 0 && formation < FORM_COUNT ? formation : 0;
    const _TeamFormationInfo* f = GetFormation();
    int lines[3] = {0, 0, 0};
    if (f) {
        for (int k = 0; k < 3; ++k) {
            int8_t digit = (&f->Entry[0].x)[k];
            lines[k] = digit >= '0' && digit <= '9' ? digit - '0' : 0;
        }
    }
    int facing = m_nAttackDirection > 0 ? CVectorHelper::ANGLE_FACING_PLUS_X : CVectorHelper::ANGLE_FACING_MINUS_X;
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        CPlayer& p = m_Players[i];
        M3DXVector3 spot;
        if (i == 0) {
            std::memset(p.m_FormationSpot, 0, sizeof(p.m_FormationSpot));
            p.m_nFormationLine = 0;
            spot = M3DXVector3(-15 * FORM_CELL, 0, 0);
        } else {
            const _FormationEntry e = f ? f->Entry[i] : _FormationEntry{};
            std::memcpy(p.m_FormationSpot, &e, sizeof(p.m_FormationSpot));
            p.m_nFormationLine = static_cast<uint8_t>(i <= lines[0] ? 1 : i <= lines[0] + lines[1] ? 2 : 3);
            spot = M3DXVector3(e.x * FORM_CELL, 0, e.z * FORM_CELL);
        }
        if (p.m_nOffsetX < -33 || p.m_nOffsetX > 33) p.m_nOffsetX = 0;
        if (p.m_nOffsetZ < -33 || p.m_nOffsetZ > 33) p.m_nOffsetZ = 0;
        p.m_Status.vPos = p.m_Status.vPrevPos = p.m_Status.vDest = ToPitch(spot);
        p.m_Status.nFacing = static_cast<uint16_t>(facing);
        p.m_Status.nDirection = static_cast<int16_t>(facing >> 12);
    }
}

int CTeam::GetZoneOfPosition(const M3DXVector3& pos) const {
    M3DXVector3 own = ToOwnFrame(pos);
    int row = 0, column = 0;
    for (int i = 0; i < FORM_GRID_LINES; ++i) {
        if (m_pDevice && own.z >= m_pDevice->GetRowGridLine(i) * 256) row = i + 1;
        if (m_pDevice && own.x >= m_pDevice->GetColumnGridLine(i) * 256) column = i + 1;
    }
    int set = m_nAttackFlag == -1 ? 1 : 0;
    return set * 25 + row * 5 + column;
}

bool CTeam::GetZoneSpot(int player, const M3DXVector3& pos, M3DXVector3* out) const {
    const _TeamFormationInfo* f = GetFormation();
    if (!f || player < 1 || player > 10) return false;
    const _FormationEntry& e = f->Entry[10 + GetZoneOfPosition(pos) * 10 + player];
    *out = ToPitch(M3DXVector3(e.x * FORM_CELL, 0, e.z * FORM_CELL));
    return true;
}

void CTeam::CalGridCoordinates() {
    if (m_pShareStatus && m_pShareStatus->pFootBall) {
        int zone = GetZoneOfPosition(m_pShareStatus->pFootBall->m_vPos) % 25;
        m_nBallRow = zone / 5;
        m_nBallColumn = zone % 5;
    }
    for (CPlayer& p : m_Players) {
        M3DXVector3 own = ToOwnFrame(p.m_Status.vPos);
        p.m_Status.nGridX = static_cast<int8_t>(own.x / FORM_CELL);
        p.m_Status.nGridZ = static_cast<int8_t>(own.z / FORM_CELL);
    }
}

void CTeam::SetupPlayersAvailableStatus(int type, int guest) {
    (void)type;
    (void)guest;
    for (CPlayer& p : m_Players) p.SetAvailable(1);
}

void CTeam::ResetMatchStatistics() {
    std::memset(m_nPlayerScore, 0, sizeof(m_nPlayerScore));
    m_nOffsideCount = 0;
}

void CTeam::AddPlayerScore(int slot, int counter) {
    if (slot < 0 || slot >= SQUAD_SIZE || counter < 0 || counter >= SCORE_COUNT) return;
    m_nPlayerScore[slot][counter]++;
}
