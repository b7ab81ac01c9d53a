/*
 * Lets two linked devices settle on a kit, 0 or 1, for the home and the away side. The host's
 * m_nStrip and m_bSideConfirmed are the common truth: a client leader sends its own pick, the host
 * stores it, and the host's next update sends both sides back. Whatever changes a kit ends in
 * Publish, which copies the result into the match set-up. The confirmation that completes the pair
 * moves the host on; the client follows the manager's announcement, not the flags it receives
 * here.
 */
#include "Wireless/MPM3State_SelectStrip.h"
#include "Wireless/MPM3Bytes.h"
#include "game/ai/AIManager.h"
#include "game/ai/Device.h"
#include "osp/Log.h"

CMPM3State_SelectStrip::CMPM3State_SelectStrip(CMultiPlayerManager3* manager, int aid) : CMPM3State(manager, aid) {
    CDevice* device = m_pAIManager ? m_pAIManager->GetDevice() : nullptr;
    // The same team on both sides: the away side starts in its second kit.
    if (device && device->m_NewMatchInfo.nTeamID[0] == device->m_NewMatchInfo.nTeamID[1]) {
        m_nStrip[1] = 1;
        // A leader of the away side has to start from the same kit: left at 0, its first message
        // would make the host put m_nStrip[1] back to 0.
        if (GetTeamID() == 1) m_nMyStrip = 1;
    }
    Publish();
}

// The set-up has the kits as they stand: the phase may end on the message that changed them.
void CMPM3State_SelectStrip::Publish() {
    CDevice* device = m_pAIManager ? m_pAIManager->GetDevice() : nullptr;
    if (!device) return;
    for (int side = 0; side < 2; ++side) {
        // A client leader shows its own pick at once, because the host's copy lags by a round trip
        // and would make the kit flick back.
        const bool mine = !IsParent() && side == GetTeamID() && IsTeamLeader();
        device->m_NewMatchInfo.nKit[side] = uint16_t(mine ? m_nMyStrip : m_nStrip[side]);
    }
}

void CMPM3State_SelectStrip::OnReceivedData(int peer, void* data, int length) {
    const uint8_t* b = static_cast<const uint8_t*>(data);
    if (length < 2 || MPM3Bytes::Get16(b, 0) != MSG_ID) return;
    if (IsParent()) {
        const _MPM3PlayerInfo* who = GetPlayerInfoByAID(peer);
        const int strip = MPM3Bytes::Get16(b, 2);
        // GetTeamLeader returns the lower slot, so a client that shares the host's side is refused
        // here too.
        if (length != LEADER_BYTES || peer != 1 || !who || who->nTeam < 0 || strip < 0 || strip > 1 ||
            m_pManager->GetTeamLeader(who->nTeam) != peer) {
            AppLogException("kit choice: a message of %d bytes from peer %d (kit %d) refused", length, peer, strip);
            return;
        }
        m_nStrip[who->nTeam] = int16_t(strip);
        m_bSideConfirmed[who->nTeam] = MPM3Bytes::Get16(b, 4) != 0;
        Publish();
        EnterWhenBothConfirmed();
        return;
    }
    if (length != HOST_BYTES || peer != 0) return;
    const int k0 = MPM3Bytes::Get16(b, 2), k1 = MPM3Bytes::Get16(b, 4);
    if (k0 < 0 || k0 > 1 || k1 < 0 || k1 > 1) {
        AppLogException("kit choice: the host's kits %d and %d refused", k0, k1);
        return;
    }
    m_nStrip[0] = int16_t(k0), m_nStrip[1] = int16_t(k1);
    m_bSideConfirmed[0] = b[6] != 0, m_bSideConfirmed[1] = b[7] != 0;
    Publish();
    SendKeepAlive();
}

void CMPM3State_SelectStrip::UpdateMPMState() {
    if (IsParent()) {
        uint8_t msg[HOST_BYTES] = {};
        MPM3Bytes::Put16(msg, 0, MSG_ID);
        MPM3Bytes::Put16(msg, 2, m_nStrip[0]), MPM3Bytes::Put16(msg, 4, m_nStrip[1]);
        msg[6] = m_bSideConfirmed[0], msg[7] = m_bSideConfirmed[1];
        SendData(msg, sizeof msg);
    } else if (IsTeamLeader()) {
        uint8_t msg[LEADER_BYTES] = {};
        MPM3Bytes::Put16(msg, 0, MSG_ID);
        MPM3Bytes::Put16(msg, 2, m_nMyStrip), MPM3Bytes::Put16(msg, 4, m_bMyConfirmed);
        SendData(msg, sizeof msg);
    }
}

void CMPM3State_SelectStrip::SwitchStripType(int direction) {
    if (ParentControlBothSide()) {
        // The pair (home, away) steps through 00, 10, 01, 11.
        static const int16_t kOrder[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        int at = 0;
        while (at < 3 && !(kOrder[at][0] == m_nStrip[0] && kOrder[at][1] == m_nStrip[1])) ++at;
        // Adding 3 modulo 4 is one step back: from 00 (at 0) backwards gives 3, the pair 11, while
        // forwards gives 1, the pair 10.
        at = (at + (direction == 0 ? 1 : 3)) % 4;
        m_nStrip[0] = kOrder[at][0], m_nStrip[1] = kOrder[at][1];
        Publish();
        return;
    }
    const int side = GetTeamID();
    if (!IsTeamLeader() || m_bMyConfirmed || (IsParent() && m_bSideConfirmed[side])) return;
    m_nMyStrip ^= 1;
    if (IsParent()) m_nStrip[side] = int16_t(m_nMyStrip);
    Publish();
}

void CMPM3State_SelectStrip::SetConfirmed() {
    if (ParentControlBothSide()) {
        m_bSideConfirmed[0] = m_bSideConfirmed[1] = 1;
        // EnterMPState deletes this object, so no member may be touched after the call; the same
        // holds after EnterWhenBothConfirmed.
        m_pManager->EnterMPState(MPM3_STATE_SUB_MAIN, 0, 0, 0);
        return;
    }
    if (!IsTeamLeader()) return;
    m_bMyConfirmed = 1;
    if (IsParent()) {
        m_bSideConfirmed[GetTeamID()] = 1;
        EnterWhenBothConfirmed();
    }
}

void CMPM3State_SelectStrip::EnterWhenBothConfirmed() {
    if (m_bSideConfirmed[0] && m_bSideConfirmed[1]) m_pManager->EnterMPState(MPM3_STATE_SUB_MAIN, 0, 0, 0);
}
