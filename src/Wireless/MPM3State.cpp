#include "Wireless/MPM3State.h"
#include "Wireless/MPM3State_Loading.h"
#include "Wireless/MPM3State_Playing.h"
#include "Wireless/MPM3State_SelectSide.h"
#include "Wireless/MPM3State_SelectStrip.h"
#include "Wireless/MPM3State_SelectTeam.h"

CMPM3State::CMPM3State(CMultiPlayerManager3* manager, int aid)
    : m_nAID(aid), m_pManager(manager), m_pAIManager(manager ? manager->m_pAIManager : nullptr) {}

int CMPM3State::SendData(const void* data, unsigned short length) { return m_pManager->SetMPData(data, length); }

void CMPM3State::OnReceivedData_Static(CMPM3State* state, int peer, void* data, int length) {
    if (state) state->OnReceivedData(peer, data, length);
}

CMPM3State* CMPM3State::Create(MPMANAGER3_STATE state, CMultiPlayerManager3* manager, int aid, int, int, int) {
    switch (state) {
        case MPM3_STATE_SELECT_SIDE: return new CMPM3State_SelectSide(manager, aid);
        case MPM3_STATE_SELECT_TEAM: return new CMPM3State_SelectTeam(manager, aid);
        case MPM3_STATE_SELECT_STRIP: return new CMPM3State_SelectStrip(manager, aid);
        case MPM3_STATE_LOADING: return new CMPM3State_Loading(manager, aid);
        case MPM3_STATE_PLAYING: return new CMPM3State_Playing(manager, aid);
        // Not built yet: the match settings, team talk and scene phases; the local multiplayer phases work.
        default: return nullptr;
    }
}

int CMPM3State::GetTeamID() const {
    const _MPM3PlayerInfo* me = GetMyPlayerInfo();
    return me ? me->nTeam : -1;
}

int CMPM3State::GetPlayerID() const {
    const _MPM3PlayerInfo* me = GetMyPlayerInfo();
    return me ? me->nPlayerID : -1;
}

bool CMPM3State::HadPlayerInTeam(int team) const {
    for (int aid = 0; aid < 2; ++aid) {
        const _MPM3PlayerInfo* p = GetPlayerInfoByAID(aid);
        if (p && p->nTeam == team) return true;
    }
    return false;
}

bool CMPM3State::IsTeamLeader() const {
    const int team = GetTeamID();
    return team != -1 && m_pManager->GetTeamLeader(team) == m_nAID;
}

void CMPM3State::SendKeepAlive() {
    const uint8_t alive[4] = {};
    SendData(alive, sizeof alive);
}
