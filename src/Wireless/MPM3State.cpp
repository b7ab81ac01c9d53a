/*
 * Creates the object for a requested match phase and gives every phase its shared plumbing:
 * sending, receiving and looking up who plays where. Outgoing messages leave through the manager,
 * and incoming ones reach the current phase's override through a static entry point. Questions
 * about devices and sides are answered from the manager's slots, those about footballers from the
 * AI manager's teams. Footballers cross the link as numbers, because a pointer means nothing on
 * the other device.
 */
#include "Wireless/MPM3State.h"
#include "Wireless/MPM3State_Loading.h"
#include "Wireless/MPM3State_MatchSetting.h"
#include "Wireless/MPM3State_Playing.h"
#include "Wireless/MPM3State_Scene.h"
#include "Wireless/MPM3State_SelectSide.h"
#include "Wireless/MPM3State_SelectStrip.h"
#include "Wireless/MPM3State_SelectTeam.h"
#include "Wireless/MPM3State_SubMain.h"
#include "game/ai/AIManager.h"
#include "game/ai/TeamManager.h"

// The AI manager is copied once, so a phase keeps the one the manager had at creation. If it is
// null, the footballer lookups answer "none".
CMPM3State::CMPM3State(CMultiPlayerManager3* manager, int aid)
    : m_nAID(aid), m_pManager(manager), m_pAIManager(manager ? manager->m_pAIManager : nullptr) {}

int CMPM3State::SendData(const void* data, unsigned short length) { return m_pManager->SetMPData(data, length); }

// With no current phase the message is dropped.
void CMPM3State::OnReceivedData_Static(CMPM3State* state, int peer, void* data, int length) {
    if (state) state->OnReceivedData(peer, data, length);
}

// p1 to p3 go straight to the constructors that take them; the other phases ignore them. Nothing
// here keeps the new object, so the caller must.
CMPM3State* CMPM3State::Create(MPMANAGER3_STATE state, CMultiPlayerManager3* manager, int aid, int p1, int p2, int p3) {
    switch (state) {
        case MPM3_STATE_SELECT_SIDE: return new CMPM3State_SelectSide(manager, aid);
        case MPM3_STATE_SELECT_TEAM: return new CMPM3State_SelectTeam(manager, aid);
        case MPM3_STATE_MATCH_SETTING: return new CMPM3State_MatchSetting(manager, aid);
        case MPM3_STATE_SELECT_STRIP: return new CMPM3State_SelectStrip(manager, aid);
        case MPM3_STATE_SUB_MAIN: return new CMPM3State_SubMain(manager, aid);
        case MPM3_STATE_LOADING: return new CMPM3State_Loading(manager, aid);
        case MPM3_STATE_ENTRANCE: return new CMPM3State_Entrance(manager, aid);
        case MPM3_STATE_MATCH_KICKOFF: return new CMPM3State_MatchKickOff(manager, aid, p1, p2);
        case MPM3_STATE_PLACEMENT: return new CMPM3State_Placement(manager, aid, p1, p2, p3);
        case MPM3_STATE_PENALTY: return new CMPM3State_Penalty(manager, aid, p1, p2, p3);
        case MPM3_STATE_HALF_END: return new CMPM3State_HalfEnd(manager, aid, p1, p2);
        case MPM3_STATE_RESULT: return new CMPM3State_Result(manager, aid);
        case MPM3_STATE_CARD: return new CMPM3State_Card(manager, aid, p1, p2, p3);
        case MPM3_STATE_PLAYING: return new CMPM3State_Playing(manager, aid);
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
    // A device without a side stops at the -1 test, so the manager is never asked for the leader
    // of team -1.
    return team != -1 && m_pManager->GetTeamLeader(team) == m_nAID;
}

void CMPM3State::SendKeepAlive() {
    const uint8_t alive[4] = {};
    SendData(alive, sizeof alive);
}

int CMPM3State::PlayerNumber(const CPlayer* p) const {
    CTeamManager* tm = m_pAIManager ? m_pAIManager->GetTeamManager() : nullptr;
    if (!tm || !p) return -1;
    for (int i = 0; i < 2 * CTeam::PLAYER_COUNT; ++i)
        if (tm->m_Team[i / CTeam::PLAYER_COUNT].GetPlayer(i % CTeam::PLAYER_COUNT) == p) return i;
    return -1;
}

CPlayer* CMPM3State::PlayerByNumber(int number) const {
    CTeamManager* tm = m_pAIManager ? m_pAIManager->GetTeamManager() : nullptr;
    // The range test also turns 255, the "no player" number, into null. With 11 to a team, 14
    // gives 14 / 11 = team 1 and 14 % 11 = index 3.
    if (!tm || number < 0 || number >= 2 * CTeam::PLAYER_COUNT) return nullptr;
    return tm->m_Team[number / CTeam::PLAYER_COUNT].GetPlayer(number % CTeam::PLAYER_COUNT);
}

int CMPM3State::MarkedWord() const {
    CTeamManager* tm = m_pAIManager ? m_pAIManager->GetTeamManager() : nullptr;
    if (!tm) return NONE;
    const int marked = PlayerNumber(tm->m_ShareStatus.pOffsidePlayer);
    // -1 has to become 255 before the OR: with all its bits set it would read as offside shown.
    // Player 14 with the flag gives 14 + 256 = 270.
    return (marked < 0 ? NONE : marked) | (tm->m_ShareStatus.nOffsideLineShown ? 1 << 8 : 0);
}

void CMPM3State::ApplyMarked(int word) {
    CTeamManager* tm = m_pAIManager ? m_pAIManager->GetTeamManager() : nullptr;
    if (!tm) return;
    // Both fields are overwritten each time, so a word of 255 clears an earlier mark and its flag.
    tm->m_ShareStatus.pOffsidePlayer = PlayerByNumber(word & 0xFF);
    tm->m_ShareStatus.nOffsideLineShown = word >> 8 & 1;
}
