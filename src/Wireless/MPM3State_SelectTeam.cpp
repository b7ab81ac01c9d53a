/*
 * Keeps one team and one confirmation for each side, with the host's copy deciding. The client's
 * leader sends its wish on every update; the host checks it, files it under the sender's side and
 * sends both sides back, and the client takes over what comes. The menu's calls go through
 * SideToChoose, which settles whether this device may choose now and for which side. Once both
 * confirmations stand, the host's update enters the next phase.
 */
#include "Wireless/MPM3State_SelectTeam.h"
#include "Online/OnlineState.h"
#include "Wireless/MPM3Bytes.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/CupAndLeague/DataBaseFormat.h"
#include "osp/Log.h"

namespace {

bool InDatabase(int team) { return team >= 0 && team < DataBaseFormat::TEAM_COUNT; }

// This device's rate for the two-device match.
int GetMP_FPS() { return 30; }

}  // namespace

CMPM3State_SelectTeam::CMPM3State_SelectTeam(CMultiPlayerManager3* manager, int aid) : CMPM3State(manager, aid) {
    const int team = DefaultTeam(COnlineState::m_iUserInfoInLobby);
    m_nMyTeam = m_nTeam[0] = m_nTeam[1] = int16_t(team);
}

int CMPM3State_SelectTeam::DefaultTeam(const int* lobbyInfo) {
    // A player from the lobby whose room's teams are clubs or all starts on a club.
    const bool fromLobby = lobbyInfo && lobbyInfo[0] != 0;
    return fromLobby && lobbyInfo[4] != 0 ? LOBBY_CLUB_TEAM : DEFAULT_TEAM;
}

void CMPM3State_SelectTeam::OnReceivedData(int peer, void* data, int length) {
    const uint8_t* b = static_cast<const uint8_t*>(data);
    if (length < 2 || MPM3Bytes::Get16(b, 0) != MSG_ID) return;
    if (IsParent()) {
        const _MPM3PlayerInfo* who = GetPlayerInfoByAID(peer);
        const int team = MPM3Bytes::Get16(b, 2);
        // Only the leader of a side the host does not choose for may name its team.
        if (length != LEADER_BYTES || peer != 1 || !who || who->nTeam < 0 || !InDatabase(team) ||
            m_pManager->GetTeamLeader(who->nTeam) != peer) {
            AppLogException("team choice: a message of %d bytes from peer %d (team %d) refused", length, peer, team);
            return;
        }
        // A confirmed team is fixed. The first confirming message still stores its team, since the
        // flag is set after this test; a message that withdraws the confirmation has its team
        // ignored, and the next one counts.
        if (!m_bSideConfirmed[who->nTeam]) m_nTeam[who->nTeam] = int16_t(team);
        m_bSideConfirmed[who->nTeam] = MPM3Bytes::Get16(b, 4) != 0;
        m_nFrameRate[peer] = MPM3Bytes::Get16(b, 6);
    } else {
        if (length != HOST_BYTES || peer != 0) return;
        const int t0 = MPM3Bytes::Get16(b, 2), t1 = MPM3Bytes::Get16(b, 4);
        if (!InDatabase(t0) || !InDatabase(t1)) {
            AppLogException("team choice: the host's teams %d and %d refused", t0, t1);
            return;
        }
        m_nTeam[0] = int16_t(t0), m_nTeam[1] = int16_t(t1);
        m_nFrameRate[0] = MPM3Bytes::Get16(b, 6), m_nFrameRate[1] = MPM3Bytes::Get16(b, 8);
        m_bSideConfirmed[0] = b[10] != 0, m_bSideConfirmed[1] = b[11] != 0;
    }
    ++m_nReceived;
    ApplyFrameRate();
}

// Rates are stored from messages without a check, so the range is tested here: one outside 11 to
// 30 leaves the agreed rate as it was. With 30 and 25 the result is 25.
void CMPM3State_SelectTeam::ApplyFrameRate() {
    const int a = m_nFrameRate[0], b = m_nFrameRate[1];
    if (a < 11 || a > 30 || b < 11 || b > 30) return;
    m_nAgreedFrameRate = a < b ? a : b;
    if (CGame* game = GameApp()) game->m_nMPFrameRate = m_nAgreedFrameRate;
}

void CMPM3State_SelectTeam::UpdateMPMState() {
    if (IsParent()) {
        uint8_t msg[HOST_BYTES] = {};
        MPM3Bytes::Put16(msg, 0, MSG_ID);
        MPM3Bytes::Put16(msg, 2, m_nTeam[0]), MPM3Bytes::Put16(msg, 4, m_nTeam[1]);
        MPM3Bytes::Put16(msg, 6, m_nFrameRate[0]), MPM3Bytes::Put16(msg, 8, m_nFrameRate[1]);
        msg[10] = m_bSideConfirmed[0], msg[11] = m_bSideConfirmed[1];
        SendData(msg, sizeof msg);
        // Comes after the send, so the client's last message of this phase carries both
        // confirmations. EnterMPState deletes this object, so no member may be used after it.
        if (m_bSideConfirmed[0] && m_bSideConfirmed[1]) m_pManager->EnterMPState(MPM3_STATE_MATCH_SETTING, 0, 0, 0);
        return;
    }
    if (!IsTeamLeader()) {
        SendKeepAlive();
        return;
    }
    uint8_t msg[LEADER_BYTES] = {};
    MPM3Bytes::Put16(msg, 0, MSG_ID);
    MPM3Bytes::Put16(msg, 2, m_nMyTeam);
    MPM3Bytes::Put16(msg, 4, m_bMyConfirmed);
    MPM3Bytes::Put16(msg, 6, GetMP_FPS());
    SendData(msg, sizeof msg);
}

int CMPM3State_SelectTeam::SideToChoose() const {
    // A host choosing for both sides has side 0 until that is confirmed, then side 1.
    if (ParentControlBothSide()) return m_bSideConfirmed[0] ? 1 : 0;
    if (!IsTeamLeader()) return -1;
    const int side = GetTeamID();
    if (IsParent() && m_bSideConfirmed[side]) return -1;
    if (!IsParent() && m_bMyConfirmed) return -1;
    return side;
}

void CMPM3State_SelectTeam::SetTeamIDInDB(int id) {
    if (!InDatabase(id)) return;
    const int side = SideToChoose();
    if (side < 0) return;
    m_nMyTeam = id;
    // On the client only its wish changes here; m_nTeam follows with the host's next message.
    if (IsParent()) m_nTeam[side] = int16_t(id);
}

void CMPM3State_SelectTeam::SetConfirmed(int flag) {
    const int side = SideToChoose();
    if (side < 0) return;
    if (IsParent()) m_bSideConfirmed[side] = uint8_t(flag != 0);
    // With both sides in one hand this stays 0 after side 0's confirmation and becomes 1 with side
    // 1's.
    m_bMyConfirmed = ParentControlBothSide() ? m_bSideConfirmed[1] : flag;
}
