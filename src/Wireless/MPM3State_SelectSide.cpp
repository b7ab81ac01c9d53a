/*
 * Lets the two devices agree on sides and compare database versions before team selection. The
 * client repeats its side, confirmation and version on every update; the host merges them into its
 * player slots and sends back the combined state, which the client adopts whole. Both then set the
 * new-team unlock from that comparison, and the host alone moves on to the next phase.
 */
#include "Wireless/MPM3State_SelectSide.h"
#include <cstring>
#include "Wireless/MPM3Bytes.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "osp/Log.h"

CMPM3State_SelectSide::CMPM3State_SelectSide(CMultiPlayerManager3* manager, int aid) : CMPM3State(manager, aid) {
    CTournament* store = CTournament::GetTournament();
    m_nMyDBVer = store ? store->GetDBVer() : 0;
    // This device's version is known from the start; the other slot is filled by messages.
    if (aid >= 0 && aid < 2) m_nDBVer[aid] = m_nMyDBVer;
}

void CMPM3State_SelectSide::OnReceivedData(int peer, void* data, int length) {
    const uint8_t* b = static_cast<const uint8_t*>(data);
    if (length < 2 || MPM3Bytes::Get16(b, 0) != MSG_ID) return;
    if (IsParent()) {
        // A client speaks for its own slot only, with a side that exists.
        const int side = MPM3Bytes::Get16(b, 2);
        if (length != CLIENT_BYTES || peer != 1 || side < -1 || side > 1) {
            AppLogException("side choice: a message of %d bytes from peer %d with side %d refused", length, peer, side);
            return;
        }
        _MPM3PlayerInfo* slot = m_pManager->GetPlayerInfoByAID(peer);
        if (!slot) return;
        m_bConfirmed[peer] = MPM3Bytes::Get32(b, 4) != 0;
        slot->nTeam = int8_t(side);
        m_nDBVer[peer] = MPM3Bytes::Get32(b, 8);
        return;
    }
    if (length != HOST_BYTES || peer != 0) return;
    _MPM3PlayerInfo slots[2];
    for (int i = 0; i < 2; ++i) {
        // Two slots of 35 bytes after the id end at 72, where the confirmation flags begin. Both
        // are checked before SetPlayerSlots, so a bad second slot does not leave the first one
        // applied.
        std::memcpy(&slots[i], b + 2 + 35 * i, 35);
        if (slots[i].bValid > 1 || slots[i].nTeam < -1 || slots[i].nTeam > 1) {
            AppLogException("side choice: the host's slot %d out of range, message refused", i);
            return;
        }
    }
    m_pManager->SetPlayerSlots(slots);
    m_bConfirmed[0] = b[72] != 0, m_bConfirmed[1] = b[73] != 0;
    m_nDBVer[0] = MPM3Bytes::Get32(b, 76), m_nDBVer[1] = MPM3Bytes::Get32(b, 80);
}

void CMPM3State_SelectSide::UpdateMPMState() {
    if (IsParent()) {
        uint8_t msg[HOST_BYTES] = {};
        MPM3Bytes::Put16(msg, 0, MSG_ID);
        m_pManager->GetPlayerSlots(msg + 2);
        msg[72] = m_bConfirmed[0], msg[73] = m_bConfirmed[1];
        MPM3Bytes::Put32(msg, 76, m_nDBVer[0]), MPM3Bytes::Put32(msg, 80, m_nDBVer[1]);
        SendData(msg, sizeof msg);
    } else {
        uint8_t msg[CLIENT_BYTES] = {};
        MPM3Bytes::Put16(msg, 0, MSG_ID);
        MPM3Bytes::Put16(msg, 2, m_nSide);
        MPM3Bytes::Put32(msg, 4, m_bMyConfirmed);
        MPM3Bytes::Put32(msg, 8, m_nMyDBVer);
        SendData(msg, sizeof msg);
    }
    if (CTournament* store = CTournament::GetTournament()) {
        CGame* game = GameApp();
        // The unlock is set to 0 unless both databases match, and this is repeated as versions
        // arrive.
        store->UnlockNewTeam(SameDatabase() && game ? game->m_nNewTeamUnlocked : 0);
    }
}

void CMPM3State_SelectSide::SetTeamID(int side) {
    // -1 withdraws the choice, but a confirmed side can no longer be changed.
    if (side < -1 || side > 1 || m_bMyConfirmed) return;
    if (IsParent())
        if (_MPM3PlayerInfo* me = m_pManager->GetPlayerInfoByAID(m_nAID)) me->nTeam = int8_t(side);
    m_nSide = side;
}

void CMPM3State_SelectSide::SetConfirmed(int flag) {
    if (m_nSide == -1) return;
    if (IsParent()) {
        // The flags are tested as they stood before this call. With both players present, the
        // host's first confirmation is only recorded, and a later call moves on once the client
        // has confirmed too.
        bool all = m_pManager->GetValidPlayerCount() == 2;
        for (int aid = 0; aid < 2; ++aid)
            if (m_pManager->GetPlayerInfoByAID(aid) && !m_bConfirmed[aid]) all = false;
        if (all) {
            m_pManager->EnterMPState(MPM3_STATE_SELECT_TEAM, 0, 0, 0);
            return;  // this phase is gone
        }
        m_bConfirmed[m_nAID] = uint8_t(flag != 0);
    }
    m_bMyConfirmed = flag;
}
